/*
 * Keeps what is known about one selected item. SelectItem stores the scene object, and Refresh
 * derives the public fields from it and the inventory, so they are as old as the last Refresh.
 * After a change to the inventory UpdateItems has to run to bring them and the list up to date.
 */
#include "menu/slider/item_selector.h"

#include "menu/hangar/characteristics_panel.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/scroll_view.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_modification.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiItemSelector);

void MainMenuUiItemSelector::Describe(Type<MainMenuUiItemSelector>& type) {
    DESCRIBE_OPERATIONS(OnItemSelected);
    DESCRIBE_PROPERTIES(HaveSelectedItem, CanNotBuySelectedItem);
}

void MainMenuUiItemSelector::OnCreate() {
    _inventory = Find<KestranePlayerInventory>();
    _scrollViewBehaviour = Get<MainMenuUiScrollViewBehaviour>();
}

std::string MainMenuUiItemSelector::GetItemId(Ref<SceneObject> item) {
    return item->Get<KS_Item>()->GetDBidx();
}

void MainMenuUiItemSelector::SelectItem(Ref<SceneObject> item) {
    _selectedItem = item;
    Refresh();
}

void MainMenuUiItemSelector::Refresh() {
    const std::string id = GetItemId(_selectedItem);
    HaveSelectedItem = _inventory->HaveItem(id);
    CanNotBuySelectedItem = _inventory->CanNotBuy(id);
    bbItem = _selectedItem->Get<KS_Item>();
    Offer = _selectedItem->Get<CurrencyOffer>();
    UpgradeItem = _selectedItem->Get<vantorra::UpgradeItem>();
    // Only an upgrade changes the characteristics panel; for other items it keeps its last
    // modification.
    if (UpgradeItem)
        MainMenuUiAircraftCharacteristics::Instance->SetModification(_selectedItem->Get<UpgradeModification>());
}

void MainMenuUiItemSelector::UnlockSelectItem() {
    if (!_selectedItem) throw NullReferenceError("No selected item for unlock");
    // A paint is not granted here, yet the list and the fields are still renewed below.
    if (_inventory && !bbItem->IsPaint()) _inventory->AddPlayerItem(bbItem->GetDBidx(), 1, true);
    UpdateItems();
}

void MainMenuUiItemSelector::UpdateItems() {
    // The rebuild can select another item through SelectItem, so the refresh comes after it.
    // Refresh needs a selected item, whose id it reads first.
    if (_scrollViewBehaviour) _scrollViewBehaviour->GenerateScrollView();
    Refresh();
}

void MainMenuUiItemSelector::OnItemSelected() {
    MainMenuUiAircraftSliderMenu::Instance->SelectFromUsingCategory();
}

}  // namespace vantorra
