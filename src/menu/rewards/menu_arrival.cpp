/*
 * Decides what meets the player when the menu starts. MainMenuUiRewardsChecker either completes a
 * running tutorial or opens the round stats if rewards are waiting. MainMenuAwakeShower waits
 * briefly and may then show one offer. The two are linked by firstSession, which FinishTutorial
 * sets and the delayed offer reads.
 */
#include "menu/rewards/menu_arrival.h"

#include "menu/screens/menu_behaviour.h"
#include "modes/advisor/advisor.h"
#include "modes/rules/survival.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/economy/reward_tracker.h"
#include "profile/offers/ship_pack.h"
#include "profile/offers/special_deal.h"
#include "services/ads/ads_in_main_menu_behaviour.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace {

constexpr float kOfferDelaySeconds = 2;
constexpr int kPackThreshold = 50;

int RollPercent() {
    return Random().Range(0, 100);
}

// Raises a balance to the floor and never lowers it: with a floor of 200, a balance of 150 gains
// 50 and one of 260 gains nothing.
void TopUp(CurrencyType currency, int floor) {
    const int missing = floor - CurrencyBehaviour::Instance->Amount(currency);
    if (missing > 0) CurrencyBehaviour::Instance->AddCurrency(currency, missing);
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiRewardsChecker);

void MainMenuUiRewardsChecker::Describe(Type<MainMenuUiRewardsChecker>& type) {
    // Once the slider has equipped the hangar.
    type.Order(32);
    DESCRIBE_FIELDS(_roundStatsRectTransform, startingHard, startingSoft, startingExperience);
}

void MainMenuUiRewardsChecker::OnStart() {
    if (!RewardTracker::Instance) return;
    if (GameModeSurvival::GetTutorialState() == TutorialState::running) {
        FinishTutorial();
    } else if (RewardTracker::Instance->AnyRewardsRecived() && _roundStatsRectTransform) {
        MainMenuUiBehaviour::Instance->CloseAllPanels(true);
        MainMenuUiBehaviour::Instance->OpenRoundStats();
    }
}

void MainMenuUiRewardsChecker::FinishTutorial() {
    KS_Customizer::instance->ChangeToBestEquipment();
    // Must leave the running state, or the next menu start would grant the starting amounts again.
    GameModeSurvival::SetTutorialState(TutorialState::finished);
    AnalyticsBehaviour::Report("TutorialFinished");
    // Drops what the training flight tracked, so that it does not open the round stats later.
    RewardTracker::Instance->ClearAllEarnedRewards();
    if (CurrencyBehaviour::Instance) GrantStartingAmounts();
    AdsInMainMenuBehaviour::firstSession = true;
    log::Error("First-fist load. TutorialFinished");
    Advisor::Instance->StartScenario("topve");
}

void MainMenuUiRewardsChecker::GrantStartingAmounts() const {
    // Added in full on top of the balance, unlike the two amounts below.
    CurrencyBehaviour::Instance->AddCurrency(CurrencyType::HARD, startingHard);
    TopUp(CurrencyType::SOFT, startingSoft);
    TopUp(CurrencyType::EXPIRIENCE, startingExperience);
}

REGISTER_COMPONENT(MainMenuAwakeShower);

void MainMenuAwakeShower::OnStart() {
    // The flag is static and cleared by the first instance, so returning to the menu in the same
    // run does not start the routine again.
    if (std::exchange(firstLoad, false)) StartRoutine(ShowOfferSoon());
}

Routine MainMenuAwakeShower::ShowOfferSoon() {
    co_await Seconds(kOfferDelaySeconds);
    ShipSpecialManager& deals = *ShipSpecialManager::Instance;
    // Read after the wait, so a tutorial finished at this menu start already suppresses the offer.
    // With awakeStartShance at 30, a roll of 31 or more ends here.
    if (AdsInMainMenuBehaviour::firstSession || RollPercent() > deals.awakeStartShance) co_return;

    // A second, independent roll: the pack needs 51 to 99, and otherwise the special deal gets its
    // turn.
    if (ShipPackManager::Instance->IsAvailable() && RollPercent() > kPackThreshold) {
        ShipPackManager::Instance->ShowWindow();
    } else {
        deals.UpdateCurrentDeal();
        if (deals.SpecialDealAvaliable()) deals.ShowWindow();
    }
}

}  // namespace vantorra
