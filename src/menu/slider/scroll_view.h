#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiAircraftSliderItem;

// One entry of a menu list, with its selection colours and lock marks. Five of them fill the screen's width.
class MainMenuUiScrollViewItem : public Component {
public:
    Ref<ui::Image> _background;
    Ref<ui::Image> _icon;
    Ref<ui::Image> _lock;
    // The lock of an item that the player's level already allows.
    Ref<ui::Image> _semilock;
    Ref<ui::Image> _used;
    Ref<ui::Text> _text;
    Ref<ui::Image> _selectedSprite;
    Color _selectedColor;
    bool IsAvailableByLevel = false;

    bool IsBlocked() const { return isBlocked; }
    void SetIsBlocked(bool blocked);
    bool IsUsed() const { return isUsed; }
    void SetIsUsed(bool used);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    // None for an entry of another list than the hangar's slider.
    Ref<MainMenuUiAircraftSliderItem> SliderItem();
    virtual void OnClick() {}
    static float EntryWidth();

    static void Describe(Type<MainMenuUiScrollViewItem>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void UpdateImages();

    bool isNewItem = false;
    Ref<MainMenuUiAircraftSliderItem> sliderItem;

private:
    Color _defaultColor;
    bool isBlocked = false;
    bool isUsed = false;
    bool _isSelected = false;
};

// A menu list whose entries are copies of one template, and of which one is selected.
class MainMenuUiScrollViewBehaviour : public Component {
public:
    // The hangar's slider.
    static inline Ref<MainMenuUiScrollViewBehaviour> Instance;

    Ref<SceneObject> _ContentTransform;
    Ref<SceneObject> _scrollView;
    List<Ref<MainMenuUiScrollViewItem>> _scrollViewItems;
    // The template; by default the first child of the scroll view.
    Ref<SceneObject> _scrollViewItem;
    // Survives a rebuild, so that the same item can be selected again.
    Ref<KS_Item> currentItem;
    bool SkipDublicatedSelections = true;

    virtual void OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry);
    virtual void GenerateScrollView() { DestroyScrollViewItems(); }
    virtual void DeselectScrollViewItems(Ref<MainMenuUiScrollViewItem> except);
    virtual void SelectMarkUsedItem() {}

    void DestroyScrollViewItems();
    void SelectScrollViewitem(Ref<MainMenuUiScrollViewItem> entry, Ref<KS_Item> item);
    void SelectFirstScrollViewIteIfEmpty(bool upgrades);
    Ref<MainMenuUiScrollViewItem> SelectedWeaponShopScrollItem() const { return _selectedWeaponShopScrollItem; }
    void SetSelectedWeaponShopScrollItem(Ref<MainMenuUiScrollViewItem> entry);

    static void Describe(Type<MainMenuUiScrollViewBehaviour>& type);

protected:
    void OnCreate() override;
    // An active copy of the template at the end of the list.
    Ref<MainMenuUiScrollViewItem> AddEntry();

    Ref<MainMenuUiScrollViewItem> _selectedWeaponShopScrollItem;
};

}  // namespace vantorra
