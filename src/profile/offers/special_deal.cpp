/*
 * Offers single items with a sum of currency, one deal at a time. UpdateCurrentDeal chooses the
 * deal, ShowWindow presents it, and BuyInStore asks the store for payment and passes a completed
 * sale to BuyButton, which leads to Take. Take grants the item and the currency and then shows the
 * item in the slider. currentDeal points into deals, so that list must stay unchanged while a deal
 * is on offer or a purchase is pending.
 */
#include "profile/offers/special_deal.h"

#include "menu/menu_support.h"
#include "menu/meta/challenges_window.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/scroll_view.h"
#include "menu/widgets/scroll_helpers.h"
#include "platform/device/store_front.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

// The share of the scroll range by which a centred entry is shifted.
constexpr float kFocusOffset = 0.012F;
constexpr float kFocusOffsetPerEntry = 0.001F;

List<Ref<KS_Item>> AllAircraft() {
    // Filters a copy, as the catalogue's own cached list must keep its other items.
    List<Ref<KS_Item>> aircraft = KS_LodoutData::instance->Definitions();
    aircraft.RemoveIf([](Ref<KS_Item> item) { return item->_itemClass != ItemClass::SHIP; });
    return aircraft;
}

// Paint is owned once every aircraft that can wear it has it.
bool IsOwned(Ref<KS_Item> item) {
    const PlayerInventory& inventory = *PlayerInventory::Instance;
    if (inventory.HaveItem(item->GetDBidx())) return true;
    if (!item->IsPaint()) return false;
    for (const Ref<KS_Item>& aircraft : AllAircraft()) {
        // A decal fits every aircraft, a camouflage only those that list it. If two of three
        // aircraft list a camouflage, it is owned once both have it, whatever the third has.
        const bool canWear = item->_itemClass == ItemClass::DECALS || aircraft->camos.Contains(item);
        if (canWear && inventory.GetCountItem(menu::PaintId(aircraft->GetDBidx(), *item)) <= 0) return false;
    }
    return true;
}

void Grant(const KS_Item& item) {
    if (!item.IsPaint()) {
        PlayerInventory::Instance->AddPlayerItem(item.GetDBidx(), 1, true);
        return;
    }
    // Paint is recorded per aircraft, so one purchase adds an entry for each of them, after which
    // IsOwned finds none missing.
    for (const Ref<KS_Item>& aircraft : AllAircraft()) {
        PlayerInventory::Instance->AddPlayerItem(menu::PaintId(aircraft->GetDBidx(), item), 1, true);
    }
}

}  // namespace

void ShipSpecialDeal::Describe(Type<ShipSpecialDeal>& type) {
    DESCRIBE_FIELDS(item, softCount, hardCount, descriptionTerm, product);
}

Ref<CurrencyOffer> ShipSpecialDeal::ItemOffer() const {
    return item->Offer();
}

// The item of a deal must have an offer, because the result is dereferenced unchecked.
int ShipSpecialDeal::RequiredLevel() const {
    return ItemOffer()->RequiredLevel();
}

std::string ShipSpecialDeal::PriceText() const {
    return device::PriceText(product);
}

REGISTER_COMPONENT(ShipSpecialManager);

void ShipSpecialManager::Describe(Type<ShipSpecialManager>& type) {
    DESCRIBE_FIELDS(awakeStartShance, icon, shipName, softText, hardText, descriptionText, priceText, window, deals,
                    rectScroll);
    DESCRIBE_OPERATIONS(UpdateCurrentDeal, ShowWindow, CloseWindow, BuyButton, BuyCurrentShip, BuyInStore);
}

void ShipSpecialManager::OnCreate() {
    Instance = this;
    currencyBehaviour = Find<CurrencyBehaviour>();
    scrollViewBehaviour = Find<MainMenuUiAircraftSliderMenu>();
}

// The pointer leads into deals and is valid only while that list is unchanged; ShipPackManager
// copies the deal instead of keeping the pointer.
const ShipSpecialDeal* ShipSpecialManager::FindDeal(Ref<KS_Item> item) const {
    for (const ShipSpecialDeal& deal : deals) {
        if (deal.item == item) return &deal;
    }
    return nullptr;
}

void ShipSpecialManager::UpdateCurrentDeal() {
    // Stays null if no deal qualifies, which the window and the purchase methods take as nothing
    // to sell.
    currentDeal = nullptr;
    for (const ShipSpecialDeal& deal : deals) {
        if (deal.softCount <= 0 || deal.RequiredLevel() > KS_PlayerInfo::instance->GetLevel() || IsOwned(deal.item))
            continue;
        // The lowest required level wins, and the earlier deal wins a tie. At level 8, with
        // unowned items requiring 3, 6 and 9, the first is offered; once it is owned, the second
        // follows.
        if (currentDeal == nullptr || deal.RequiredLevel() < currentDeal->RequiredLevel()) currentDeal = &deal;
    }
}

void ShipSpecialManager::ShowWindow() {
    if (!menu::HasBeenInBattle() || currentDeal == nullptr) return;
    MainMenuUIChallenges::CloseIfOpen();
    window->SetActive(true);
    softText->SetText(std::to_string(currentDeal->softCount));
    hardText->SetText(std::to_string(currentDeal->hardCount));
    shipName->SetText(currentDeal->item->GetDisplayName());
    descriptionText->SetTerm(currentDeal->descriptionTerm);
    priceText->SetText(currentDeal->PriceText());
    icon->sprite = currentDeal->item->GetIcon();
}

void ShipSpecialManager::BuyInStore() {
    if (currentDeal == nullptr) return;
    // The shop may put another deal on offer before the store answers.
    device::Purchase(currentDeal->product, WhileAlive([this, deal = currentDeal](bool isSold) {
                         if (!isSold) return;
                         // BuyButton acts on currentDeal, so the deal that was paid for has to be
                         // put back before the call.
                         currentDeal = deal;
                         BuyButton(true);
                     }));
}

void ShipSpecialManager::BuyButton(bool buy) {
    MainMenuUIChallenges::CloseIfOpen();
    CloseWindow();
    if (currentDeal == nullptr) return;
    if (buy) {
        // Cleared before the handover, so that another call finds null and returns. The deal
        // itself stays in deals, and the reference remains valid.
        Take(*std::exchange(currentDeal, nullptr));
    } else {
        // Without a purchase the player is only taken to the item, and the deal stays on offer.
        ShowInSlider(currentDeal->item);
    }
}

void ShipSpecialManager::Take(const ShipSpecialDeal& deal) {
    // An item that came into the player's possession in the meantime brings neither a second grant
    // nor the currency.
    if (IsOwned(deal.item)) return;
    Grant(*deal.item);
    MainMenuUiShopBehaviour::Instance->shipSpecialMini->Object().SetActive(false);
    currencyBehaviour->AddCurrency(CurrencyType::SOFT, deal.softCount);
    currencyBehaviour->AddCurrency(CurrencyType::HARD, deal.hardCount);
    ShowInSlider(deal.item);
    MainMenuUiShopBehaviour::Instance->OnOfferTaken(deal.item);
}

// The rebuild selects the current item and scrolls to it.
void ShipSpecialManager::ShowInSlider(Ref<KS_Item> item) {
    // Has to be set before the two calls below, since the rebuild goes by it.
    scrollViewBehaviour->currentItem = item;
    MainMenuUiAircraftSliderMenu::Instance->SortCategoryToShips();
    MainMenuUiAircraftSliderMenu::Instance->SelectFromUsingCategory();
}

void ShipSpecialManager::FocusScrollRectOnElement(int index) {
    StartRoutine(FocusAtFrameEnd(index));
}

Routine ShipSpecialManager::FocusAtFrameEnd(int index) {
    // The index is checked against the child count only after this wait, because the entries may
    // change before the frame ends. There is no check for a negative index.
    co_await FrameEnd();
    const SceneObject& content = rectScroll->content->Object();
    const auto centring = rectScroll->Get<ScrollRectEnsureVisible>();
    if (!centring || index >= content.ChildCount()) co_return;
    // The shift grows with the position: entry 0 gets 0.012 and entry 5 gets 0.017.
    centring->CenterOnItemHorizontal(content.Child(index)->Get<ui::Box>(),
                                     static_cast<float>(index) * kFocusOffsetPerEntry + kFocusOffset);
}

REGISTER_COMPONENT(ShipSpecialMini);

void ShipSpecialMini::Describe(Type<ShipSpecialMini>& type) {
    DESCRIBE_FIELDS(icon, shipName, softText, hardText);
}

// Fills in the contents only and does not make the widget visible; the Take methods of both
// managers hide it after a purchase.
void ShipSpecialMini::Show(const ShipSpecialDeal& deal) {
    icon->sprite = deal.item->GetIcon();
    shipName->SetText(deal.item->GetDisplayName());
    softText->SetText(std::to_string(deal.softCount));
    hardText->SetText(std::to_string(deal.hardCount));
}

}  // namespace vantorra
