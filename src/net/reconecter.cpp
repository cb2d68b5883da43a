/*
 * Saves the room's name and password while the connection holds, and the player's data when it
 * breaks, so that Rejoin can ask for the same room.
 */
#include "net/reconecter.h"

#include "battle_ui/panels/helicopter_selector.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Reconecter);

void Reconecter::Describe(Type<Reconecter>& type) {
    DESCRIBE_PROPERTIES(roomName);
}

void Reconecter::DropSavedData() {
    playerProperties.reset();
    alreadyRespawnedHelicopters.clear();
    lastUsedShip.clear();
}

void Reconecter::Rejoin() {
    // The name is emptied before the request goes out, while the password stays.
    Relay().JoinRoom(std::exchange(roomName, {}), _password);
}

void Reconecter::RememberRoom() {
    const relay::RoomRef room = Relay().CurrentRoom();
    if (!room) return;
    roomName = room->Name();
    _password = room->Password();
}

// A battle scene that is started directly gets its room only after the start.
void Reconecter::OnRoomEntered() {
    // After a loss the saved name and password are left as they were.
    if (!_hasLostConnection) RememberRoom();
}

void Reconecter::OnPlayerPropertiesChanged(const relay::PlayerRef& player, const ValueTable&) {
    if (player->IsLocal()) playerProperties = player->Properties();
}

void Reconecter::OnConnectionLost() {
    _hasLostConnection = true;
    playerProperties = Relay().LocalPlayer()->Properties();
    KeepAcrossScenes(Object());
    const Ref<UiBattleHelicopterSelector> selector = UiBattleHelicopterSelector::Instance;
    // The list can only be saved while a selector exists; otherwise the static list keeps what it
    // had.
    if (selector) selector->SaveListOfAlreadyRespawnedHelicoptersTo(alreadyRespawnedHelicopters);
}

}  // namespace vantorra
