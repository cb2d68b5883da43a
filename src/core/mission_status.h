#pragma once

#include "platform/base/enum_names.h"

namespace vantorra {

// The result that the player is shown at the end of a battle.
enum class MissionStatus { WIN, FAILED, SCORE_LIMIT, TDM_WIN, TDM_DEFEAT, TDM_DRAW };
DESCRIBE_ENUM(MissionStatus, WIN, FAILED, SCORE_LIMIT, TDM_WIN, TDM_DEFEAT, TDM_DRAW);

// The outcome of a team deathmatch as the master client announces it. Team 0 is alpha and team 1 is bravo.
enum class TDMMissionEndStatus { UNKNOWN, ALPHA_WIN, BRAVO_WIN, DRAW };
DESCRIBE_ENUM(TDMMissionEndStatus, UNKNOWN, ALPHA_WIN, BRAVO_WIN, DRAW);

}  // namespace vantorra
