#pragma once

#include "platform/base/enum_names.h"

namespace vantorra {

// What a room plays. It travels as the room property "prop"; 0 means that it is not set.
enum class RoundType { KS_DEATHMATCH = 1, KS_TEAMDEATHMATCH, KS_MISSION, KS_MENU, KS_SURVIVAL };
DESCRIBE_ENUM(RoundType, KS_DEATHMATCH, KS_TEAMDEATHMATCH, KS_MISSION, KS_MENU, KS_SURVIVAL);

// The kind of game that a map offers and a play button starts.
enum class GameTypeMode { STORY, TUTORIAL, SURVIVAL, ONLINE, TDM };
DESCRIBE_ENUM(GameTypeMode, STORY, TUTORIAL, SURVIVAL, ONLINE, TDM);

}  // namespace vantorra
