/*
 * Records a requested screen together with its fade choice, after closing the daily challenges,
 * and leaves the switching of panels to the reader of the state.
 */
#include "menu/screens/menu_state.h"

#include "menu/meta/challenges_window.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiState);

void MainMenuUiState::Describe(Type<MainMenuUiState>& type) {
    DESCRIBE_FIELDS(uiState);
    DESCRIBE_OPERATIONS(Open);
}

void MainMenuUiState::ChangeState(UserInterfaceState newState, bool changeStateWithFadeout) {
    MainMenuUIChallenges::CloseIfOpen();
    _changeStateWithFadeout = changeStateWithFadeout;
    uiState = newState;
}

}  // namespace vantorra
