/*
 * Keeps the current state of the battle screen and shows the layers that belong to it. SwitchState
 * is the central step: it stores the state, then sets the score table, HUD, radar and hint from
 * it. OnFrame turns buttons and panels opened elsewhere into such switches.
 */
#include "battle_ui/hud/battle_ui_manager.h"

#include "battle_ui/input/gamepad_settings.h"
#include "battle_ui/overlay/radar_system.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "battle_ui/panels/score_table.h"
#include "core/options/settings.h"
#include "modes/leave_battle.h"
#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(BattleUIManager);

void BattleUIManager::Describe(Type<BattleUIManager>& type) {
    DESCRIBE_FIELDS(gameUI, gyroHint);
    DESCRIBE_PROPERTIES(CurrentState);
    // The cast picks the int overload, in which 1 means Score.
    type.Operation("SwitchState", static_cast<void (BattleUIManager::*)(int)>(&BattleUIManager::SwitchState));
}

void BattleUIManager::SwitchState(InGameStateWindowEnum state) {
    CurrentState = state;
    if (state == InGameStateWindowEnum::ShipSelector) {
        ScoreUiBehaviour::Instance->StateScorePanel(true, true);
    } else {
        ScoreUiBehaviour::Instance->EnableDisableScorePanel(state == InGameStateWindowEnum::Score);
    }

    const bool isLive = state == InGameStateWindowEnum::Game;
    // Alpha alone would only hide the HUD. The two flags below also stop the invisible widgets
    // from taking input.
    gameUI->alpha = isLive ? 1 : 0;
    gameUI->interactable = isLive;
    gameUI->blocksPointer = isLive;
    Get<RadarSystem>()->Show = isLive;
    gyroHint->SetActive(state == InGameStateWindowEnum::GyroCalibr);
}

void BattleUIManager::CheckForGyroCalibr() {
    if (Settings::Instance().ControlType() == Settings::ControlTypeEnum::Acceleration) {
        SwitchState(InGameStateWindowEnum::GyroCalibr);
    }
}

void BattleUIManager::OpenEndScoresWindow() {
    // Bypasses SwitchState, so the HUD and radar stay as they are. Storing Score first keeps
    // OnFrame from seeing an open table in another state and switching.
    CurrentState = InGameStateWindowEnum::Score;
    ScoreUiBehaviour::Instance->OpenEndLevelScores();
}

void BattleUIManager::ToggleScores() {
    const bool isOpen = CurrentState == InGameStateWindowEnum::Score;
    SwitchState(isOpen ? InGameStateWindowEnum::Game : InGameStateWindowEnum::Score);
}

// A later check overrides an earlier one.
void BattleUIManager::OnFrame() {
    GamepadSettings& gamepad = GamepadSettings::Instance();
    if (application::Device() == DeviceKind::Desktop && input::KeyReleased(input::Key::Tab)) ToggleScores();
    if (gamepad.GetMatchInfoButton() && !IsLeavingBattle()) ToggleScores();
    if (gamepad.GetBackButton() && CurrentState == InGameStateWindowEnum::Score) {
        SwitchState(InGameStateWindowEnum::Game);
    }
    // Follows a score table that was opened without SwitchState.
    if (ScoreUiBehaviour::Instance->ScorePanelActive() && CurrentState != InGameStateWindowEnum::Score) {
        SwitchState(InGameStateWindowEnum::Score);
    }
    const Ref<UiBattleHelicopterSelector> chooser = UiBattleHelicopterSelector::Instance;
    // Runs on every frame while the selector window is open, so SwitchState has to bear being
    // repeated with the same state.
    if (chooser && chooser->selectorWindow->IsActiveSelf()) SwitchState(InGameStateWindowEnum::ShipSelector);
}

// False when there is no LeaveBattleBehaviour. OnFrame uses this to ignore the match info button
// while the battle is being left.
bool IsLeavingBattle() {
    return LeaveBattleBehaviour::Instance && LeaveBattleBehaviour::Instance->ExitInProgress;
}

}  // namespace vantorra
