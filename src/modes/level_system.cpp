/*
 * Searches the catalogue of battle maps by kind of game or by name, and tests a map against the
 * player's level. The results point into LevelList, so they hold only while that list stays
 * unchanged.
 */
#include "modes/level_system.h"

#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

bool IsOpenToPlayer(const Level& level) {
    // The bound is inclusive: a map that asks for level 5 opens at 5.
    return KS_PlayerInfo::instance->GetLevel() >= level.minPlayerLevel;
}

}  // namespace

REGISTER_COMPONENT(LevelSystem);

void Level::Describe(Type<Level>& type) {
    DESCRIBE_FIELDS(_levelName, _gameModes, _isEnabled, _serverImage, _mapSplash, minPlayerLevel);
}

std::string Level::LocalizedName() const {
    return text::Translate(_levelName);
}

void LevelSystem::Describe(Type<LevelSystem>& type) {
    DESCRIBE_FIELDS(LevelList);
}

const Level* LevelSystem::GetRandomLevelByCategoy(GameTypeMode mode) const {
    // An empty catalogue throws, while one without a fitting map answers null.
    if (LevelList.empty()) throw Error("No levels");
    List<const Level*> candidates;
    for (const Level& level : LevelList) {
        if (level._isEnabled && IsOpenToPlayer(level) && level._gameModes.Contains(mode)) candidates.Add(&level);
    }
    return candidates.empty() ? nullptr : candidates[Random().Range(0, candidates.Count())];
}

const Level* LevelSystem::GetLevelByName(std::string_view name) const {
    for (const Level& level : LevelList) {
        if (level._levelName == name) return &level;
    }
    return nullptr;
}

bool LevelSystem::IsMapAvailable(std::string_view mapName) const {
    // An empty name is refused before the search, so it cannot match a catalogue entry that has no
    // name.
    const Level* level = mapName.empty() ? nullptr : GetLevelByName(mapName);
    return level != nullptr && IsOpenToPlayer(*level);
}

}  // namespace vantorra
