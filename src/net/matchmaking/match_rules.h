#pragma once

#include <string_view>

// What every listed room starts with. The search relies on the same figures to tell a waiting room from a running one.
namespace vantorra::match_rules {

inline constexpr int kTimeLimitSeconds = 300;
inline constexpr int kWarmupSeconds = 15;
// A room's rating is its creator's average aircraft level times this.
inline constexpr int kRatingPerLevel = 100;

// A room's "level" comes from a peer. It must name a scene that the game ships, and none of the menus, where nothing
// would resume the paused dispatch.
bool IsBattleSceneName(std::string_view name);

}  // namespace vantorra::match_rules
