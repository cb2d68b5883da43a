#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class KS_Item;

// The item market of the older loadout screens: a grid of rows, the selected item's details, and the buttons that fit
// it.
class LoadOutMarketplace : public Component {
public:
    static inline Ref<LoadOutMarketplace> instance;

    Ref<SceneObject> StoryGrid;
    // The row template.
    Ref<SceneObject> ItemReference;
    Ref<SceneObject> BuyButton, DonateButton, UpgradeButton, ParamsButton;
    Ref<SceneObject> PriceGold, PriceMoney, OKMoneyLabel, NoMoneyLabel;
    Ref<ui::Text> Item_NamwLabel, Item_DescLabel, Item_CostMoneyLabel, Item_CostGoldLabel;

    void AddItemToMarket(Ref<KS_Item> item, int sortNum);
    void SetSelected(Ref<SceneObject> selected);
    void DeselectAll();
    void ClearItemParametr();
    void ClearMarket();
    void BuyItem();

    static void Describe(Type<LoadOutMarketplace>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnEnable() override;
    void ShowDetails(const KS_Item& item);

    List<Ref<SceneObject>> StoryItems;
    Ref<SceneObject> SelectedItem;
};

}  // namespace vantorra
