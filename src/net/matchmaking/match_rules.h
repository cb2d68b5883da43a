#pragma once

#include <string>
#include <string_view>

// What every listed room starts with. The search relies on the same figures to tell a waiting room from a running one.
namespace vantorra::match_rules {

inline constexpr int kTimeLimitSeconds = 300;
inline constexpr int kWarmupSeconds = 15;
// A room's rating is its creator's average aircraft level times this.
inline constexpr int kRatingPerLevel = 100;
// A room's name is "Room" and a number below this.
inline constexpr int kRoomNumbers = 65000;

// A room's "level" comes from a peer. It must name a scene that the game ships, and none of the menus, where nothing
// would resume the paused dispatch.
bool IsBattleSceneName(std::string_view name);

// The room that searchers who give up within the same period of the server's clock ask for: "Room" and a number that
// neighbouring periods, round types and server groups do not share, and that comes back only after a day and more.
// Empty when the period is not a positive length, or the count of periods not a finite number.
std::string MeetingRoomName(double networkTime, double periodSeconds, int roundType, int serverIdx);

}  // namespace vantorra::match_rules
