#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// The base of the full-screen panels: it turns the Escape key into a request to return.
class MainMenuUiPanelBase : public Component {
public:
    Ref<MainMenuUiBehaviour> MainMenuUi();

    virtual void OnTryReturnByEscape();
    virtual void ReturnBack() {}

    static void Describe(Type<MainMenuUiPanelBase>& type);

protected:
    void OnAfterFrame() override;

private:
    Ref<MainMenuUiBehaviour> _manuController;
};

// A panel that Escape and its back button leave for the main screen.
class ReturningPanel : public MainMenuUiPanelBase {
public:
    void OnTryReturnByEscape() override;
    void ReturnBack() override;

    static void Describe(Type<ReturningPanel>& type);
};

}  // namespace vantorra
