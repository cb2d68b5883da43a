/*
 * Runs the offer from button press to payout. The button calls GetGold, which counts the request,
 * asks the mediation service for a video and starts the cool-down; the reward follows later, in
 * OnAdsCompleted. The cool-down ticks in the settings object, while the daily count and the start
 * of its window are kept in the preferences. The panel checks limit and availability from time to
 * time, and the button reads the cool-down in each frame.
 */
#include "menu/ads/gold_for_ads.h"

#include "core/helpers/utilities.h"
#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "menu/messages/message_box.h"
#include "menu/messages/reward_window.h"
#include "platform/device/device.h"
#include "platform/math/random.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_behaviour.h"
#include "services/ads/ads_mediation_behaviour.h"
#include "services/analytics/analytics_behaviour.h"
#include "services/back_end/server_timing.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

using Prefs = PlayerPrefsExtended;

constexpr const char* kWindowStartKey = "ads.first.show";
constexpr const char* kCountKey = "ads.count.today";
constexpr double kWindowHours = 24;
constexpr float kCheckSeconds = 3;

}  // namespace

REGISTER_COMPONENT(MainMenuUIGetGoldFromAdsPanel);
REGISTER_COMPONENT(MainMenuUiGetGoldButton);

void MainMenuUIGetGoldFromAdsPanel::Describe(Type<MainMenuUIGetGoldFromAdsPanel>& type) {
    DESCRIBE_FIELDS(_goldFromAds, _goldDelta, adsLimit, _useTimer, _timeDelayMaxEditor, _timeDelayMax, RewardWindow,
                    VideoAdsPanel);
    DESCRIBE_OPERATIONS(GetGold, GetGoldFromMainMenu);
    DESCRIBE_PROPERTIES(IsTimer);
}

void MainMenuUIGetGoldFromAdsPanel::OnStart() {
    _messageBox = Find<MainMenuUiMessageBox>();
    _currencyBehaviour = Find<CurrencyBehaviour>();
    _AdsMediationBehaviour = Find<AdsMediationBehaviour>();
    // The first panel of a run starts half-way through a cool-down: with a maximum of 60 the count
    // starts at 30 and leaves 30 seconds. Later panels pick up the count that they find.
    if (std::exchange(firstInit, false)) Settings::Instance().SetAdsTimerTick(GetTimeDelayMax() / 2);
    if (Settings::Instance().AdsTimerTick() > 0) StartTimer();
}

void MainMenuUIGetGoldFromAdsPanel::OnFrame() {
    if (!AnalyticsBehaviour::Instance->isWasInAnyBattle) return VideoAdsPanel->SetActive(false);
    ads_timer -= time::Delta();
    if (ads_timer >= 0) return;
    // The timer starts at 0, so the first check comes almost at once and the next ones 3 seconds
    // apart.
    ads_timer = kCheckSeconds;
    if (!_timerInProgress) CheckAvaliableAdsPanel();
}

int MainMenuUIGetGoldFromAdsPanel::GetTimeDelayMax() const {
    return device::IsEditor() ? _timeDelayMaxEditor : _timeDelayMax;
}

int MainMenuUIGetGoldFromAdsPanel::GetDelayTime() const {
    // The stored count goes up, so the rest is the difference: 60 - 45 leaves 15 seconds.
    return GetTimeDelayMax() - Settings::Instance().AdsTimerTick();
}
int MainMenuUIGetGoldFromAdsPanel::ShowedAdsCount() {
    return Prefs::GetInt(kCountKey);
}
void MainMenuUIGetGoldFromAdsPanel::SetShowedAdsCount(int count) {
    Prefs::SetInt(kCountKey, count);
}

void MainMenuUIGetGoldFromAdsPanel::StartTimer() {
    // The flag lets only one Tick run; a second one would make the count go twice as fast.
    if (!std::exchange(_timerInProgress, true)) StartRoutine(Tick());
}

// The count lives in the settings object, so that a cool-down outlasts a battle.
Routine MainMenuUIGetGoldFromAdsPanel::Tick() {
    while (_timerInProgress) {
        co_await Seconds(1);
        const int elapsed = Settings::Instance().AdsTimerTick() + 1;
        _timerInProgress = elapsed < GetTimeDelayMax();
        // At 59 the next step gives 60, which is no longer below 60: the loop ends and 0 is
        // stored. A panel that starts later takes 0 to mean that no cool-down is open.
        Settings::Instance().SetAdsTimerTick(_timerInProgress ? elapsed : 0);
    }
}

bool MainMenuUIGetGoldFromAdsPanel::IsAdAvailable() const {
    return _AdsMediationBehaviour && _AdsMediationBehaviour->Available(true);
}

void MainMenuUIGetGoldFromAdsPanel::GetGold() {
    if (_timerInProgress || !IsAdAvailable()) return;
    // Only the first request of a window sets its start; later ones must not move it.
    if (Prefs::GetString(kWindowStartKey).empty())
        Prefs::SetString(kWindowStartKey, ServerTiming::instance->dateTime.ToText());
    // Counts requests, not finished videos: the result is not known yet.
    SetShowedAdsCount(ShowedAdsCount() + 1);
    ShowAd();
    // OnFrame makes no check during the cool-down, so a limit reached by this request has to be
    // applied here.
    CheckAvaliableAdsPanel();
    if (_useTimer) StartTimer();
}

void MainMenuUIGetGoldFromAdsPanel::ShowAd() {
    // Without the currency component a reward could not be paid, so no video is requested.
    if (!_currencyBehaviour) return;
    // The video may end after this panel is gone, hence the guard around the captured pointer.
    const AdCallback onCompleted = WhileAlive([this](ShowResult result) { OnAdsCompleted(result); });
    if (_AdsMediationBehaviour->ShowAds(AdType::REWARDED, onCompleted, true)) return;
    ShowMessage("WARNING", Utilities::IsinternetEnabled() ? "Please try this feature later" : "INTERNET_REQUIRED");
}

void MainMenuUIGetGoldFromAdsPanel::OnAdsCompleted(ShowResult result) {
    log::Info("OnAdsCompleted " + ToString(result));
    if (result != ShowResult::Finished) return ShowMessage("Error", "VIDEO_INTERRUPTED");
    // With the defaults 2 and 10 this gives 2 to 11.
    const int amount = _goldFromAds + Random().Range(0, _goldDelta);
    RewardWindow->ShowDiamondReward(text::Translate("rewards/receive_diamonds", amount));
    AnalyticsBehaviour::Report("Show Ads", {{"By Golds", scenes::CurrentName()}});
    _currencyBehaviour->AddCurrency(CurrencyType::HARD, amount);
    // Comes after AddCurrency, so that the snapshot is taken with the reward already added.
    CloudSaveManager::CreateNewSnapshot();
}

void MainMenuUIGetGoldFromAdsPanel::CheckAvaliableAdsPanel() {
    // An empty or unreadable start gives no value, and then the limit below does not apply.
    const std::optional<DateTime> windowStart = DateTime::TryParse(Prefs::GetString(kWindowStartKey));
    if (ShowedAdsCount() >= adsLimit && windowStart) {
        // The window runs from its first request, not from the last: with the first at 8:00 and
        // the tenth at 20:00, the panel stays hidden until 8:00 the next day, 12 hours on.
        if ((ServerTiming::instance->dateTime - *windowStart).TotalHours() < kWindowHours)
            return VideoAdsPanel->SetActive(false);
        // The count is reset only here, once the limit is reached. Nine requests from two days ago
        // still count; the tenth reaches the limit, finds the window over and clears both entries.
        SetShowedAdsCount(0);
        Prefs::DeleteKey(kWindowStartKey);
    }
    VideoAdsPanel->SetActive(IsAdAvailable());
}

void MainMenuUIGetGoldFromAdsPanel::ShowMessage(std::string_view headerTerm, std::string_view term) {
    _messageBox->ShowMessageBox(text::Translate(headerTerm), text::Translate(term), MainMenuUiMessageBoxType::Message,
                                nullptr, nullptr, true);
}

void MainMenuUiGetGoldButton::Describe(Type<MainMenuUiGetGoldButton>& type) {
    DESCRIBE_FIELDS(CurrencyIcon, Button, Text, _effectAnimator);
    DESCRIBE_OPERATIONS(TryPlay);
}

void MainMenuUiGetGoldButton::OnStart() {
    _adsControler = Find<MainMenuUIGetGoldFromAdsPanel>();
    // Must be read before the first OnFrame, which may replace the caption with the seconds left.
    _defaultText = Text->GetText();
}

void MainMenuUiGetGoldButton::OnFrame() {
    const bool isReady = _adsControler && !_adsControler->IsTimer();
    Text->SetText(isReady || !_adsControler ? _defaultText : std::to_string(_adsControler->GetDelayTime()));
    // Has to come before SetInteractable: the button's old state shows that the cool-down has just
    // ended, so the effect is triggered once and not in each frame.
    if (isReady && !Button->interactable) OnReloaded();
    Button->SetInteractable(isReady);
    if (CurrencyIcon) CurrencyIcon->Object().SetActive(isReady);
}

void MainMenuUiGetGoldButton::TryPlay() {
    if (_adsControler) _adsControler->GetGold();
}

void MainMenuUiGetGoldButton::OnReloaded() {
    if (_effectAnimator) _effectAnimator->Trigger("Effect");
}

}  // namespace vantorra
