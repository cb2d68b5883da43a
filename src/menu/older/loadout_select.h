#pragma once

#include <string>

#include "menu/older/wheel_scrolling.h"

namespace vantorra {
class KS_Item;

// One row of the older loadout selector.
class KS_UILoadoutSelectItem : public Component {
public:
    Ref<ui::Text> ItemName;
    Ref<ui::Image> Selecteds;

    void SetItemReference(Ref<KS_Item> itemRef);
    Ref<KS_Item> GetItemReference() const { return ItemRef; }
    void Selected(bool isTrue);
    void Select();

    static void Describe(Type<KS_UILoadoutSelectItem>& type);

private:
    Ref<KS_Item> ItemRef;
};

// The older loadout selector: the items of one class that the player owns or that are not sold. Selecting one equips
// it.
class KS_UILoadoutSelect : public WheelScrolledTable {
public:
    static inline Ref<KS_UILoadoutSelect> instance;

    // The row template.
    Ref<SceneObject> UISelectedItem;
    Ref<SceneObject> UIPanel;

    void CreateItemTable(const std::string& itemType, bool destroyTable);
    void ShowClass(const std::string& itemType) { CreateItemTable(itemType, true); }
    void DestroyTable();
    void DeselectAll();
    void SelectItem(Ref<KS_UILoadoutSelectItem> item);
    void Sort() { FlushScroll(); }

    static void Describe(Type<KS_UILoadoutSelect>& type);

private:
    void OnStart() override;

    Ref<KS_UILoadoutSelectItem> Selected;
};

// Marks an object of the older loadout screens.
class UILoadOutItem : public Component {};

}  // namespace vantorra
