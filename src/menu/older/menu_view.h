#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Each is also the name of the child that holds that pane.
enum class MenuState { MainMenu, Profile, Store };
DESCRIBE_ENUM(MenuState, MainMenu, Profile, Store);

// A small menu of its own: three panes, a back button, and a loading overlay that can be asked for before it exists.
class MenuView : public Component {
public:
    static inline Ref<MenuView> instance;

    MenuState currentMenuState = MenuState::MainMenu;
    Ref<ui::Button> BackButton;
    Ref<SceneObject> LoadingOverlay;

    void NavigateToMainMenu();
    void NavigateToProfile() { NavigateTo(MenuState::Profile); }
    void NavigateToStore() { NavigateTo(MenuState::Store); }
    static void SetLoadingOverlayVisiblity(bool state);

    static void Describe(Type<MenuView>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void NavigateTo(MenuState state);

    static inline std::optional<bool> neededBeforeInit;
};

}  // namespace vantorra
