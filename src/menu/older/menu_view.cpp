/*
 * Switches between panes and controls the loading overlay. The state names the child to show, and
 * the back button or Escape returns to the main menu. The overlay setter is static: a request made
 * before OnStart is remembered in neededBeforeInit and carried out there.
 */
#include "menu/older/menu_view.h"

#include "menu/older/widgets.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// In editor mode the overlay lingers, so that it can be seen at all.
constexpr float kEditorLingerSeconds = 0.5F;

}  // namespace

REGISTER_COMPONENT(MenuView);

void MenuView::Describe(Type<MenuView>& type) {
    DESCRIBE_FIELDS(currentMenuState, BackButton, LoadingOverlay);
    DESCRIBE_OPERATIONS(NavigateToMainMenu, NavigateToProfile, NavigateToStore, SetLoadingOverlayVisiblity);
}

void MenuView::OnStart() {
    NavigateTo(currentMenuState);
    BackButton->onClick.Add(this, [this] { NavigateToMainMenu(); });
    instance = this;
    // The instance is set first, or this call would only store the request again. Without an
    // earlier request the overlay is hidden.
    SetLoadingOverlayVisiblity(neededBeforeInit.value_or(false));
}

void MenuView::OnFrame() {
    // The key is tested while held, but the return to the main menu makes the condition false, so
    // one long press navigates once.
    if (currentMenuState != MenuState::MainMenu && input::KeyHeld(input::Key::Escape)) NavigateToMainMenu();
}

void MenuView::NavigateToMainMenu() {
    SetLoadingOverlayVisiblity(false);
    NavigateTo(MenuState::MainMenu);
}

void MenuView::NavigateTo(MenuState state) {
    currentMenuState = state;
    for (const EnumMember& member : MembersOf(state)) {
        const Ref<SceneObject> pane = Object().FindChild(member.name);
        if (!pane) continue;
        // Every pane is woken, so that each has been created before it is first shown.
        pane->SetActive(true);
        pane->SetActive(member.value == static_cast<int>(state));
    }
    older::Show(BackButton, state != MenuState::MainMenu);
}

void MenuView::SetLoadingOverlayVisiblity(bool state) {
    if (!instance) {
        log::Info("Not yet...");
        neededBeforeInit = state;
        return;
    }
    // In the main menu even a request to show the overlay counts as a hide.
    const bool isShown = state && instance->currentMenuState != MenuState::MainMenu;
    if (isShown || !device::IsEditor()) return instance->LoadingOverlay->SetActive(isShown);
    instance->CallLater(kEditorLingerSeconds, [] { instance->LoadingOverlay->SetActive(false); });
}

}  // namespace vantorra
