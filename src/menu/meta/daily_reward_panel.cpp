/*
 * Registers the panel and describes it through its base alone, adding no fields.
 */
#include "menu/meta/daily_reward_panel.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiDailyRewardBehaviour);

void MainMenuUiDailyRewardBehaviour::Describe(Type<MainMenuUiDailyRewardBehaviour>& type) {
    type.Base<ReturningPanel>();
}

}  // namespace vantorra
