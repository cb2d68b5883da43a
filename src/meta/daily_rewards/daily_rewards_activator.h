#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class DailyRewardsController;

// Opens the daily-reward screen, once, as soon as the trusted clock says that a reward is due.
class DailyRewardsActivator : public Component {
public:
    Ref<DailyRewardsController> Controller;

    Routine CheckReward();
    static void OpenDailyRewardWindow();
    static void CloseDailyRewardWindow();

    static void Describe(Type<DailyRewardsActivator>& type);

private:
    void OnStart() override { StartRoutine(CheckReward()); }

    bool _isOpenedToday = false;
};

}  // namespace vantorra
