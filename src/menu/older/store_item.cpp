/*
 * Shows one KS_Item as a marketplace row and passes its selection on to LoadOutMarketplace.
 * LoadItemReference fills the labels and the owned mark from the item and the player's purchases,
 * and SelectMe handles the marker.
 */
#include "menu/older/store_item.h"

#include "menu/older/marketplace.h"
#include "menu/older/widgets.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"

namespace vantorra {

REGISTER_COMPONENT(UIStoreItem);

void UIStoreItem::Describe(Type<UIStoreItem>& type) {
    DESCRIBE_FIELDS(SelectorRect, BuyedStatus, ItemReference, Item_NamwLabel, Item_CostLabel);
    DESCRIBE_OPERATIONS(SelectMe);
}

void UIStoreItem::LoadItemReference(Ref<KS_Item> item) {
    ItemReference = item;
    SetItemName(item->GetItemName());
    SetItemCost(item->GetItemPrice());
    SetBuyedStatus(KS_PlayerInfo::instance->FindBuyedItem(item->GetDBidx()) >= 1);
}

void UIStoreItem::SetItemName(std::string name) {
    Item_NamwLabel->SetText(std::move(name));
}
void UIStoreItem::SetItemCost(int cost) {
    older::ShowNumber(Item_CostLabel, cost);
}
Ref<KS_Item> UIStoreItem::GetItemReference() const {
    return ItemReference;
}

void UIStoreItem::SetBuyedStatus(bool status) {
    _buyedStatus = status;
    BuyedStatus->SetActive(status);
}

// Selecting clears the other rows before this one is registered, and the marker is set last, so
// this row ends up marked even if DeselectAll reached it. Deselecting only removes the marker.
void UIStoreItem::SelectMe(std::string status) {
    const bool isSelected = strings::ParseBool(status);
    if (isSelected) {
        LoadOutMarketplace::instance->DeselectAll();
        LoadOutMarketplace::instance->SetSelected(Object());
    }
    SelectorRect->SetActive(isSelected);
}

}  // namespace vantorra
