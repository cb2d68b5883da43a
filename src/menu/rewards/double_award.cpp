/*
 * Offers a rewarded video and, when it has run, adds the soft currency shown on the reward screen
 * a second time. The button is usable only if an ad is available on enable. A press starts the ad
 * and locks the button, and the payment follows later in the callback. Closing the window also
 * closes the reward screen behind it.
 */
#include "menu/rewards/double_award.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/rewards/reward_screen.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/audio/sound.h"
#include "platform/device/ads.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/economy/reward_item.h"
#include "services/ads/ads_mediation_behaviour.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiDoubleAwardWindow);

void MainMenuUiDoubleAwardWindow::Describe(Type<MainMenuUiDoubleAwardWindow>& type) {
    DESCRIBE_FIELDS(_menuUiRewardCalculatorBehaviour, _doubleButton, _doubleHighlight, sound,
                    _doubleRewardCalculationText, _doubleRewardRectTransform, buttonDisableAds);
    DESCRIBE_OPERATIONS(OnCallDoubleAward, OnClickClose);
}

void MainMenuUiDoubleAwardWindow::OnEnable() {
    const auto ads = Find<AdsMediationBehaviour>();
    _doubleButton->interactable = ads && ads->Available(true);
    buttonDisableAds->SetEnabled(!PlayerPrefsExtended::GetBool(AllOptionsKey::DisableForcedAds));
}

// An unassigned reward screen is searched for on first use and then kept. The result is
// dereferenced, so the screen must exist by then.
MainMenuUiRewardCalculatorBehaviour& MainMenuUiDoubleAwardWindow::RewardScreen() {
    if (!_menuUiRewardCalculatorBehaviour)
        _menuUiRewardCalculatorBehaviour = Find<MainMenuUiRewardCalculatorBehaviour>();
    return *_menuUiRewardCalculatorBehaviour;
}

void MainMenuUiDoubleAwardWindow::OnCallDoubleAward() {
    if (const auto ads = Find<AdsMediationBehaviour>()) {
        // The result arrives after this method has returned, and the callback uses this window,
        // hence the WhileAlive wrapper.
        ads->ShowAds(AdType::REWARDED, WhileAlive([this](ShowResult result) { DoubleAward(result); }), true);
    }
    SendAnalytics();
    // Locked at the press rather than at the result, so one offer cannot start a second video. The
    // next OnEnable decides anew.
    _doubleButton->interactable = false;
    _doubleHighlight->Object().SetActive(false);
}

void MainMenuUiDoubleAwardWindow::SendAnalytics() {
    AnalyticsBehaviour::Report("Show Ads", {{"Ads by double award", scenes::CurrentName()}});
}

void MainMenuUiDoubleAwardWindow::DoubleAward(ShowResult result) {
    // Leaving here keeps the reward text hidden and the balance unchanged.
    if (result == ShowResult::Failed) {
        menu::Tell(text::Translate("Error"), text::Translate("VIDEO_INTERRUPTED"));
        return;
    }
    // The bonus equals the displayed total: if the soft counters read 120, another 120 is added.
    const int amount = RewardScreen().GetTotalCoinsAward();
    _doubleRewardRectTransform->SetActive(true);
    PlayAtCamera(sound);
    _doubleRewardCalculationText->SetText(text::Translate("ADDITIONAL_REWARD", amount));
    if (CurrencyBehaviour::Instance) CurrencyBehaviour::Instance->AddCurrency(CurrencyType::SOFT, amount);
}

void MainMenuUiDoubleAwardWindow::OnClickClose() {
    MainMenuUiRewardCalculatorBehaviour& screen = RewardScreen();
    _doubleRewardRectTransform->SetActive(false);
    MainMenuUiBehaviour::Instance->OpenPanel("MainMenu", true, true, false);
    // Comes last because Close may open a window of its own, which should appear after the main
    // menu panel has been opened.
    screen.Close();
}

}  // namespace vantorra
