/*
 * Draws one card of the hangar's slider and acts when it is chosen. SetShip stores the item and
 * OnShipLoaded puts its name, icon and premium mark on the card, while the two hangar slot setters
 * switch on an overlay instead. On cards that have a slider part, OnFrame then keeps the new-item
 * mark and the running upgrade up to date. Select clears the new-item mark and hands the card to
 * the slider menu; OnSelected equips the item or deals with the slot. Currency, inventory,
 * upgrades and rewards are reached through shared instances.
 */
#include "menu/slider/slider_item.h"

#include "menu/menu_support.h"
#include "menu/rewards/reward_screen.h"
#include "menu/screens/main_panel.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/widgets/alpha_tweens.h"
#include "platform/base/strings.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/economy/reward_item.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

constexpr float kCamouflageShrink = 1.8F;
constexpr float kDecalTurn = 315;
constexpr float kStripeRepeats = 3;

std::string LevelLabel(int level) {
    return text::Translate("helicopter_selector/upgradelevel", level);
}

// The slider is rebuilt last, after the slot has been added and the cached index dropped, so that
// it works from the changed inventory. A price below 1 buys nothing.
void BuyHangarSlot(int price) {
    if (price < 1) return;
    CurrencyBehaviour::Instance->SpendCurrency(CurrencyType::HARD, price);
    PlayerInventory::Instance->AddHangarSlot();
    MainMenuUiShopBehaviour::Instance->PlayBuyCompletedSound();
    MainMenuUiMainPanelBehaviour::Instance->DropCachedItemDBidx();
    MainMenuUiScrollViewBehaviour::Instance->GenerateScrollView();
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiAircraftSliderItem);

void MainMenuUiAircraftSliderItem::Describe(Type<MainMenuUiAircraftSliderItem>& type) {
    type.Base<MainMenuUiScrollViewItem>();
    DESCRIBE_FIELDS(panel, NationImage, TierImage, Frame, Level, upgradeInProgress, newItem, premium, emptySlot,
                    unlockSlot, canUpgrade);
    DESCRIBE_OPERATIONS(Select);
}

void MainMenuUiAircraftSliderItem::SetShip(Ref<KS_Item> item) {
    _ship = item;
    OnShipLoaded();
}

// A null nation and NationType::NONE both hide the flag and leave its sprite as it was.
void MainMenuUiAircraftSliderItem::SetNation(const Nation* nation) {
    const bool hasFlag = nation != nullptr && nation->NationType != NationType::NONE;
    NationImage->Object().SetActive(hasFlag);
    if (hasFlag) NationImage->sprite = nation->NationIco;
}

std::string MainMenuUiAircraftSliderItem::GetName() const {
    return _ship->GetDisplayName();
}

std::string MainMenuUiAircraftSliderItem::GetItemName() const {
    return _ship->GetItemName();
}

ui::Sprite MainMenuUiAircraftSliderItem::GetIco() const {
    return _ship->GetIcon();
}

void MainMenuUiAircraftSliderItem::OnShipLoaded() {
    if (!_ship) return;
    const std::string name = GetName();
    // The paint that stands for no paint has no display name, so it is known by its item name and
    // labelled with the translated "NONE".
    const bool isBare = _ship->IsPaint() && name.empty() && GetItemName() == "Default";
    _text->SetText(isBare ? text::Translate("NONE") : name);
    premium->SetActive(_ship->Offer()->AccessType == AccessTypeEnum::IAP);

    _icon->sprite = GetIco();
    SceneObject& picture = _icon->Object();
    // Paints carry no flag. SetNation does not check for paints, so calling it afterwards with a
    // real nation shows the flag again.
    if (_ship->IsPaint()) NationImage->Object().SetActive(false);
    // A picture at scale 1 ends up at about 0.56.
    if (_ship->_itemClass == ItemClass::COLOR) picture.SetLocalScale(picture.LocalScale() / kCamouflageShrink);
    if (_ship->_itemClass == ItemClass::DECALS) {
        picture.SetLocalEuler({0, 0, kDecalTurn});
        picture.SetLocalScale(math::kOne);
    }
}

void MainMenuUiAircraftSliderItem::SetAsEmptyHangarSlot() {
    emptySlot->SetActive(true);
}

void MainMenuUiAircraftSliderItem::SetAsUnlockableHangarSlot(int unlockPrice) {
    unlockSlot->SetActive(true);
    // The label is also where the price is kept: OfferSlot parses it back, so it must stay a bare
    // number.
    unlockSlot->FindDescendant("Cost")->Get<ui::Text>()->SetText(std::to_string(unlockPrice));
}

// The name of the item's scene object is the key under which the inventory counts upgrades.
// IsUpgradeRunning compares the same name.
int MainMenuUiAircraftSliderItem::UpgradeLevel() const {
    return PlayerInventory::Instance->GetCountUpgrades(menu::CurrentShipId(), _ship->Object().Name());
}

// The label is one below UpgradeLevel. Below the maximum, a level of 3 shows the label for 2, or
// those for 2 and 3 joined by ">" while the card is selected.
void MainMenuUiAircraftSliderItem::ShowUpgradeLevel() {
    const int level = UpgradeLevel();
    if (level >= UpgradeManager::MaxUpgradeCount) {
        Level->SetText(text::Translate("MAX"));
    } else {
        Level->SetText(IsSelected() ? LevelLabel(level - 1) + ">" + LevelLabel(level) : LevelLabel(level - 1));
    }
}

// Only the cards of the upgrades have anything to do here, and only those have asked for their slider part.
void MainMenuUiAircraftSliderItem::OnFrame() {
    if (!sliderItem) return;
    // The panel of a card that has scrolled out of view is switched off, and the rest of the
    // frame's work is skipped for it.
    panel->SetActive(IsOnScreen());
    if (!panel->IsActiveSelf()) return;
    // Asked again on every visible frame until the item turns out to be new; after that the mark
    // stays until Select clears it.
    if (!isNewItem) CheckNewItem();

    UpgradeInProgressState = IsUpgradeRunning();
    UpgradeInProgress = UpgradeInProgressState;
    upgradeInProgress->Object().SetActive(UpgradeInProgressState);
    Level->Object().SetActive(!UpgradeInProgressState);
    // Moving the uv origin by the frame's time makes the stripes slide by one repeat a second.
    if (UpgradeInProgressState) upgradeInProgress->uv = {upgradeInProgress->uv.x + time::Delta(), 0, kStripeRepeats, 1};
}

// Looks at the horizontal extent alone, and touching an edge counts as visible. A card at x = -200
// is hidden when 150 wide, as it ends at -50, but shown when 200 wide, as it ends at 0.
bool MainMenuUiAircraftSliderItem::IsOnScreen() const {
    const Rect rect = Get<ui::Box>()->ScreenRect();
    return rect.Max().x >= 0 && rect.x <= static_cast<float>(Screen::Width());
}

// The last upgrade has to match both the current aircraft and this card's upgrade, since the same
// upgrade can belong to another aircraft.
bool MainMenuUiAircraftSliderItem::IsUpgradeRunning() const {
    const auto running = UpgradeManager::Instance->GetLastUpgrade();
    return running && KS_LodoutData::instance->ShipItem && running->shipId == menu::CurrentShipId() &&
           running->item->UpgradeName() == _ship->Object().Name();
}

// Without an item or a reward screen the mark is left as it is.
void MainMenuUiAircraftSliderItem::CheckNewItem() {
    const auto rewards = MainMenuUiRewardCalculatorBehaviour::Instance;
    if (_ship && rewards) SetIsNewItem(rewards->newItems.Contains(_ship));
}

void MainMenuUiAircraftSliderItem::SetIsNewItem(bool isNew) {
    isNewItem = isNew;
    newItem->Reset();
    newItem->Object().SetActive(isNew);
    UpdateImages();
}

void MainMenuUiAircraftSliderItem::Select() {
    if (isNewItem) {
        // The item has to leave the shared list too, or CheckNewItem would find it there on the
        // next frame and mark the card again.
        MainMenuUiRewardCalculatorBehaviour::Instance->newItems.Remove(_ship);
        SetIsNewItem(false);
    }
    MainMenuUiAircraftSliderMenu::Instance->SelectScrollViewitem(this, _ship);
}

// The slot for sale is tested first, because such a card may hold no item either and would then be
// taken for an empty slot. An empty slot leads to the aircraft list. The last branch needs an item
// on the card.
void MainMenuUiAircraftSliderItem::OnSelected() {
    if (virtualSlotItem && unlockSlot->IsActiveSelf()) {
        OfferSlot();
    } else if (virtualSlotItem && !_ship) {
        MainMenuUiMainPanelBehaviour::Press(*MainMenuUiMainPanelBehaviour::Instance->shipsButton);
    } else {
        if (!KS_Customizer::instance) throw NullReferenceError("No customizer");
        KS_Customizer::instance->UseItemByDBX(_ship->GetDBidx(), "", true, false, true);
    }
}

void MainMenuUiAircraftSliderItem::OfferSlot() {
    const int price = strings::ParseInt(unlockSlot->FindDescendant("Cost")->Get<ui::Text>()->GetText());
    if (CurrencyBehaviour::Instance->HaveMoneyForCost(CurrencyType::HARD, price)) {
        // The price is captured by value and the card is not captured at all, so the purchase uses
        // the price that was offered and does not depend on the card still existing.
        menu::Ask(text::Translate("WARNING"), text::Translate("Buy this item?"), [price] { BuyHangarSlot(price); });
    } else {
        menu::Ask(text::Translate("WARNING"), text::Translate("You have no hard money"),
                  [] { MainMenuUiShopBehaviour::Instance->OnAcceptGoingToBank(); });
    }
}

}  // namespace vantorra
