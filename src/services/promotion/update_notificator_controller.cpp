/*
 * Tells the player about a newer version of this program. A routine waits for the program's id,
 * the main menu and the cross-promotion document, then finds the program's own entry and compares
 * its versions with the running one. The result is no message, an optional one or a forced one.
 */
#include "services/promotion/update_notificator_controller.h"

#include "menu/messages/message_box.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/screens/menu_state.h"
#include "menu/windows/rate_us.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "services/promotion/cross_promo_mgr.h"

namespace vantorra {
namespace {

constexpr float kPollSeconds = 3;

std::optional<promotion::Game> OwnEntry() {
    std::optional<promotion::Game> own;
    // The caller must make sure that cfg is set. The loop goes on after a match so that a second
    // entry is noticed, and the result is a copy that does not depend on cfg. It is empty when the
    // program is not listed.
    for (const promotion::Game& game : CrossPromoMgr::cfg->Game) {
        if (game.BundleId.empty()) throw ParseError("a game has no bundle id");
        if (game.BundleId != CrossPromoMgr::BundleIdentifier) continue;
        if (own) throw ParseError("this game is listed twice");
        own = game;
    }
    return own;
}

}  // namespace

REGISTER_COMPONENT(UpdateNotificatorController);

void UpdateNotificatorController::Describe(Type<UpdateNotificatorController>& type) {
    DESCRIBE_OPERATIONS(GoToGoogleAndExit, GoToGoogle, ExecuteCurrentURL);
}

// Compares the parts as numbers from left to right, giving 1, -1 or 0. "1.10" is above "1.9"
// because 10 > 9. If one version runs out of equal parts, the longer one is greater, so "1.2.0" is
// above "1.2".
int UpdateNotificatorController::CompareVersions(std::string_view first, std::string_view second) {
    const List<std::string> left = strings::Split(first, '.');
    const List<std::string> right = strings::Split(second, '.');
    for (int index = 0; index < left.Count(); ++index) {
        if (index == right.Count()) return 1;
        const int a = strings::ParseInt(left[index]);
        const int b = strings::ParseInt(right[index]);
        if (a != b) return a > b ? 1 : -1;
    }
    return right.Count() > left.Count() ? -1 : 0;
}

void UpdateNotificatorController::OnCreate() {
    if (std::exchange(_Started, true)) return;
    _uiStateBehaviour = Find<MainMenuUiState>();
    _messageBox = Find<MainMenuUiMessageBox>();
    StartRoutine(NoticeWhenIdle());
}

Routine UpdateNotificatorController::NoticeWhenIdle() {
    while (CrossPromoMgr::BundleIdentifier.empty()) {
        co_await NextFrame();
    }
    // Both conditions are checked together every three seconds, so the player must be in the main
    // menu at the moment of a check. The notice is tried once per run of this routine.
    while (_uiStateBehaviour->UiState() != UserInterfaceState::MainMenu || !CrossPromoMgr::cfg) {
        co_await Seconds(kPollSeconds);
    }
    try {
        ShowNoticeIfOutdated();
    } catch (const ParseError& error) {
        log::Error(std::string("The update notice cannot read the document: ") + error.what());
    }
}

void UpdateNotificatorController::ShowNoticeIfOutdated() {
    _currentGameInfo = OwnEntry();
    if (!_currentGameInfo) return;
    const std::string& running = CrossPromoMgr::BundleVersion;
    // The forced version is tested first and wins. With 1.4 running, a forced 1.3 and a latest 1.5
    // give an optional message, while a forced 1.5 gives a forced one.
    const bool isForced = CompareVersions(_currentGameInfo->ForceUpdateVersion, running) > 0;
    if (!isForced && CompareVersions(_currentGameInfo->LatestVersion, running) <= 0) return;

    const char* term = isForced ? "update_notification/forced" : "update_notification/message";
    _messageBox->ShowMessageBox(text::Translate("update_notification/header"),
                                text::Translate(term, running, _currentGameInfo->LatestVersion),
                                isForced ? MainMenuUiMessageBoxType::Message : MainMenuUiMessageBoxType::MessageChoose,
                                WhileAlive([this] { GoToGoogleAndExit(); }), nullptr, !isForced);
}

void UpdateNotificatorController::GoToGoogleAndExit() {
    // The store page is requested before the program quits, since nothing could open it
    // afterwards.
    RateUsUI::Instance->OpenMarketURL();
    application::Quit();
}

void UpdateNotificatorController::GoToGoogle() {
    RateUsUI::Instance->OpenMarketURL();
    MainMenuUiBehaviour::Instance->GoBack();
}

void UpdateNotificatorController::ExecuteCurrentURL() {
    // The entry is empty until the notice routine has found one, and the call then does nothing.
    if (_currentGameInfo) device::OpenAddress(_currentGameInfo->PlayMarketId);
}

}  // namespace vantorra
