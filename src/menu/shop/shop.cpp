/*
 * Turns a press on a buy button into a purchase or an upgrade. BuyOnSoft and BuyOnGold check the
 * balance and ask for confirmation; the accepted answer reaches OnAcceptBuy, which checks again,
 * spends the currency and then grants the item or drives the upgrade. Plain items end in
 * Celebrate, which plays the sound, shows the banner, reports the purchase and may open photo
 * mode. The steps all read the selector's current selection, and the collaborators they need are
 * looked up in OnCreate, so nothing here works before that has run.
 */
#include "menu/shop/shop.h"

#include "battle_ui/audio/audio_sys.h"
#include "menu/menu_support.h"
#include "menu/screens/menu_behaviour.h"
#include "menu/screens/menu_state.h"
#include "menu/shop/buy_effect.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/item_selector.h"
#include "platform/audio/sound.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/offers/special_deal.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_manager.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {
namespace {

constexpr const char* kFirstAircraftReported = "SecondHelicopterPurchase";

// Sends two parameters: the item's class as the key with the name as its value, and the player's
// level at the time of the call.
void ReportPurchase(const std::string& event, const KS_Item& item, const std::string& name) {
    AnalyticsBehaviour::Report(event, {{ToString(item._itemClass), name}, {"level", menu::LevelFromExperience()}});
}

// Reports one aircraft purchase and remembers it in the local store. The flag is written only
// after the report, so if analytics is not there yet, the next aircraft purchase tries again.
void ReportFirstAircraft() {
    const KS_Item& aircraft = *KS_LodoutData::instance->ShipItem;
    log::Info("<color=green>Buying ship " + aircraft.GetDisplayName() + "</color>");
    if (store::GetInt(kFirstAircraftReported) != 0 || !AnalyticsBehaviour::Instance) return;
    ReportPurchase(kFirstAircraftReported, aircraft, aircraft.Object().Name());
    store::SetInt(kFirstAircraftReported, 1);
    log::Info("<color=green>SecondHelicopterPurchase sent</color>");
}

void Confirm(const std::string& question, const std::function<void()>& onAccept) {
    menu::Ask(text::Translate("WARNING"), question, onAccept);
}

}  // namespace

void MainMenuUiShopPriceButton::Describe(Type<MainMenuUiShopPriceButton>& type) {
    DESCRIBE_FIELDS(_curencyType, _costText, _buyButton, _highlightAnimation);
}

// The animation is optional; a button without one simply does not react.
void MainMenuUiShopPriceButton::Hightlight() const {
    if (_highlightAnimation) _highlightAnimation->Trigger("Effect");
}

REGISTER_COMPONENT(MainMenuUiShopBehaviour);

void MainMenuUiShopBehaviour::Describe(Type<MainMenuUiShopBehaviour>& type) {
    DESCRIBE_FIELDS(buyText, improveText, upgradeChanceRate, willUnlockOnHelicopterUpgradeLevel, gridLayoutGrop,
                    _PriceButtons, _buyEffect, RequiredLevelObject, RequiredLevelIcon, ReqiredLevel);
    DESCRIBE_FIELDS(HangarCounterObject, HangarCounter, facebookButton, facebookInfoText, iapButton, iapButtonText,
                    shipSpecialMini, infoText);
    DESCRIBE_FIELDS(_buyCompletedSound, completedUpgradeSound, failedUpgradeSound, failedUpgradeIcon, sharePicture);
    DESCRIBE_OPERATIONS(BuyOnSoft, BuyOnGold, OnAcceptGoingToBank, UnlockByFacebook);
}

void MainMenuUiShopBehaviour::OnCreate() {
    Instance = this;
    _playerInventory = Find<KestranePlayerInventory>();
    _selector = Find<MainMenuUiItemSelector>();
    _slider = Find<MainMenuUiAircraftSliderMenu>();
    _curencyBehaviour = Find<CurrencyBehaviour>();
    _uiState = Find<MainMenuUiState>();
}

void MainMenuUiShopBehaviour::OnStart() {
    // Needs the slider that OnCreate found, since the counter's text depends on the slider's
    // category.
    UpdateHangarCounter();
    ListenToSocialNetwork();
}

bool MainMenuUiShopBehaviour::isLocked() const {
    return !_selector->HaveSelectedItem;
}

bool MainMenuUiShopBehaviour::ShowsUpgrades() const {
    return _slider->SortCategory() == ItemClass::UPGRADES;
}

// Returns the first button of that currency, or null when the list has none. The pointer refers
// into _PriceButtons, so it must not be kept across a change to that list.
const MainMenuUiShopPriceButton* MainMenuUiShopBehaviour::GetPriceButtonByCurrencyType(CurrencyType type) const {
    for (const MainMenuUiShopPriceButton& button : _PriceButtons) {
        if (button._curencyType == type) return &button;
    }
    return nullptr;
}

// A selected upgrade takes precedence over the offer. For an upgrade, SOFT gives the soft cost and
// every other type gives the hard cost, both for the current aircraft.
int MainMenuUiShopBehaviour::GetPriceByCurency(CurrencyType type) const {
    if (const Ref<UpgradeItem> upgrade = _selector->UpgradeItem) {
        return type == CurrencyType::SOFT ? upgrade->CurrentSoftCost(menu::CurrentShipId())
                                          : upgrade->CurrentHardCost(menu::CurrentShipId());
    }
    return LastCost(type);
}

int MainMenuUiShopBehaviour::LastCost(CurrencyType type) const {
    int amount = 0;
    for (const CurrencyCost& cost : _selector->Offer->GetCosts()) {
        // A later cost of the same type replaces an earlier one: SOFT 300 followed by SOFT 500
        // gives 500, not 800.
        if (cost.Type == type) amount = cost.Cost;
    }
    return amount;
}

// Compares the balance with the same price that OnAcceptBuy spends, so both have to go through
// GetPriceByCurency.
bool MainMenuUiShopBehaviour::CanPay(CurrencyType currency) const {
    if (!_curencyBehaviour) throw NullReferenceError("Currency behavior is null");
    return _curencyBehaviour->HaveMoneyForCost(currency, GetPriceByCurency(currency));
}

// Too little money leads to a message whose closing action points at the hard currency button.
// Otherwise an item is confirmed directly, while an upgrade is offered only if the manager can
// take one; if it cannot, the press does nothing.
void MainMenuUiShopBehaviour::BuyOnSoft() {
    const auto buy = [this] { OnAcceptBuyBySoft(); };
    if (!CanPay(CurrencyType::SOFT)) {
        menu::Tell(text::Translate("WARNING"), text::Translate("You have no soft money"),
                   [this] { HighlightPremiumButton(); });
    } else if (!ShowsUpgrades()) {
        Confirm(text::Translate("Buy this item?"), buy);
    } else if (UpgradeManager::Instance->UpgradeAvaliable()) {
        // The chance is read before asking, so that the question can tell the player the odds.
        const int chance = _selector->UpgradeItem->CurrentUpgradeChance(menu::CurrentShipId());
        Confirm(text::Translate("REALLY_UPGRADE", _selector->bbItem->GetDisplayName()) + "\n" +
                    text::Translate("IMPROVE_RATE", chance),
                buy);
    }
}

// Too little hard currency offers the way to the bank instead of a plain message. For upgrades,
// hard currency finishes one that is already running, so with none running the press does nothing.
void MainMenuUiShopBehaviour::BuyOnGold() {
    const auto buy = [this] { OnAcceptBuyByGold(); };
    if (!CanPay(CurrencyType::HARD)) {
        Confirm(text::Translate("You have no hard money"), [this] { OnAcceptGoingToBank(); });
    } else if (!ShowsUpgrades()) {
        Confirm(text::Translate("Buy this item?"), buy);
    } else if (const auto running = UpgradeManager::Instance->GetLastUpgrade()) {
        const int price = running->item->CurrentHardCost(running->shipId);
        Confirm(text::Translate("FINISH_UPGRADE", _selector->bbItem->GetDisplayName(), price), buy);
    }
}

void MainMenuUiShopBehaviour::OnAcceptBuyBySoft() {
    OnAcceptBuy(CurrencyType::SOFT);
}

void MainMenuUiShopBehaviour::OnAcceptBuyByGold() {
    OnAcceptBuy(CurrencyType::HARD);
}

void MainMenuUiShopBehaviour::OnAcceptBuy(CurrencyType currency) {
    // The balance is checked a second time because the player answers the dialog later than the
    // first check, and the money may have changed by then.
    if (!CanPay(currency)) throw Error("Unknown error, like a cheats");
    // Spending comes before any grant. The price is also read here, before starting or completing
    // an upgrade can change what the upgrade costs.
    _curencyBehaviour->SpendCurrency(currency, GetPriceByCurency(currency));

    const Ref<KS_Item> item = _selector->bbItem;
    // On the upgrades page the currency selects the action: hard completes the upgrade at once,
    // soft starts it. Neither branch goes through OnBuyCompleted, so no unlock banner or photo
    // mode follows from here.
    if (ShowsUpgrades() && currency == CurrencyType::HARD) {
        _selector->UpgradeItem->CompleteUpgrade(menu::CurrentShipId());
    } else if (ShowsUpgrades() && currency == CurrencyType::SOFT) {
        UpgradeItem& upgrade = *_selector->UpgradeItem;
        upgrade.StartUpgrade(menu::CurrentShipId());
        // The level is read after StartUpgrade and appended to the name without a separator, so a
        // name "Armor" at level 3 is reported as "Armor3".
        ReportPurchase("ItemPurchase", *item,
                       upgrade.UpgradeName() + std::to_string(upgrade.CurrentUpgradeLevel(menu::CurrentShipId())));
    } else {
        // Paint is owned per aircraft, so it is stored under an id made from the aircraft and the
        // paint. This precedes OnBuyCompleted, which unlocks the selection for every kind of item.
        if (item->IsPaint()) _playerInventory->AddPlayerItem(menu::PaintId(menu::CurrentShipId(), *item), 1, true);
        OnBuyCompleted();
    }
}

void MainMenuUiShopBehaviour::OnAcceptGoingToBank() {
    // Reached from a dialog, possibly long after OnCreate, so a menu without the state object
    // fails with a clear message.
    if (!_uiState) throw NullReferenceError("No ui state for bank");
    _uiState->Open(UserInterfaceState::PremiumMenu);
}

void MainMenuUiShopBehaviour::HighlightPremiumButton() {
    if (const MainMenuUiShopPriceButton* button = GetPriceButtonByCurrencyType(CurrencyType::HARD))
        button->Hightlight();
}

void MainMenuUiShopBehaviour::OnBuyCompleted() {
    // Taken before the unlock, so the celebration gets the item that was bought even if unlocking
    // alters the selection.
    const Ref<KS_Item> item = _selector->bbItem;
    _selector->UnlockSelectItem();
    Celebrate(item);
}

// Unlike OnBuyCompleted this must not grant anything; it only refreshes the selector's items
// before the shared celebration.
void MainMenuUiShopBehaviour::OnOfferTaken(Ref<KS_Item> item) {
    _selector->UpdateItems();
    Celebrate(item);
}

// Shared end of a purchase and of a taken offer. An aircraft also goes through the one-time
// report, and only aircraft and paints open photo mode, which comes last, after the banner and the
// report.
void MainMenuUiShopBehaviour::Celebrate(Ref<KS_Item> item) {
    const bool isAircraft = item->_itemClass == ItemClass::SHIP;
    PlayBuyCompletedSound();
    if (isAircraft) ReportFirstAircraft();
    ShowBanner(item, "UNLOCKED");
    ReportPurchase("ItemPurchase", *item, item->Object().Name());
    if (isAircraft || item->IsPaint()) MainMenuUiBehaviour::Instance->OpenPhotoMode();
}

// The term is a localization key, such as "UNLOCKED" or "IMPROVED". The object is activated before
// the effect starts, and without an effect the banner is skipped while the caller carries on.
void MainMenuUiShopBehaviour::ShowBanner(Ref<KS_Item> item, const char* term) {
    if (!_buyEffect) return;
    _buyEffect->Object().SetActive(true);
    _buyEffect->StartEffect(item, term);
}

void MainMenuUiShopBehaviour::PlayBuyCompletedSound() {
    PlayAtCamera(_buyCompletedSound);
}

void MainMenuUiShopBehaviour::ShowCompletedUpgrade(Ref<KS_Item> item) {
    PlayAtCamera(completedUpgradeSound);
    ShowBanner(item, "IMPROVED");
}

// Shows the common failure icon in place of the item's own picture, which is why it does not use
// ShowBanner and ignores its argument.
void MainMenuUiShopBehaviour::ShowFailedUpgrade(Ref<KS_Item> /*item*/) {
    PlayAtCamera(failedUpgradeSound);
    if (!_buyEffect) return;
    _buyEffect->Object().SetActive(true);
    _buyEffect->StartEffect(failedUpgradeIcon, "IMPROVE_FAILED");
}

// A lighter variant of Celebrate: it hides the small deal panel and shows the banner, but sends no
// report and does not open photo mode.
void MainMenuUiShopBehaviour::ShowCompletedBuy(Ref<KS_Item> item) {
    shipSpecialMini->Object().SetActive(false);
    PlayBuyCompletedSound();
    ShowBanner(item, "UNLOCKED");
}

}  // namespace vantorra
