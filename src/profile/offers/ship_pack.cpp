/*
 * Offers a pack of aircraft from the menu and hands it over when it is bought. OnStart picks the
 * first pack and shows its button after a delay, while OnFrame hides the button once IsAvailable
 * says no. InitDeal fills the pack's deals from ShipSpecialManager on first use, and Take grants
 * the missing aircraft with the currency of their deals.
 */
#include "profile/offers/ship_pack.h"

#include "menu/meta/challenges_window.h"
#include "menu/shop/shop.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/scroll_view.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

constexpr float kButtonDelaySeconds = 3;
// Whoever has one of these aircraft of a pack has outgrown it.
constexpr int kDecisiveItems[] = {2, 3};

// The best aircraft that the player's level allows, or else the first.
Ref<KS_Item> AircraftToShow(const List<ShipSpecialDeal>& deals) {
    const ShipSpecialDeal* best = nullptr;
    for (const ShipSpecialDeal& deal : deals) {
        if (deal.RequiredLevel() > KS_PlayerInfo::instance->GetLevel()) continue;
        // With required levels 3, 6 and 9, a player at level 7 gets the second and a player at
        // level 2 falls back to the first. The list must not be empty.
        if (best == nullptr || deal.RequiredLevel() > best->RequiredLevel()) best = &deal;
    }
    return best != nullptr ? best->item : deals.front().item;
}

}  // namespace

void ShipPackDeal::Describe(Type<ShipPackDeal>& type) {
    DESCRIBE_FIELDS(items, descriptionTerm, price, priceDiscount, Discount);
}

REGISTER_COMPONENT(ShipPackManager);

void ShipPackManager::Describe(Type<ShipPackManager>& type) {
    DESCRIBE_FIELDS(enable, window, button, packs);
    DESCRIBE_OPERATIONS(ShowWindow, CloseWindow, BuyButton);
}

void ShipPackManager::OnCreate() {
    Instance = this;
    currencyBehaviour = Find<CurrencyBehaviour>();
    scrollViewBehaviour = Find<MainMenuUiAircraftSliderMenu>();
}

void ShipPackManager::OnStart() {
    // Points into packs, so that list must not grow or shrink while the pack is on offer.
    if (!packs.empty()) currentDeal = &packs.front();
    StartRoutine(ShowButtonSoon());
}

// Buying one of its aircraft singly can end the offer, and the store must not sell a pack that grants nothing.
void ShipPackManager::OnFrame() {
    if (button->IsActiveSelf() && !IsAvailable()) button->SetActive(false);
}

Routine ShipPackManager::ShowButtonSoon() {
    co_await Seconds(kButtonDelaySeconds);
    button->SetActive(IsAvailable() && KS_PlayerInfo::instance->GetLevel() > 1);
}

void ShipPackManager::InitDeal() {
    // The flag keeps repeated calls, such as those from OnFrame, from adding the same deals again.
    if (init || currentDeal == nullptr) return;
    for (const Ref<KS_Item>& item : currentDeal->items) {
        if (const ShipSpecialDeal* deal = ShipSpecialManager::Instance->FindDeal(item)) {
            currentDeal->deals.Add(*deal);
        } else {
            // The item is left out of deals, which can therefore be shorter than items and have
            // different indices.
            log::Error("No special deal for item " + item->_displayName);
        }
    }
    init = true;
}

bool ShipPackManager::IsAvailable() {
    if (!enable || currentDeal == nullptr) return false;
    InitDeal();
    const List<Ref<KS_Item>>& items = currentDeal->items;
    return std::none_of(std::begin(kDecisiveItems), std::end(kDecisiveItems), [&items](int index) {
        // The index check lets shorter packs through. Owning items[0] keeps the offer open, owning
        // items[2] ends it.
        return items.HasIndex(index) && PlayerInventory::Instance->HaveItem(items[index]->GetDBidx());
    });
}

void ShipPackManager::ShowWindow() {
    InitDeal();
    MainMenuUIChallenges::CloseIfOpen();
    window->SetActive(true);
}

void ShipPackManager::BuyButton(bool buy) {
    MainMenuUIChallenges::CloseIfOpen();
    CloseWindow();
    // currentDeal is cleared before the pack is handed over, so a second press finds nothing to
    // take. The pack itself stays in packs, which keeps the reference valid.
    if (buy && IsAvailable()) Take(*std::exchange(currentDeal, nullptr));
}

void ShipPackManager::Take(const ShipPackDeal& pack) {
    // Works on a copy because pack.deals is still needed below to choose the aircraft to show.
    // Currency comes only with missing aircraft: if one of four is owned, three are granted with
    // three sums.
    List<ShipSpecialDeal> missing = pack.deals;
    missing.RemoveIf([](const auto& deal) { return PlayerInventory::Instance->HaveItem(deal.item->GetDBidx()); });
    for (const ShipSpecialDeal& deal : missing) {
        currencyBehaviour->AddCurrency(CurrencyType::SOFT, deal.softCount);
        currencyBehaviour->AddCurrency(CurrencyType::HARD, deal.hardCount);
        // Comparing addresses makes the last argument true for the final aircraft only, which
        // works because the loop goes by reference.
        PlayerInventory::Instance->AddPlayerItem(deal.item->GetDBidx(), 1, &deal == &missing.back());
    }

    button->SetActive(false);
    MainMenuUiShopBehaviour::Instance->shipSpecialMini->Object().SetActive(false);
    // AircraftToShow takes the front of the list when no level fits, so an empty list has to stop
    // here.
    if (pack.deals.empty()) return;
    const Ref<KS_Item> shown = AircraftToShow(pack.deals);
    scrollViewBehaviour->currentItem = shown;
    MainMenuUiShopBehaviour::Instance->OnOfferTaken(shown);
}

}  // namespace vantorra
