/*
 * Shows modal boxes by switching ready-made windows on and off under one controller. A caller
 * gives ShowMessageBox the texts and two actions; it picks the window of the wanted type from its
 * list, fills it and plays a sound. The window holds the actions until a button is pressed, runs
 * the matching one and then has the controller close the box. Each window looks the controller up
 * as it starts, so the scene must contain one.
 */
#include "menu/messages/message_box.h"

#include "battle_ui/audio/audio_sys.h"
#include "menu/widgets/typewrite_effect.h"
#include "platform/audio/sound.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

// A missing audio system or clip means silence, not an error, so boxes may leave their sounds
// unset.
void PlayOn(Ref<KS_AudioSys> audio, const Asset<Sound>& clip) {
    if (audio && clip) audio->Play(clip, audio->Object());
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiMessageBox);
REGISTER_COMPONENT(MainMenuUiMessageBoxWindow);

void MainMenuUiMessageBox::Describe(Type<MainMenuUiMessageBox>& type) {
    // It hides itself as it starts, which must come before others show a box as they do.
    type.Order(-100);
    DESCRIBE_FIELDS(MessageBoxRoot, BackgroundImage, MessageBoxesList, _showSound);
    DESCRIBE_OPERATIONS(StateMessageBox, OnMessageBoxClose);
}

void MainMenuUiMessageBox::OnStart() {
    _audioSystem = Find<KS_AudioSys>();
    if (!_audioSystem) throw NullReferenceError("No audio system for sounds!");
    BackgroundAnimator = MessageBoxRoot->Get<Animator>();
    // A missing animator is only logged and the box still starts, whereas a missing audio system
    // stops it above.
    if (!BackgroundAnimator) log::Error("back ground is null");
    StateMessageBox(false);
}

void MainMenuUiMessageBox::ShowMessageBox(std::string header, std::string message, MainMenuUiMessageBoxType type,
                                          std::function<void()> onMessageClickOkay,
                                          std::function<void()> onMessageClickCancle, bool showExitButton) {
    StateMessageBox(true);
    // This also disables the background image, so the image has to be switched on after it, not
    // before.
    CloseAllMessageBoxes();
    BackgroundImage->Object().SetActive(true);
    BackgroundImage->SetEnabled(true);

    Ref<MainMenuUiMessageBoxWindow> chosen;
    for (const Ref<MainMenuUiMessageBoxWindow>& window : MessageBoxesList) {
        // Sets every window one way or the other, which also hides a window of another type that
        // CloseAllMessageBoxes left up for its close button.
        window->Object().SetActive(window->MessageWindowType == type);
        if (window->MessageWindowType == type) chosen = window;
    }
    if (!chosen) throw NullReferenceError("Window isnt found! : " + ToString(type));

    chosen->SetupMessage(std::move(header), std::move(message), std::move(onMessageClickOkay),
                         std::move(onMessageClickCancle), showExitButton);
    MessageBoxRoot->SetSiblingIndex(-1);
    PlayOn(_audioSystem, _showSound);
}

// Opening switches on the root alone and leaves the choice of window to ShowMessageBox.
void MainMenuUiMessageBox::StateMessageBox(bool state) {
    if (!state) CloseAllMessageBoxes();
    MessageBoxRoot->SetActive(state);
}

void MainMenuUiMessageBox::CloseAllMessageBoxes() {
    BackgroundImage->SetEnabled(false);
    for (const Ref<MainMenuUiMessageBoxWindow>& window : MessageBoxesList) {
        // A window without a close button always goes. One whose button is live keeps its own
        // active flag, even when StateMessageBox then switches off the root.
        if (!window->_exitButton || !window->_exitButton->IsLive()) window->Object().SetActive(false);
    }
}

void MainMenuUiMessageBoxWindow::Describe(Type<MainMenuUiMessageBoxWindow>& type) {
    DESCRIBE_FIELDS(MessageWindowType, HeaderText, MessageText, _exitButton, CloseSound);
    DESCRIBE_OPERATIONS(OnCallOkay, OnCallClose, DisableMenu);
}

void MainMenuUiMessageBoxWindow::OnStart() {
    _audioSystem = Find<KS_AudioSys>();
    _messageBox = Find<MainMenuUiMessageBox>();
    if (!_messageBox) throw NullReferenceError("message box controller is empty");
}

void MainMenuUiMessageBoxWindow::SetupMessage(std::string header, std::string message,
                                              std::function<void()> onButtonMessage,
                                              std::function<void()> onButtonCancle, bool showExitButton) {
    HeaderText->SetText(std::move(header));
    MessageText->SetText(std::move(message));
    if (_exitButton) _exitButton->Object().SetActive(showExitButton);
    // Both actions are replaced even by empty ones, so an unanswered box cannot leave its action
    // to the next.
    OnButtonMessageAction = std::move(onButtonMessage);
    OnButtonMessageCancle = std::move(onButtonCancle);
    if (const Ref<UiTypewriteEffect> typewriter = MessageText->Get<UiTypewriteEffect>()) typewriter->StartEffect();
}

// The action is taken out before it runs, since it may give this window a new one.
void MainMenuUiMessageBoxWindow::Answer(std::function<void()>& action) {
    // An empty action is allowed: the button then just closes the box. A second press finds the
    // action already gone, so it runs once at most.
    if (const std::function<void()> answer = std::exchange(action, {})) answer();
    PlayOn(_audioSystem, CloseSound);
    DisableMenu();
}

void MainMenuUiMessageBoxWindow::DisableMenu() {
    _messageBox->StateMessageBox(false);
}

}  // namespace vantorra
