/*
 * Fills the window of an aircraft pack and the card of each aircraft in it. When the window is
 * enabled it reads the current deal from ShipPackManager, instantiates the slot template once per
 * entry and hands that entry to the card on the new slot. The init flag is shared by all later
 * enables, so reopening the window adds no second set of cards.
 */
#include "menu/shop/pack_window.h"

#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"
#include "profile/offers/ship_pack.h"
#include "profile/offers/special_deal.h"

namespace vantorra {

REGISTER_COMPONENT(UIItemPack);

void UIItemPack::Describe(Type<UIItemPack>& type) {
    DESCRIBE_FIELDS(HeliName, HeliIcon, RubyCount, CreditsCount, Level, Price);
}

void UIItemPack::Show(const ShipSpecialDeal& deal) {
    HeliName->SetText(deal.item->GetDisplayName());
    HeliIcon->sprite = deal.item->GetIcon();
    RubyCount->SetText(std::to_string(deal.hardCount));
    CreditsCount->SetText(std::to_string(deal.softCount));
    Level->SetText(std::to_string(deal.RequiredLevel()));
    Price->SetText(deal.PriceText());
}

REGISTER_COMPONENT(UiPackWindow);

void UiPackWindow::Describe(Type<UiPackWindow>& type) {
    DESCRIBE_FIELDS(SlotTemplate, Container, OldPrice, NewPrice, Discount);
}

void UiPackWindow::OnEnable() {
    // With no pack available the flag stays false, so a later enable tries again. The deal is
    // dereferenced only past this check.
    if (init || !ShipPackManager::Instance->IsAvailable()) return;
    const ShipPackDeal& pack = *ShipPackManager::Instance->currentDeal;
    for (const ShipSpecialDeal& deal : pack.deals) {
        const Ref<SceneObject> slot = Instantiate(SlotTemplate, Container);
        if (const auto card = slot->Get<UIItemPack>()) card->Show(deal);
        slot->SetActive(true);
    }
    OldPrice->SetText(pack.price);
    NewPrice->SetText(pack.priceDiscount);
    Discount->SetText(pack.Discount);
    init = true;
}

}  // namespace vantorra
