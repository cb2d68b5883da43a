#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class MainMenuUiScrollViewBehaviour;
class UpgradeItem;

// The item that is selected in the slider, with what the shop and the main screen need to know about it.
class MainMenuUiItemSelector : public Component {
public:
    bool HaveSelectedItem = true;
    bool CanNotBuySelectedItem = true;
    Ref<CurrencyOffer> Offer;
    Ref<KS_Item> bbItem;
    Ref<vantorra::UpgradeItem> UpgradeItem;

    Ref<SceneObject> SelectedItem() const { return _selectedItem; }
    void SelectItem(Ref<SceneObject> item);
    static std::string GetItemId(Ref<SceneObject> item);
    // Grants the selected item, unless it is a camouflage or a decal: those are owned aircraft by aircraft.
    void UnlockSelectItem();
    void UpdateItems();
    void OnItemSelected();

    static void Describe(Type<MainMenuUiItemSelector>& type);

private:
    void OnCreate() override;
    void Refresh();

    Ref<KestranePlayerInventory> _inventory;
    Ref<MainMenuUiScrollViewBehaviour> _scrollViewBehaviour;
    Ref<SceneObject> _selectedItem;
};

}  // namespace vantorra
