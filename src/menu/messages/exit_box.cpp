/*
 * Asks the player to confirm leaving, either the application or whatever a custom action ends.
 * Escape, or the Menu action in battle, leads through OnTrigger to SetExit, which shows or closes
 * the question. The answer arrives from the box's buttons or, in battle, from the gamepad, and
 * both routes end in OnExitAccept or OnExitCancled. isExit records that the question is open, and
 * in battle the other windows are switched off meanwhile.
 */
#include "menu/messages/exit_box.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/input/remap_input_helper.h"
#include "core/helpers/utilities.h"
#include "menu/messages/message_box.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/base/application.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra {
namespace {

bool WasPressed(std::string_view action) {
    // Without the input helper, an action counts as not pressed.
    return RemapInputHelper::Instance && RemapInputHelper::Instance->Player().Pressed(action);
}

void SwitchBattleWindows(InGameStateWindowEnum state) {
    if (BattleUIManager::Instance) BattleUIManager::Instance->SwitchState(state);
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiExitFromMessageBox);

void MainMenuUiExitFromMessageBox::Describe(Type<MainMenuUiExitFromMessageBox>& type) {
    DESCRIBE_FIELDS(_behaviour);
    DESCRIBE_OPERATIONS(SetExit);
    DESCRIBE_PROPERTIES(IsExit);
}

void MainMenuUiExitFromMessageBox::OnStart() {
    _mainMenuUiBehaviour = Find<MainMenuUiBehaviour>();
    _messageBox = Get<MainMenuUiMessageBox>();
}

void MainMenuUiExitFromMessageBox::OnFrame() {
    const bool inBattle = Utilities::IsBattleScene();
    // Once the battle is being left, further key presses must not open the question again.
    if (inBattle && IsLeavingBattle()) return;
    if (input::KeyPressed(input::Key::Escape) || (inBattle && WasPressed("Menu"))) {
        const Ref<BattleUIManager> windows = BattleUIManager::Instance;
        // Must be tested before OnTrigger, which itself sets CloseAll. While the question covers a
        // battle, a second Escape is therefore ignored, and the question waits for an answer.
        if (inBattle && windows && windows->CurrentState == InGameStateWindowEnum::CloseAll) return;
        OnTrigger(inBattle);
    }
    if (inBattle) AnswerByGamepad();
}

void MainMenuUiExitFromMessageBox::OnTrigger(bool inBattle) {
    if (inBattle) SwitchBattleWindows(InGameStateWindowEnum::CloseAll);
    const MainMenuUiPanel* panel = _mainMenuUiBehaviour ? _mainMenuUiBehaviour->GetCurrentPanel() : nullptr;
    // A panel other than the main one keeps the key from opening the question. A scene without a
    // menu, or a menu without a current panel, passes.
    if (panel != nullptr && !panel->IsMainPanel()) return;
    // Outside battle a second press takes the question back.
    SetExit(!isExit);
}

// Back comes first and clears the flag, so that both buttons going down together cancel.
void MainMenuUiExitFromMessageBox::AnswerByGamepad() {
    if (isExit && WasPressed("Back")) {
        SwitchBattleWindows(InGameStateWindowEnum::Game);
        // No button of the box was pressed, so the box has to be closed from here.
        _messageBox->OnMessageBoxClose();
        OnExitCancled();
    }
    if (isExit && WasPressed("Select")) {
        SwitchBattleWindows(InGameStateWindowEnum::Game);
        _messageBox->OnMessageBoxClose();
        OnExitAccept();
    }
}

void MainMenuUiExitFromMessageBox::SetExit(bool exit) {
    // Set before the box appears, as the gamepad answers depend on it.
    isExit = exit;
    log::Info("Call exit");
    if (exit) {
        _messageBox->ShowMessageBox(text::Translate("EXIT"), text::Translate("Do you want to exit?"),
                                    MainMenuUiMessageBoxType::MessageChoose, WhileAlive([this] { OnExitAccept(); }),
                                    WhileAlive([this] { OnExitCancled(); }), true);
        return;
    }
    // A question that shows its close button stays up, without the dimming, until one of its buttons is pressed.
    _messageBox->CloseCurrentmessageBox();
}

void MainMenuUiExitFromMessageBox::OnExitAccept() {
    if (_behaviour == ExitFromMessageBoxType::APPLICATION_QUIT) return application::Quit();
    // Every exit type except APPLICATION_QUIT needs this action assigned beforehand; without it
    // the exit is logged as an error and nothing else happens.
    if (!OnQuitAcceptCustomAction) return log::Error("Custom event is broke!");
    OnQuitAcceptCustomAction();
}

void MainMenuUiExitFromMessageBox::OnExitCancled() {
    // Brings the battle windows back after OnTrigger closed them; outside battle, with no window
    // manager, it does nothing.
    SwitchBattleWindows(InGameStateWindowEnum::Game);
    isExit = false;
}

}  // namespace vantorra
