/*
 * Gives menu panels their way back. The frame hook polls Escape and calls a virtual handler, which
 * in the base only logs and in ReturningPanel goes on to ReturnBack, and so to GoBack on the
 * screen switcher.
 */
#include "menu/screens/panel_base.h"

#include "menu/screens/menu_behaviour.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiPanelBase);

void MainMenuUiPanelBase::Describe(Type<MainMenuUiPanelBase>& type) {
    DESCRIBE_OPERATIONS(ReturnBack);
}

Ref<MainMenuUiBehaviour> MainMenuUiPanelBase::MainMenuUi() {
    // Searched for on first use and then kept; while the reference is empty, each call searches
    // again.
    if (!_manuController) _manuController = Find<MainMenuUiBehaviour>();
    return _manuController;
}

void MainMenuUiPanelBase::OnAfterFrame() {
    if (input::KeyPressed(input::Key::Escape)) OnTryReturnByEscape();
}

void MainMenuUiPanelBase::OnTryReturnByEscape() {
    log::Info("Try return");
}

REGISTER_COMPONENT(ReturningPanel);

void ReturningPanel::Describe(Type<ReturningPanel>& type) {
    type.Base<MainMenuUiPanelBase>();
}

void ReturningPanel::OnTryReturnByEscape() {
    MainMenuUiPanelBase::OnTryReturnByEscape();
    ReturnBack();
}

void ReturningPanel::ReturnBack() {
    MainMenuUi()->GoBack();
}

}  // namespace vantorra
