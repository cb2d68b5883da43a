#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Writes the player's name, level and rating to the back end whenever the menu starts, for the leaderboards.
class PlayerStatisticsSender : public Component {
public:
    // Players below this level are neither ranked nor shown the leaderboards.
    static constexpr int kFirstRankedLevel = 3;

    static inline Ref<PlayerStatisticsSender> Instance;

    void SendStatistics();

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { StartRoutine(SendAfterSeasonCheck()); }
    Routine SendAfterSeasonCheck();
};

}  // namespace vantorra
