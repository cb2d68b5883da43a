/*
 * Leaves the reward screen and decides whether another window follows. Close clears the earned
 * rewards and then chooses by level: nothing below 2, a pending rename first from 3 on, and one
 * assured showing of the ship pack at 2. In the remaining cases a promotion opens in about one
 * close out of three, drawn from those available at that moment.
 */
#include "menu/rewards/reward_screen.h"

#include "core/player_prefs_extended.h"
#include "menu/menu_support.h"
#include "menu/screens/ios_menu_logic.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/windows/rate_us.h"
#include "menu/windows/rename_window.h"
#include "platform/math/random.h"
#include "platform/scene/scene.h"
#include "profile/offers/ship_pack.h"
#include "profile/offers/special_deal.h"
#include "profile/offers/starter_pack.h"
#include "services/promotion/cross_promo_mgr.h"

namespace vantorra {
namespace {

constexpr int kPackLevel = 2;
constexpr int kRenameLevel = 3;
constexpr int kClosesForOnePromotion = 3;
constexpr const char* kPackShown = "ShipPackShown";

enum class Promos { rateUs, bonuses, crossPromo, timedPack, shipSpecialDeal, shipPack };

// Null if the scene has no such object. AvailablePromotions lists the cross promotion only when
// this finds something, so Open can use the result directly.
Ref<CrossPromoMgr> CrossPromotion() {
    const Ref<SceneObject> object = FindObject("CrossPromo");
    return object ? object->Get<CrossPromoMgr>() : nullptr;
}

List<Promos> AvailablePromotions() {
    List<Promos> promotions;
    if (RateUsUI::RateUsAvailable()) promotions.Add(Promos::rateUs);
    if (!PlayerPrefsExtended::GetBool("rewarded_bonuses") && !iOSMainMenuLogic::NeedToHideElementsOnIOS) {
        promotions.Add(Promos::bonuses);
    }
    if (CrossPromotion()) promotions.Add(Promos::crossPromo);
    if (TimePackManager::Instance->SpecialDealIsActive && !TimePackManager::SpecialDealUsed())
        promotions.Add(Promos::timedPack);
    // The deal is updated before its availability is asked, so the answer concerns the current
    // one.
    ShipSpecialManager::Instance->UpdateCurrentDeal();
    if (ShipSpecialManager::Instance->SpecialDealAvaliable()) promotions.Add(Promos::shipSpecialDeal);
    if (ShipPackManager::Instance->IsAvailable()) promotions.Add(Promos::shipPack);
    return promotions;
}

void Open(Promos promotion) {
    switch (promotion) {
        case Promos::rateUs: MainMenuUiBehaviour::Instance->OpenRateUsWindow(); break;
        case Promos::bonuses: MainMenuUiBehaviour::Instance->OpenBonusesWindow(); break;
        case Promos::crossPromo: CrossPromotion()->Show(); break;
        case Promos::timedPack: TimePackManager::Instance->OpenStarterPackage(); break;
        case Promos::shipSpecialDeal: ShipSpecialManager::Instance->ShowWindow(); break;
        case Promos::shipPack: ShipPackManager::Instance->ShowWindow(); break;
    }
}

void SometimesPromote() {
    // The upper bound is exclusive, so the roll is 0, 1 or 2, and only 2 goes on.
    if (Random().Range(0, kClosesForOnePromotion) < kClosesForOnePromotion - 1) return;
    const List<Promos> promotions = AvailablePromotions();
    // An empty list has no index to draw, so nothing opens.
    if (!promotions.empty()) Open(promotions[Random().Range(0, promotions.Count())]);
}

}  // namespace

void MainMenuUiRewardCalculatorBehaviour::Close() {
    MainMenuUiBehaviour::Instance->GoBack();
    ClearData();

    const int level = menu::LevelFromExperience();
    // Takes precedence over promotions: at level 5 with an unchanged nickname, each close asks for
    // the rename.
    if (level >= kRenameLevel && !PlayerRenameUI::IsNickChanged()) {
        MainMenuUiBehaviour::Instance->OpenRenameWindow();
    } else if (level == kPackLevel && ShipPackManager::Instance->IsAvailable() &&
               !PlayerPrefsExtended::HasKey(kPackShown)) {
        ShipPackManager::Instance->ShowWindow();
        // The condition above tests only that the key exists. Once it is stored, further closes at
        // level 2 fall through to SometimesPromote.
        PlayerPrefsExtended::SetBool(kPackShown, true);
    } else if (level >= kPackLevel) {
        SometimesPromote();
    }
}

}  // namespace vantorra
