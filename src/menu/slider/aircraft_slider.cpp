/*
 * Decides which category the hangar slider shows and which of its cards is marked. A change of
 * category goes through SetSortCategory, which stores it and rebuilds the cards;
 * SelectFromUsingCategory then marks the card of the equipped item without calling the card's
 * OnSelected. A selection that arrives through OnScrollViewChangeItem does call it. OnCreate finds
 * the inventory, nations and loadout before OnStart builds the first list.
 */
#include "menu/slider/aircraft_slider.h"

#include "menu/menu_support.h"
#include "menu/messages/message_box.h"
#include "menu/meta/challenges_window.h"
#include "menu/slider/item_selector.h"
#include "menu/slider/slider_item.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

constexpr float kHangarDelaySeconds = 0.2F;

}  // namespace

void CategoryGlow::Describe(Type<CategoryGlow>& type) {
    DESCRIBE_FIELDS(category, glow);
}

REGISTER_COMPONENT(MainMenuUiAircraftSliderMenu);

void MainMenuUiAircraftSliderMenu::Describe(Type<MainMenuUiAircraftSliderMenu>& type) {
    type.Base<MainMenuUiScrollViewBehaviour>();
    // It equips an aircraft as it starts, for which the hangar must be ready.
    type.Order(30);
    DESCRIBE_FIELDS(categorys, camoText, decalsText, leftSlide, rightSlide, hangarSlotPrices);
    DESCRIBE_OPERATIONS(SortCategoryToShips, SortCategoryToCannons, SortCategoryToMissiles, SortCatogoryToColor,
                        SortCategoryUpgrades, SortCategoryDecals, SortCategoryToHangar);
    DESCRIBE_PROPERTIES(SortCategory);
}

void MainMenuUiAircraftSliderMenu::OnCreate() {
    Instance = this;
    // The derived class has an Instance of its own that hides this one, so both are set; code that
    // knows only the list type uses the base's.
    MainMenuUiScrollViewBehaviour::Instance = this;
    // This puts the template in place, without which no card can be copied.
    MainMenuUiScrollViewBehaviour::OnCreate();
    _playerInventory = Find<KestranePlayerInventory>();
    _nationBehaviour = Find<KS_NationBehaviour>();
    _lodoutData = Find<KS_LodoutData>();
    _itemSelector = Get<MainMenuUiItemSelector>();
}

void MainMenuUiAircraftSliderMenu::OnStart() {
    // Selecting a slot saves the equipment, which would overwrite what the last run left before it has been read.
    if (KS_Customizer::instance) KS_Customizer::instance->LoadLastEquipOnce();
    // Nothing has normally chosen a category yet, so this lists the one whose value is zero. That
    // list stays on show if the switch to the hangar below is refused.
    GenerateScrollView();
    SelectMarkUsedItem();
    SortCategoryToHangar();
    SelectFromUsingCategory();
    SortCategoryToHangarByTime();
}

void MainMenuUiAircraftSliderMenu::OnFrame() {
    const bool toShips = input::KeyPressed(input::Key::Y);
    if (!toShips && !input::KeyPressed(input::Key::U)) return;
    // An open question is about the item that is selected now.
    if (Find<MainMenuUiMessageBoxWindow>()) return;
    // Y wins when both keys go down in the same frame.
    SetSortCategory(toShips ? ItemClass::SHIP : ItemClass::SECONDARYWEAPON);
    SelectFromUsingCategory();
}

void MainMenuUiAircraftSliderMenu::SetSortCategory(ItemClass category) {
    MainMenuUIChallenges::CloseIfOpen();
    // Must be stored before the rebuild, which reads it to choose between hangar slots and
    // catalogue items.
    _sortCategory = category;
    const bool slides = category != ItemClass::HANGAR && category != ItemClass::UPGRADES;
    leftSlide->SetActive(slides);
    rightSlide->SetActive(slides);
    // Reset before the rebuild, because that may focus the view on the card of the current item.
    _scrollView->Get<ui::ScrollView>()->SetHorizontalPosition(0);
    GenerateScrollView();
}

void MainMenuUiAircraftSliderMenu::SortCategoryToShips() {
    SetSortCategory(ItemClass::SHIP);
}

void MainMenuUiAircraftSliderMenu::SortCategoryToCannons() {
    SetSortCategory(ItemClass::PRIMARYWEAPON);
}

void MainMenuUiAircraftSliderMenu::SortCategoryToMissiles() {
    SetSortCategory(ItemClass::SECONDARYWEAPON);
}

void MainMenuUiAircraftSliderMenu::SortCatogoryToColor() {
    SetSortCategory(ItemClass::COLOR);
}

void MainMenuUiAircraftSliderMenu::SortCategoryUpgrades() {
    SetSortCategory(ItemClass::UPGRADES);
}

void MainMenuUiAircraftSliderMenu::SortCategoryDecals() {
    SetSortCategory(ItemClass::DECALS);
}

void MainMenuUiAircraftSliderMenu::SortCategoryToHangar() {
    // A refusal leaves the category and the cards as they are, so a SelectFromUsingCategory that
    // follows marks the old category.
    if (MainMenuUiAircraftSliderItem::UpgradeInProgress && UpgradeManager::Instance->GetLastUpgrade()) return;
    SetSortCategory(ItemClass::HANGAR);
}

void MainMenuUiAircraftSliderMenu::SortCategoryToHangarByTime() {
    StartRoutine(ShowHangarSoon());
}

Routine MainMenuUiAircraftSliderMenu::ShowHangarSoon() {
    co_await Seconds(kHangarDelaySeconds);
    // Repeats what OnStart did at once, 0.2 seconds later; the running upgrade is checked afresh
    // at that moment.
    SortCategoryToHangar();
    SelectFromUsingCategory();
}

void MainMenuUiAircraftSliderMenu::SelectFromUsingCategory() {
    for (const CategoryGlow& button : categorys) {
        button.glow->SetActive(button.category == _sortCategory);
    }
    const Ref<KS_Item> equipped = menu::EquippedItem(_sortCategory);
    const Ref<MainMenuUiScrollViewItem> entry = equipped ? GetScrollViewWithItem(equipped) : nullptr;
    // The buttons are already updated here. With nothing equipped, or no card for it, the previous
    // selection stays.
    if (!entry) return;

    // Written directly and not through SetSelectedWeaponShopScrollItem, so the item is not
    // selected a second time. While repeats are skipped, a later call with this same entry does
    // nothing.
    _selectedWeaponShopScrollItem = entry;
    if (_itemSelector) _itemSelector->SelectItem(equipped->Object());
    DeselectScrollViewItems(entry);
    entry->SetIsSelected(true);
}

Ref<MainMenuUiScrollViewItem> MainMenuUiAircraftSliderMenu::GetScrollViewWithItem(Ref<KS_Item> item) const {
    for (const auto& entry : _scrollViewItems) {
        // Callers rule out a null item first, since it would match a card that holds no item.
        if (entry->Get<MainMenuUiAircraftSliderItem>()->Ship() == item) return entry;
    }
    return {};
}

void MainMenuUiAircraftSliderMenu::OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry) {
    MainMenuUiScrollViewBehaviour::OnScrollViewChangeItem(entry);
    const auto card = entry->Get<MainMenuUiAircraftSliderItem>();
    card->OnSelected();
    // An empty hangar slot has no item, so the selector keeps the one it had.
    if (_itemSelector && card->Ship()) _itemSelector->SelectItem(card->Ship()->Object());
}

}  // namespace vantorra
