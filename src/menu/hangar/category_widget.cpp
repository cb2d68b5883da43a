/*
 * Keeps a category button in step with the profile by polling, so that nothing has to report a
 * change to it. A timer set to a tenth of a second runs Refresh, which fills a row of slot icons
 * for the hangar category and shows the equipped item for the others once the loadout exists.
 * Presses are forwarded to the item selector that was looked up at the start.
 */
#include "menu/hangar/category_widget.h"

#include "menu/menu_support.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/slider/item_selector.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiCustomizeCategoryWidget);

void MainMenuUiCustomizeCategoryWidget::Describe(Type<MainMenuUiCustomizeCategoryWidget>& type) {
    DESCRIBE_FIELDS(_itemCategory, _icon, hangarSlotUIElementPrefab, transformToAssignNewUIelements);
    DESCRIBE_OPERATIONS(OnItemSelected);
}

void MainMenuUiCustomizeCategoryWidget::OnStart() {
    _shopBehaviour = Find<MainMenuUiItemSelector>();
}

Ref<KS_Item> MainMenuUiCustomizeCategoryWidget::CurrentItem() const {
    return menu::EquippedItem(_itemCategory);
}

void MainMenuUiCustomizeCategoryWidget::OnItemSelected() {
    if (_shopBehaviour) _shopBehaviour->OnItemSelected();
}

void MainMenuUiCustomizeCategoryWidget::Refresh() {
    if (_itemCategory == ItemClass::HANGAR) {
        ShowHangarSlots();
    } else if (KS_LodoutData::instance) {
        ShowEquippedItem();
    }
}

void MainMenuUiCustomizeCategoryWidget::ShowHangarSlots() {
    const List<Ref<KS_Item>> aircraft = PlayerInventory::Instance->ShipsInHangar();
    // The icons are created up to the slot limit on the first refresh, and later ones reuse them.
    while (hangarSlotsUIElements.Count() < PlayerInventory::MAX_HANGER_SLOT_COUNT) {
        hangarSlotsUIElements.Add(Instantiate(hangarSlotUIElementPrefab, transformToAssignNewUIelements));
    }
    for (int index = 0; index < hangarSlotsUIElements.Count(); ++index) {
        SceneObject& icon = *hangarSlotsUIElements[index];
        // With two aircraft, icons 0 and 1 are shown and the rest are hidden. The check on the
        // next line then keeps the index inside the aircraft list.
        icon.SetActive(aircraft.HasIndex(index));
        if (icon.IsActiveSelf()) icon.Get<ui::Image>()->sprite = aircraft[index]->_icon;
    }
}

void MainMenuUiCustomizeCategoryWidget::ShowEquippedItem() {
    const Ref<KS_Item> item = CurrentItem();
    if (!item) return;
    _icon->sprite = item->GetIcon();
    if (!item->IsPaint()) return;

    const MainMenuUiAircraftSliderMenu& slider = *MainMenuUiAircraftSliderMenu::Instance;
    const Ref<ui::Text> caption = item->_itemClass == ItemClass::DECALS ? slider.decalsText : slider.camoText;
    // The item named "Default" stands for no paint and gets a caption saying so; any other paint
    // clears the caption.
    caption->SetText(item->_name == "Default" ? text::Translate("NONE") : "");
}

}  // namespace vantorra
