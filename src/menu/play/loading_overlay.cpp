/*
 * Runs the menu's waiting displays: a turning wheel, the overlay that holds it, and a search
 * countdown. The overlay's longer StateLoading sets the heading and the wheel, then calls the
 * shorter one to switch the panel.
 */
#include "menu/play/loading_overlay.h"

#include "menu/screens/menu_behaviour.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(LoadingEffect);

void LoadingEffect::Describe(Type<LoadingEffect>& type) {
    DESCRIBE_FIELDS(isLoading, degreesPerSecond);
}

void LoadingEffect::OnFrame() {
    // At the default 240 degrees a second, a full turn takes 1.5 seconds.
    if (isLoading) Object().Rotate({0, 0, -degreesPerSecond * time::RealDelta()});
}

REGISTER_COMPONENT(MainMenuUiLoadingBoxBehaviour);

void MainMenuUiLoadingBoxBehaviour::Describe(Type<MainMenuUiLoadingBoxBehaviour>& type) {
    DESCRIBE_FIELDS(_loadingEffect, _loadingPanelRoot, _loadingHeaderText);
    // The name is overloaded, so the cast is needed to choose the version that takes only a bool.
    type.Operation("StateLoading", static_cast<void (MainMenuUiLoadingBoxBehaviour::*)(bool)>(
                                       &MainMenuUiLoadingBoxBehaviour::StateLoading));
    DESCRIBE_PROPERTIES(IsLoading);
}

void MainMenuUiLoadingBoxBehaviour::StateLoading(bool state) {
    _loadingPanelRoot->SetActive(state);
    // Hiding the overlay doesn't reopen the panels closed here.
    if (state) MainMenuUiBehaviour::Instance->ClosePanelsUnderLoader();
}

void MainMenuUiLoadingBoxBehaviour::StateLoading(const std::string& message, bool state) {
    if (_loadingHeaderText) _loadingHeaderText->SetText(message);
    _loadingEffect->isLoading = state;
    StateLoading(state);
}

REGISTER_COMPONENT(LoadingMenuUI);

void LoadingMenuUI::Describe(Type<LoadingMenuUI>& type) {
    DESCRIBE_FIELDS(GyroCalibration, loadingProgress);
}

void LoadingMenuUI::OnCreate() {
    if (!Instance) Instance = this;
    GyroCalibration->SetActive(false);
}

void LoadingMenuUI::OnEnable() {
    device::KeepScreenAwake(true);
}

void LoadingMenuUI::OnDisable() {
    device::KeepScreenAwake(false);
}

void LoadingMenuUI::StartSearchTimer(int seconds) {
    // Stopping the earlier countdown keeps two of them from writing to the same label.
    searchCoroutine.Stop();
    searchCoroutine = StartRoutine(CountDown(seconds));
}

void LoadingMenuUI::HideSearchTimer() {
    loadingProgress->SetText("");
}

Routine LoadingMenuUI::CountDown(int seconds) {
    // From 3 the label shows 3, 2 and 1, a second each, then the text without a number. Zero or
    // less goes straight to that last text.
    for (; seconds >= 1; --seconds) {
        loadingProgress->SetText(text::Translate("SEARCHING_GAMES", seconds));
        co_await Seconds(1);
    }
    loadingProgress->SetText(text::Translate("SEARCHING_GAMES", ""));
}

}  // namespace vantorra
