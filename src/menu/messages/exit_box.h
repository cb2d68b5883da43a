#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiBehaviour;
class MainMenuUiMessageBox;

enum class ExitFromMessageBoxType { APPLICATION_QUIT, CUSTOM };
DESCRIBE_ENUM(ExitFromMessageBoxType, APPLICATION_QUIT, CUSTOM);

// Asks whether the player wants to leave, on Escape and, in a battle, on the gamepad's menu button.
class MainMenuUiExitFromMessageBox : public Component {
public:
    ExitFromMessageBoxType _behaviour = ExitFromMessageBoxType::APPLICATION_QUIT;
    std::function<void()> OnQuitAcceptCustomAction;

    bool IsExit() const { return isExit; }
    void SetExit(bool exit);
    void OnExitAccept();
    void OnExitCancled();

    static void Describe(Type<MainMenuUiExitFromMessageBox>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTrigger(bool inBattle);
    void AnswerByGamepad();

    Ref<MainMenuUiMessageBox> _messageBox;
    Ref<MainMenuUiBehaviour> _mainMenuUiBehaviour;
    bool isExit = false;
};

}  // namespace vantorra
