#pragma once

#include "core/user_interface_state.h"
#include "platform/scene/component.h"

namespace vantorra {

// The screen that the menu is asked to show. Whoever wants another screen writes it here, and MainMenuUiBehaviour acts
// on it in the next frame.
class MainMenuUiState : public Component {
public:
    using UserInterfaceState = vantorra::UserInterfaceState;

    // Also closes the daily challenges.
    void ChangeState(UserInterfaceState newState, bool changeStateWithFadeout);
    // For buttons: the change with a fade.
    void Open(UserInterfaceState newState) { ChangeState(newState, true); }

    UserInterfaceState UiState() const { return uiState; }
    void SetUiState(UserInterfaceState state) { uiState = state; }
    bool GetFadeoutChangeState() const { return _changeStateWithFadeout; }
    void SetFadeoutChangeState(bool flag) { _changeStateWithFadeout = flag; }
    void OnUiStateChanged(UserInterfaceState /*newState*/) {}

    static void Describe(Type<MainMenuUiState>& type);

private:
    bool _changeStateWithFadeout = true;
    UserInterfaceState uiState = UserInterfaceState::MainMenu;
};

}  // namespace vantorra
