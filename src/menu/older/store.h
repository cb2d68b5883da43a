#pragma once

#include <string>

#include "menu/older/wheel_scrolling.h"

namespace vantorra {
class KS_Item;

// One row of the older store.
class KS_UIStoreItem : public Component {
public:
    Color ErrorColor, GoldColor, DefaultColor, GreenColor;
    Ref<ui::Image> Background;
    Ref<ui::Text> ItemName, ItemDesc, ItemPriceM, ItemPriceG, ItemReqLevel, ItemCount, Allright, UpgradeRight;
    Ref<ui::Image> Itemlock, ItemIcon, ItemRankIcon, ItemMoneyIco, ItemGoldIco;

    void SetItemReference(Ref<KS_Item> itemRef);
    void SetBuyStatus(int cnt);
    void Selected(bool isTrue);
    void Select();
    Ref<KS_Item> GetItemReference() const { return ItemRef; }
    const std::string& GetItemName() const { return Itemname; }
    bool GetBuyStatus() const { return IsBuyed; }

    static void Describe(Type<KS_UIStoreItem>& type);

private:
    void ShowPrice();
    void ColourRequirements();

    Ref<KS_Item> ItemRef;
    std::string Itemname;
    bool IsBuyed = false;
};

// The older store: the items of one class as rows, and the buttons that fit the selected one. It moves no currency.
class KS_UIStore : public WheelScrolledTable {
public:
    static inline Ref<KS_UIStore> instance;

    Ref<ui::Text> ItemType, ItemTypeInt, ItemLevelError;
    // The row template.
    Ref<SceneObject> UIStoreItem;
    Ref<SceneObject> UIPanel;
    Ref<ui::Button> Preferences, Preview, Buy, Upgrade, Donate;

    KS_UIStore() { scrollSpeed = 3; }

    void CreateItemTable(const std::string& itemType, bool destroyTable);
    void CreateItemTableSimple(const std::string& itemType) { CreateItemTable(itemType, true); }
    void UpdateTable() { CreateItemTable("Ship", true); }
    void CreateItemOthers();
    // True when no row shows an item of that name yet.
    bool CheckItemDublicate(Ref<KS_Item> itemClass) const;
    void DestroyTable();
    void UpdatePanel(const std::string& item, int count);
    void DeselectAll();
    void SelectItem(Ref<KS_UIStoreItem> item);
    void OperateButtons();
    void ProcessBuy();
    void PreviewProcess();
    static void BuyOrder(Ref<KS_UIStoreItem> itm, bool gold);

    static void Describe(Type<KS_UIStore>& type);

private:
    void OnStart() override { instance = this; }
    void OnEnable() override;

    Ref<KS_UIStoreItem> Selected;
};

}  // namespace vantorra
