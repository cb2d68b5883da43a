/*
 * Binds the reward streak to this game: time from the verified clock, claims in the player prefs,
 * payment through CurrencyBehaviour, bonus videos through the ads mediation. The base class
 * decides when these overrides run: it saves locally before it asks for a cloud snapshot, and pays
 * before it shows the message. Opening and closing go through the activator's static methods, so
 * both ways to the reward screen use the same menu states.
 */
#include "core/helpers/utilities.h"
#include "core/options/settings.h"
#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/messages/reward_window.h"
#include "meta/daily_rewards/daily_reward.h"
#include "meta/daily_rewards/daily_rewards_activator.h"
#include "meta/daily_rewards/daily_rewards_controller.h"
#include "meta/trusted_time.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "profile/economy/currency_behaviour.h"
#include "services/ads/ads_mediation_behaviour.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {

REGISTER_COMPONENT(DailyRewardsControllerVTA);

void DailyRewardsControllerVTA::Describe(Type<DailyRewardsControllerVTA>& type) {
    type.Base<DailyRewardsController>();
    DESCRIBE_FIELDS(noADSButton);
}

void DailyRewardsControllerVTA::CheckRewards() {
    DailyRewardsController::CheckRewards();
    if (noADSButton) noADSButton->Object().SetActive(ShowNoADS());
}

bool DailyRewardsControllerVTA::TimeAvailable() const {
    return trusted_time::IsVerified();
}

DateTime DailyRewardsControllerVTA::GetTime() const {
    // The empty date is returned only when the clock gives no time; StartReward does not ask
    // before TimeAvailable is true.
    return trusted_time::Now().value_or(DateTime());
}

bool DailyRewardsControllerVTA::IsInternetEnabled() const {
    return Utilities::IsinternetEnabled();
}

void DailyRewardsControllerVTA::OpenWindow() {
    DailyRewardsActivator::OpenDailyRewardWindow();
}

void DailyRewardsControllerVTA::CloseWindow() {
    DailyRewardsActivator::CloseDailyRewardWindow();
}

std::string DailyRewardsControllerVTA::GetLastClaimedTime() const {
    return PlayerPrefsExtended::GetString(LAST_REWARD_TIME);
}

int DailyRewardsControllerVTA::GetLastReward() const {
    return PlayerPrefsExtended::GetInt(LAST_REWARD);
}

void DailyRewardsControllerVTA::LocalSave() {
    // AvailableReward is still the day being paid here, so claiming day 4 stores 4. The time must
    // be text that DateTime::TryParse can read back, or the streak starts over at day 1.
    PlayerPrefsExtended::SetInt(LAST_REWARD, AvailableReward);
    PlayerPrefsExtended::SetString(LAST_REWARD_TIME, _dateTimer.ToText());
}

void DailyRewardsControllerVTA::GlobalSave() {
    CloudSaveManager::CreateNewSnapshot();
}

void DailyRewardsControllerVTA::GiveReward(const DailyReward& reward, bool withBonus) {
    if (const Ref<CurrencyBehaviour> currencies = CurrencyBehaviour::Instance) {
        currencies->AddCurrency(reward.CurrencyType, AmountOf(reward, withBonus));
    }
}

void DailyRewardsControllerVTA::ShowRewardMessage(const DailyReward& reward, bool withBonus) {
    // Every currency but HARD gets the coins text.
    const char* term = reward.CurrencyType == CurrencyType::HARD ? "rewards/receive_diamonds" : "rewards/receive_coins";
    RewardWindow::Instance->ShowReward(RewardsTemplate->IconOf(reward),
                                       text::Translate(term, AmountOf(reward, withBonus)));
}

void DailyRewardsControllerVTA::ShowErrorMessage() {
    menu::Tell(text::Translate("Error"), text::Translate("INTERNET_REQUIRED"));
}

bool DailyRewardsControllerVTA::IsVideoAvailable() const {
    const Ref<AdsMediationBehaviour> ads = Find<AdsMediationBehaviour>();
    return ads && ads->Available(true);
}

bool DailyRewardsControllerVTA::CallADS() {
    const Ref<AdsMediationBehaviour> ads = Find<AdsMediationBehaviour>();
    const auto onFinished = WhileAlive([this](ShowResult result) { ADSFinished(result); });
    // False, also when there is no ads component, lets the caller drop its wait at once.
    return ads && ads->ShowAds(AdType::REWARDED, onFinished, true);
}

// This one option makes a plain claim pay the multiplied amount and hides both the bonus button
// and the no-ads offer.
bool DailyRewardsControllerVTA::IsAutomult() const {
    return PlayerPrefsExtended::GetBool(AllOptionsKey::DisableForcedAds);
}

}  // namespace vantorra
