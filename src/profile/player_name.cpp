/*
 * Passes a new name through the one-argument SetName, which sets the field and informs the
 * multiplayer client; the longer form then stores it too. At creation Load applies the stored name
 * or, if the instructions say so, generates one.
 */
#include "profile/player_name.h"

#include "core/player_prefs_extended.h"
#include "platform/math/random.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

constexpr int kInventedNameCount = 9999;

}  // namespace

REGISTER_COMPONENT(PlayerName);

void PlayerName::Describe(Type<PlayerName>& type) {
    DESCRIBE_FIELDS(_instructions, _affectNetPlayerName, _name);
}

void PlayerName::OnCreate() {
    Instance = this;
    Load();
}

void PlayerName::Load() {
    if (PlayerPrefsExtended::HasKey(PLAYER_NAME_PREFIX)) {
        // The short form is enough, since this name is already in the store.
        SetName(PlayerPrefsExtended::GetString(PLAYER_NAME_PREFIX));
    } else if (_instructions == PlayerNameInstructions::GENERATE_IF_EMPTY) {
        GenerateName();
    }
}

void PlayerName::GenerateName() {
    // A drawn 42 gives Pilot42. Storing it lets the next run load the same name instead of drawing
    // another.
    SetName(DEFAULT_PLAYER_NAME + std::to_string(Random().Range(0, kInventedNameCount)), true);
}

void PlayerName::SetName(std::string playerName) {
    _name = std::move(playerName);
    OnNameChanged(_name);
}

void PlayerName::SetName(std::string playerName, bool cloud) {
    SetName(std::move(playerName));
    Save(cloud);
}

void PlayerName::Save(bool cloud) const {
    PlayerPrefsExtended::SetString(PLAYER_NAME_PREFIX, _name);
    if (cloud) CloudSaveManager::CreateNewSnapshot();
}

void PlayerName::OnNameChanged(std::string_view newName) const {
    if (_affectNetPlayerName) Relay().SetPlayerName(newName);
}

}  // namespace vantorra
