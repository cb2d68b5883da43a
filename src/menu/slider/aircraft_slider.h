#pragma once

#include "menu/slider/scroll_view.h"

namespace vantorra {
class KS_NationBehaviour;

// The highlight of one category's button.
struct CategoryGlow {
    ItemClass category{};
    Ref<SceneObject> glow;

    static void Describe(Type<CategoryGlow>& type);
};

// The row of cards under the hangar: the items of one category, or the player's hangar slots. Selecting a card equips
// its item and hands it to the item selector, which the shop reads.
class MainMenuUiAircraftSliderMenu : public MainMenuUiScrollViewBehaviour {
public:
    static inline Ref<MainMenuUiAircraftSliderMenu> Instance;

    List<CategoryGlow> categorys;
    Ref<ui::Text> camoText;
    Ref<ui::Text> decalsText;
    Ref<SceneObject> leftSlide;
    Ref<SceneObject> rightSlide;
    // In hard currency, one for each hangar slot.
    List<int> hangarSlotPrices;
    // The upgrade that the next rebuild selects.
    std::string justUpgradedName;

    ItemClass SortCategory() const { return _sortCategory; }
    void SortCategoryToShips();
    void SortCategoryToCannons();
    void SortCategoryToMissiles();
    void SortCatogoryToColor();
    void SortCategoryUpgrades();
    void SortCategoryDecals();
    // Refused while the upgrade on show is running.
    void SortCategoryToHangar();
    void SortCategoryToHangarByTime();

    void GenerateScrollView() override;
    void OnScrollViewChangeItem(Ref<MainMenuUiScrollViewItem> entry) override;
    void SelectMarkUsedItem() override { SelectFromUsingCategory(); }
    // Highlights the category's button and marks the entry of the equipped item.
    void SelectFromUsingCategory();
    Ref<MainMenuUiScrollViewItem> GetScrollViewWithItem(Ref<KS_Item> item) const;
    Ref<KS_NationBehaviour> GetNationBehaviour() const { return _nationBehaviour; }
    static bool ItemAllowed(Ref<KS_Item> item);

    static void Describe(Type<MainMenuUiAircraftSliderMenu>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void SetSortCategory(ItemClass category);
    Routine ShowHangarSoon();

    // The rebuild.
    List<Ref<KS_Item>> ItemsOfCategory() const;
    void ListCatalogue();
    MainMenuUiAircraftSliderItem& AddCard(const std::string& name);
    void AddItemEntry(Ref<KS_Item> item);
    bool IsOwned(KS_Item& item) const;
    void ShowNationAndTier(MainMenuUiAircraftSliderItem& entry) const;
    void ShowLabel(MainMenuUiAircraftSliderItem& entry) const;
    void SelectUpgrade();
    void ReselectCurrentItem();
    void ListHangarSlots();
    void ShowAircraftInSlot(MainMenuUiAircraftSliderItem& entry, Ref<KS_Item> aircraft) const;

    Ref<KestranePlayerInventory> _playerInventory;
    Ref<KS_NationBehaviour> _nationBehaviour;
    Ref<KS_LodoutData> _lodoutData;
    Ref<MainMenuUiItemSelector> _itemSelector;
    ItemClass _sortCategory{};
};

}  // namespace vantorra
