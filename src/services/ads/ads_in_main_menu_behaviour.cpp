/*
 * Asks the mediation for an interstitial when a scene load brings the player to the main menu and
 * one is due. Each load first updates the time of the last battle load or the count of menu loads,
 * and IsAdDue then weighs these against the limits, the no-ads purchase and the mode.
 */
#include "services/ads/ads_in_main_menu_behaviour.h"

#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "services/ads/ads_mediation_behaviour.h"
#include "services/ads/no_ads_package.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace {

constexpr int kFirstRunChancePercent = 25;

double SecondsSince(DateTime moment) {
    return (DateTime::Now() - moment).TotalSeconds();
}

}  // namespace

REGISTER_COMPONENT(AdsInMainMenuBehaviour);

void AdsInMainMenuBehaviour::Describe(Type<AdsInMainMenuBehaviour>& type) {
    DESCRIBE_FIELDS(Behaviour, MenuLaunchAdsCount, MinSecondsBetweenShow, MinSecondsBetweenLoads);
}

void AdsInMainMenuBehaviour::OnCreate() {
    deletedObject = !PublishForTheRun(instance, *this);
}

void AdsInMainMenuBehaviour::OnSceneLoaded(int /*buildIndex*/) {
    // The order matters: a duplicate leaves before it touches the static flag, so it cannot use up
    // the first load that the published instance has to skip.
    if (deletedObject || std::exchange(isFirstLoading, false)) return;
    // The wait runs from the loading of the battle, not its end: at 45 seconds, a menu reached 30
    // seconds after that load shows no ad.
    if (Utilities::IsBattleScene()) lastSceneLoadedTime = DateTime::Now();
    if (!Utilities::IsMainMenu()) return;
    ++_mainMenuLoadedCount;
    if (!IsAdDue()) return;

    Get<AdsMediationBehaviour>()->ShowAds(AdType::STANDART, nullptr, false);
    AnalyticsBehaviour::Report("Show Ads", {{"Ads by enter in main menu", scenes::CurrentName()}});
    lastShowTime = DateTime::Now();
}

bool AdsInMainMenuBehaviour::IsAdDue() const {
    if (SecondsSince(lastShowTime) < MinSecondsBetweenShow) return false;
    if (SecondsSince(lastSceneLoadedTime) < MinSecondsBetweenLoads) return false;
    // A bought no-ads grant holds in the first session too, where the others see one ad in four.
    if (PlayerPrefsExtended::GetBool(NoAdsPackage::kDisableForcedAdsKey)) return false;
    // Draws of 0 to 24 let the ad through; outside the first session nothing is drawn.
    if (firstSession && Random().Range(0, 100) >= kFirstRunChancePercent) return false;
    // The count already includes this load. With MenuLaunchAdsCount at 1, the first menu load
    // fails (1 > 1) and the second passes (2 > 1).
    return Behaviour == AdsMainMenuType::ALWAYS_SHOW ||
           (Behaviour == AdsMainMenuType::SHOW_AFTER_NEXT_MAINMENU && _mainMenuLoadedCount > MenuLaunchAdsCount);
}

}  // namespace vantorra
