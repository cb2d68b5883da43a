/*
 * Declares a marketplace row that keeps its item, its widgets and whether the player owns the
 * item.
 */
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class KS_Item;
class MeshRenderer;

// A row of the older marketplace.
class UIStoreItem : public Component {
public:
    Ref<SceneObject> SelectorRect;
    // The object shown for an owned item. SetBuyedStatus switches it together with _buyedStatus,
    // so change the state through that method to keep both equal.
    Ref<SceneObject> BuyedStatus;
    Ref<KS_Item> ItemReference;
    Ref<ui::Text> Item_NamwLabel;
    Ref<ui::Text> Item_CostLabel;
    Ref<MeshRenderer> Item_Icon;

    void LoadItemReference(Ref<KS_Item> item);
    void SetItemName(std::string name);
    void SetItemCost(int cost);
    void SetBuyedStatus(bool status);
    Ref<KS_Item> GetItemReference() const;
    bool GetBuyedStatus() const { return _buyedStatus; }
    // `status` is "true" or "false".
    void SelectMe(std::string status);

    static void Describe(Type<UIStoreItem>& type);

private:
    bool _buyedStatus = false;
};

}  // namespace vantorra
