#pragma once

#include "menu/screens/panel_base.h"

namespace vantorra {

// The daily-reward screen as a panel of the menu. The rewards themselves are DailyRewardsController's.
class MainMenuUiDailyRewardBehaviour : public ReturningPanel {
public:
    static void Describe(Type<MainMenuUiDailyRewardBehaviour>& type);
};

}  // namespace vantorra
