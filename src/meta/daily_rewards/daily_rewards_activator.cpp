/*
 * Polls frame by frame until the verified clock has a time, sets the controller by it and asks the
 * menu for the reward screen if a day is due. Fill must come before AvailableReward is read,
 * because the streak check inside it sets that number.
 */
#include "meta/daily_rewards/daily_rewards_activator.h"

#include "menu/screens/menu_state.h"
#include "meta/daily_rewards/daily_rewards_controller.h"
#include "meta/trusted_time.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

void AskForScreen(UserInterfaceState screen) {
    if (const Ref<MainMenuUiState> state = Find<MainMenuUiState>()) state->ChangeState(screen, true);
}

}  // namespace

REGISTER_COMPONENT(DailyRewardsActivator);

void DailyRewardsActivator::Describe(Type<DailyRewardsActivator>& type) {
    DESCRIBE_FIELDS(Controller);
    DESCRIBE_OPERATIONS(OpenDailyRewardWindow, CloseDailyRewardWindow);
}

Routine DailyRewardsActivator::CheckReward() {
    // The menu sets itself up in its first frame, and would undo a screen that is asked for sooner.
    do {
        co_await NextFrame();
    } while (!trusted_time::IsVerified());

    // The time is dereferenced unchecked, which relies on the loop above ending only after
    // verification.
    Controller->Initialize(*trusted_time::Now());
    Controller->Fill();
    if (Controller->AvailableReward <= 0 || _isOpenedToday) co_return;
    OpenDailyRewardWindow();
    _isOpenedToday = true;
}

void DailyRewardsActivator::OpenDailyRewardWindow() {
    AskForScreen(UserInterfaceState::DailyReward);
}

void DailyRewardsActivator::CloseDailyRewardWindow() {
    AskForScreen(UserInterfaceState::MainMenu);
}

}  // namespace vantorra
