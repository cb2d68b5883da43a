#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Animator;
class KS_AudioSys;
class MainMenuUiMessageBoxWindow;
class Sound;

enum class MainMenuUiMessageBoxType { Message, MessageChoose };
DESCRIBE_ENUM(MainMenuUiMessageBoxType, Message, MessageChoose);

// The scene's one way to tell the player something modal. It shows one box at a time, and localises nothing.
class MainMenuUiMessageBox : public Component {
public:
    Ref<SceneObject> MessageBoxRoot;
    Ref<ui::Image> BackgroundImage;
    List<Ref<MainMenuUiMessageBoxWindow>> MessageBoxesList;
    Asset<Sound> _showSound;

    // Replaces the box that was up. An action runs before its box closes, which also closes any box that it shows.
    void ShowMessageBox(std::string header, std::string message, MainMenuUiMessageBoxType type,
                        std::function<void()> onMessageClickOkay, std::function<void()> onMessageClickCancle,
                        bool showExitButton);
    void StateMessageBox(bool state);
    void OnMessageBoxClose() { StateMessageBox(false); }
    // A window that shows its close button stays.
    void CloseAllMessageBoxes();
    void CloseCurrentmessageBox() { CloseAllMessageBoxes(); }

    static void Describe(Type<MainMenuUiMessageBox>& type);

private:
    void OnStart() override;

    Ref<KS_AudioSys> _audioSystem;
    Ref<Animator> BackgroundAnimator;
};

// The window of one type of box.
class MainMenuUiMessageBoxWindow : public Component {
public:
    MainMenuUiMessageBoxType MessageWindowType = MainMenuUiMessageBoxType::Message;
    Ref<ui::Text> HeaderText;
    Ref<ui::Text> MessageText;
    Ref<ui::Button> _exitButton;
    Asset<Sound> CloseSound;

    void SetupMessage(std::string header, std::string message, std::function<void()> onButtonMessage,
                      std::function<void()> onButtonCancle, bool showExitButton);
    void OnCallOkay() { Answer(OnButtonMessageAction); }
    void OnCallClose() { Answer(OnButtonMessageCancle); }
    void DisableMenu();

    static void Describe(Type<MainMenuUiMessageBoxWindow>& type);

private:
    void OnStart() override;
    void Answer(std::function<void()>& action);

    Ref<KS_AudioSys> _audioSystem;
    Ref<MainMenuUiMessageBox> _messageBox;
    std::function<void()> OnButtonMessageAction;
    std::function<void()> OnButtonMessageCancle;
};

}  // namespace vantorra
