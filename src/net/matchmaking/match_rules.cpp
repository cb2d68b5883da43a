/*
 * Accepts a scene name as a battle map only if the scene exists and is not a start or menu scene.
 */
#include "net/matchmaking/match_rules.h"

#include "core/helpers/utilities.h"
#include "platform/scene/scene.h"

namespace vantorra::match_rules {

bool IsBattleSceneName(std::string_view name) {
    return scenes::Exists(name) && name != Utilities::FirstLevelName && name != Utilities::MainMenuPreloaderLevelName &&
           name != Utilities::MainMenuLevelName;
}

}  // namespace vantorra::match_rules
