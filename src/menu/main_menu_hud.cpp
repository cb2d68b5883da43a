/*
 * Runs the entry screen: an optional login choice, an eased progress bar and a timed manual way
 * into the start level. Each frame advances the manual entry, eases the progress according to the
 * stage, and then draws it. LoadNewLevel starts the load and shares its handle through async, and
 * EaseProgress releases the finished scene through that handle.
 */
#include "menu/main_menu_hud.h"

#include "battle_ui/cameras/camera_control.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

// Signing in and connecting fill this share of the bar, and loading the menu the rest.
constexpr float kConnectingShare = 0.3F;
constexpr float kEasingPerFrame = 0.3F;
constexpr float kEnterContrastPulse = 3;

int ToPercent(float fraction) {
    // Rounds to the nearest whole percent, so 0.996 already counts as 100. Easing only approaches
    // its target, and this rounding is what lets the bar become full.
    return math::RoundToInt(fraction * 100);
}

}  // namespace

REGISTER_COMPONENT(MainMenuHud);

void MainMenuHud::Describe(Type<MainMenuHud>& type) {
    DESCRIBE_FIELDS(loginPanel, loginCloudText, _loadingStatus, _loadingProc, _loadingProgressbar, _loadingWin,
                    _skipSecondTimer, _enterSecondTimer, _enterTimer, _enterThirdTimer, _startLevel);
    DESCRIBE_OPERATIONS(UseGooglePlayButton, UseGuestButton, EndConnection);
    DESCRIBE_PROPERTIES(curLoadingPercent);
}

void MainMenuHud::OnStart() {
    _enterProcess = false;
    loginCloudText->SetText(text::Translate("USE_GOOGLE_PLAY_BTN"));

    // firstLoading is static and cleared below, so the choice is offered at most on the first
    // start of this screen unless other code sets the flag again.
    const bool offersLogin =
        firstLoading && !CloudSaveManager::isDisabled() && !CloudSaveManager::enableAutoloadCloud();
    loginPanel->SetActive(offersLogin);
    if (offersLogin) _loadingStatus->SetText(text::Translate("LOGIN"));
    firstLoading = false;
}

void MainMenuHud::OnFrame() {
    StepManualEnter();
    EaseProgress();
    ShowProgress(curLoadingPercent);
}

void MainMenuHud::UseGooglePlayButton() {
    CloseLoginPanel();
    CloudSaveManager::ManualStartInit();
}

void MainMenuHud::UseGuestButton() {
    CloseLoginPanel();
    CloudSaveManager::ManualSkipInit();
}

void MainMenuHud::CloseLoginPanel() {
    _loadingStatus->SetText(text::Translate("CONNECTING"));
    loginPanel->SetActive(false);
}

Routine MainMenuHud::LoadNewLevel(std::string levelName) {
    const std::shared_ptr<SceneLoad> load = scenes::LoadAsync(levelName);
    // Stored before the wait, because EaseProgress must reach the load while this routine is
    // suspended.
    async = load;
    // Building the scene stalls the picture, so that waits until the bar is full.
    load->allowActivation = stage != Stage::levelLoading;
    co_await load;
}

void MainMenuHud::EaseProgress() {
    if (stage == Stage::levelLoading && async) {
        // Measured before this frame's easing, so the full bar is drawn for a frame before the
        // scene may activate.
        const bool isBarFull = ToPercent(curLoadingPercent) == 100;
        const float loaded = math::Clamp01(async->progress / SceneLoad::kReadyProgress);
        // A half-finished load aims at 0.3 + 0.7 * 0.5 = 0.65.
        const float target = kConnectingShare + (1 - kConnectingShare) * loaded;
        curLoadingPercent = math::Lerp(curLoadingPercent, target, kEasingPerFrame);
        if (isBarFull) async->allowActivation = true;
    } else if (stage == Stage::googleplay) {
        // From 0 the bar goes to 0.09, then 0.153, and so on toward 0.3. In the netConnection
        // stage it stands still.
        curLoadingPercent = math::Lerp(curLoadingPercent, kConnectingShare, kEasingPerFrame);
    }
}

void MainMenuHud::ShowProgress(float fraction) {
    if (_loadingProgressbar) _loadingProgressbar->SetValue(fraction);
    if (_loadingProc) _loadingProc->SetText(fmt::format("{}%", ToPercent(fraction)));
}

void MainMenuHud::EndConnection() {
    log::Info("enter");
    // Only remembered here; StepManualEnter acts on it once its wait is over.
    _buttonPressed = true;
}

void MainMenuHud::StepManualEnter() {
    // Counts down from the start of the screen, not from the press. A press after 5 seconds waits
    // about 10 more with the default of 15, unless _skipSecondTimer is set.
    _enterSecondTimer -= time::Delta();
    if (_buttonPressed && !_enterProcess && (_enterSecondTimer < 0 || _skipSecondTimer)) {
        _enterProcess = true;
        if (const Ref<CameraControl> camera = Find<CameraControl>()) camera->SetContrastStr(kEnterContrastPulse);
    }
    if (!_enterProcess) return;

    if (_loadingWin) _loadingWin->SetActive(true);
    _enterTimer -= time::Delta();
    // The third timer starts only after the second has run out and the scene is known to exist, so
    // the default delays add up to about 4 seconds.
    if (_enterTimer > 0 || !scenes::Exists(_startLevel)) return;
    _enterThirdTimer -= time::Delta();
    if (_enterThirdTimer > 0) return;
    scenes::Load(_startLevel);
    _enterProcess = false;
}

}  // namespace vantorra
