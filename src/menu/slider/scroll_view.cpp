/*
 * Provides the menu lists and their entries. A list copies an inactive template for each entry; a
 * selection records the item, deselects the other entries and ends in the virtual
 * OnScrollViewChangeItem, where a derived list adds its own effects. An entry's setters store a
 * flag and redraw from it, so the marks follow the state and are not set from outside.
 */
#include "menu/slider/scroll_view.h"

#include "menu/slider/aircraft_slider.h"
#include "menu/slider/slider_item.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"

namespace vantorra {
namespace {

constexpr float kEntriesOnScreen = 5;
constexpr float kShareOfScreen = 0.96F;
constexpr float kBlockedOpacity = 0.3F;

void Show(Ref<ui::Image> mark, bool isShown) {
    // Marks are optional, so a template may leave them out.
    if (mark) mark->Object().SetActive(isShown);
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiScrollViewItem);

void MainMenuUiScrollViewItem::Describe(Type<MainMenuUiScrollViewItem>& type) {
    DESCRIBE_FIELDS(_background, _icon, _lock, _semilock, _used, _text, _selectedSprite, _selectedColor);
    DESCRIBE_OPERATIONS(OnClick);
    DESCRIBE_PROPERTIES(IsBlocked, IsSelected);
}

void MainMenuUiScrollViewItem::OnCreate() {
    // Taken before any selection recolours the background, as this is the colour a deselected
    // entry returns to.
    _defaultColor = _background->color;
}

void MainMenuUiScrollViewItem::OnStart() {
    // A row of a vertical list keeps the list's width.
    ui::Placement& place = Get<ui::Box>()->at;
    // Equal anchors mean a fixed width, which is set here; with different ones the entry stretches
    // with its parent.
    if (place.anchorMin.x == place.anchorMax.x) place.size.x = EntryWidth();
}

float MainMenuUiScrollViewItem::EntryWidth() {
    // On a canvas 1000 wide this is 1000 / 5 * 0.96 = 192, so five entries take 960 and leave 40
    // for the gaps.
    return ui::Canvas::Size().x / kEntriesOnScreen * kShareOfScreen;
}

void MainMenuUiScrollViewItem::SetIsBlocked(bool blocked) {
    isBlocked = blocked;
    UpdateImages();
}

void MainMenuUiScrollViewItem::SetIsUsed(bool used) {
    isUsed = used;
    Show(_used, used);
}

void MainMenuUiScrollViewItem::SetIsSelected(bool selected) {
    _isSelected = selected;
    // The hangar's slider must exist before an entry of any list is selected or deselected.
    const bool showsUpgrades = MainMenuUiAircraftSliderMenu::Instance->SortCategory() == ItemClass::UPGRADES;
    // The call to SliderItem also fills the cached sliderItem that is used right after it.
    if (showsUpgrades && KS_LodoutData::instance->ShipItem && SliderItem()) sliderItem->ShowUpgradeLevel();
    UpdateImages();
}

Ref<MainMenuUiAircraftSliderItem> MainMenuUiScrollViewItem::SliderItem() {
    if (!sliderItem) sliderItem = Get<MainMenuUiAircraftSliderItem>();
    return sliderItem;
}

void MainMenuUiScrollViewItem::UpdateImages() {
    _background->color = _isSelected ? _selectedColor : _defaultColor;
    Show(_selectedSprite, _isSelected);
    if (_icon) _icon->color.a = isBlocked ? kBlockedOpacity : 1;
    // At most one of the two locks shows. A new item shows neither, though its icon is still
    // dimmed while it is blocked.
    Show(_lock, isBlocked && !isNewItem && !IsAvailableByLevel);
    Show(_semilock, isBlocked && !isNewItem && IsAvailableByLevel);
}

REGISTER_COMPONENT(MainMenuUiScrollViewBehaviour);

void MainMenuUiScrollViewBehaviour::Describe(Type<MainMenuUiScrollViewBehaviour>& type) {
    DESCRIBE_FIELDS(_ContentTransform, _scrollView, _scrollViewItem, SkipDublicatedSelections);
}

void MainMenuUiScrollViewBehaviour::OnCreate() {
    if (!_scrollViewItem) _scrollViewItem = _scrollView->Child(0);
    // The template is hidden and only copied; AddEntry switches each copy on.
    _scrollViewItem->SetActive(false);
}

Ref<MainMenuUiScrollViewItem> MainMenuUiScrollViewBehaviour::AddEntry() {
    const Ref<SceneObject> object = Instantiate(_scrollViewItem, _ContentTransform);
    object->SetActive(true);
    _scrollViewItems.Add(object->Get<MainMenuUiScrollViewItem>());
    return _scrollViewItems.back();
}

void MainMenuUiScrollViewBehaviour::DestroyScrollViewItems() {
    for (const auto& entry : _scrollViewItems) {
        // An entry may already have been destroyed elsewhere.
        if (!entry) continue;
        // It lives until the end of the frame, and must not take up room among its successors until then.
        entry->Object().SetActive(false);
        entry->Object().SetParent({}, Keep::LocalPose);
        Destroy(entry->Object());
    }
    _scrollViewItems.clear();
}

void MainMenuUiScrollViewBehaviour::SelectScrollViewitem(Ref<MainMenuUiScrollViewItem> entry, Ref<KS_Item> item) {
    // Recorded even if the entry turns out to be a repeat and the selection stops there.
    currentItem = item;
    DeselectScrollViewItems(entry);
    SetSelectedWeaponShopScrollItem(entry);
}

void MainMenuUiScrollViewBehaviour::SetSelectedWeaponShopScrollItem(Ref<MainMenuUiScrollViewItem> entry) {
    // A repeat ends before the virtual call, so its effects do not run twice. The hangar turns
    // this off, and there each press counts.
    if (SkipDublicatedSelections && entry == _selectedWeaponShopScrollItem) return;
    // Stored first, so that an override already sees the new selection.
    _selectedWeaponShopScrollItem = entry;
    OnScrollViewChangeItem(entry);
}

void MainMenuUiScrollViewBehaviour::OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry) {
    if (entry) entry->SetIsSelected(true);
}

void MainMenuUiScrollViewBehaviour::DeselectScrollViewItems(Ref<MainMenuUiScrollViewItem> except) {
    for (const auto& entry : _scrollViewItems) {
        // With a null exception every entry is deselected.
        if (entry != except) entry->SetIsSelected(false);
    }
}

void MainMenuUiScrollViewBehaviour::SelectFirstScrollViewIteIfEmpty(bool upgrades) {
    if (_selectedWeaponShopScrollItem || _scrollViewItems.empty()) return;
    Ref<KS_Item> firstUpgrade;
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        // Without the upgrades flag this finds nothing, and the first entry is then selected with
        // a null current item.
        if (upgrades && !firstUpgrade && item->_itemClass == ItemClass::UPGRADES) firstUpgrade = item;
    }
    SelectScrollViewitem(_scrollViewItems.front(), firstUpgrade);
}

}  // namespace vantorra
