#include "menu/messages/exit_box.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/input/remap_input_helper.h"
#include "core/helpers/utilities.h"
#include "menu/messages/message_box.h"
#include "menu/meta/dropbox.h"
#include "menu/screens/menu_behaviour.h"
#include "modes/game_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/base/application.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra {
namespace {

bool WasPressed(std::string_view action) {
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

// The time scale and the listener outlast the scene, so a box that goes with its scene still gives them back.
void MainMenuUiExitFromMessageBox::OnDestroy() {
    GiveBack(time::Scale());
}

// A mission stands still while the box asks; other battles go on, as others fly in them.
void MainMenuUiExitFromMessageBox::HoldMission() {
    if (_held || !GameMode::instance || !Utilities::IsBattleScene()) return;
    const Held before{time::Scale(), AudioListener::IsPaused()};
    GameMode::instance->KS_Pause(1);
    if (time::Scale() == 0) _held = before;
}

// Resuming sets the full speed and the sound on, which is not always what the box found; and once the room is gone
// it does nothing.
void MainMenuUiExitFromMessageBox::ReleaseMission() {
    if (!_held) return;
    const float meanwhile = time::Scale();
    if (GameMode::instance) GameMode::instance->KS_Pause(0);
    GiveBack(meanwhile);
}

// `scale` is the time scale while the mission stood still: one set meanwhile, by a lesson that ended, has the last
// word.
void MainMenuUiExitFromMessageBox::GiveBack(float scale) {
    if (!_held) return;
    time::SetScale(scale == 0 ? _held->timeScale : scale);
    AudioListener::SetPaused(_held->listenerPaused);
    _held.reset();
}

void MainMenuUiExitFromMessageBox::OnFrame() {
    const bool inBattle = Utilities::IsBattleScene();
    if (inBattle && IsLeavingBattle()) return;
    if (input::KeyPressed(input::Key::Escape) || (inBattle && WasPressed("Menu"))) {
        const Ref<BattleUIManager> windows = BattleUIManager::Instance;
        if (inBattle && windows && windows->CurrentState == InGameStateWindowEnum::CloseAll) return;
        OnTrigger(inBattle);
    }
    if (inBattle && isExit) AnswerByGamepad();
}

void MainMenuUiExitFromMessageBox::OnTrigger(bool inBattle) {
    // Escape closes the side menu first.
    if (!inBattle && MainMenuDropbox::Instance && MainMenuDropbox::Instance->IsOpen()) {
        return MainMenuDropbox::Instance->Toggle();
    }
    if (inBattle) SwitchBattleWindows(InGameStateWindowEnum::CloseAll);
    const MainMenuUiPanel* panel = _mainMenuUiBehaviour ? _mainMenuUiBehaviour->GetCurrentPanel() : nullptr;
    if (panel != nullptr && !panel->IsMainPanel()) return;
    // The flag outlasts a box that was accepted or replaced, and a battle would then be left with every window shut.
    SetExit(inBattle || !isExit || !_messageBox->MessageBoxRoot->IsActiveSelf());
}

void MainMenuUiExitFromMessageBox::AnswerByGamepad() {
    const bool accepts = WasPressed("Select");
    if ((!accepts && !WasPressed("Back")) || !_messageBox->MessageBoxRoot->IsActiveSelf()) return;
    SwitchBattleWindows(InGameStateWindowEnum::Game);
    _messageBox->OnMessageBoxClose();
    if (accepts) return OnExitAccept();
    OnExitCancled();
}

void MainMenuUiExitFromMessageBox::SetExit(bool exit) {
    isExit = exit;
    log::Info("Call exit");
    if (exit) {
        HoldMission();
        _messageBox->ShowMessageBox(text::Translate("EXIT"), text::Translate("Do you want to exit?"),
                                    MainMenuUiMessageBoxType::MessageChoose, WhileAlive([this] { OnExitAccept(); }),
                                    WhileAlive([this] { OnExitCancled(); }), true);
        return;
    }
    ReleaseMission();
    if (Utilities::IsBattleScene()) {
        _messageBox->CloseCurrentmessageBox();
    } else {
        _messageBox->StateMessageBox(false);
    }
}

void MainMenuUiExitFromMessageBox::OnExitAccept() {
    ReleaseMission();
    if (_behaviour == ExitFromMessageBoxType::APPLICATION_QUIT) return application::Quit();
    if (!OnQuitAcceptCustomAction) return log::Error("Custom event is broke!");
    OnQuitAcceptCustomAction();
}

void MainMenuUiExitFromMessageBox::OnExitCancled() {
    SwitchBattleWindows(InGameStateWindowEnum::Game);
    isExit = false;
    ReleaseMission();
}

}  // namespace vantorra
