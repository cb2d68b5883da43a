/*
 * Lists the items of one class and equips the one that is picked. ShowClass rebuilds the table
 * from the item templates. A row's Select goes through KS_UILoadoutSelect::instance to SelectItem,
 * which moves the mark and hands the item to KS_Customizer according to its class.
 */
#include "menu/older/loadout_select.h"

#include "menu/older/widgets.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

void Equip(const KS_Item& item) {
    KS_Customizer& customizer = *KS_Customizer::instance;
    // The customizer is given the name of the item's scene object, not the name shown in the row.
    const std::string& name = item.Object().Name();
    if (item.GetClass() == "Ship") {
        log::Info("CHANGE SHIP");
        customizer.ChangeShip(name);
    }
    if (item.GetClass() == "PrimaryWeapon") customizer.ChangePrimary(name);
    if (item.GetClass() == "SecondaryWeapon") customizer.ChangeSecondary(name);
    if (item.GetClass() == "Color") customizer.ChangeColor(name);
    if (item.GetClass() == "Ability") customizer.ChangeAbility(name);
}

}  // namespace

REGISTER_COMPONENT(KS_UILoadoutSelectItem);
REGISTER_COMPONENT(KS_UILoadoutSelect);
REGISTER_COMPONENT(UILoadOutItem);

void KS_UILoadoutSelectItem::Describe(Type<KS_UILoadoutSelectItem>& type) {
    DESCRIBE_FIELDS(ItemName, Selecteds);
    DESCRIBE_OPERATIONS(Select);
}

void KS_UILoadoutSelectItem::SetItemReference(Ref<KS_Item> itemRef) {
    ItemRef = itemRef;
    ItemName->SetText(ItemRef->GetItemName());
    // The table sorts its rows by name.
    Object().SetName(std::to_string(ItemRef->GetItemReqLevel()));
}

void KS_UILoadoutSelectItem::Selected(bool isTrue) {
    older::Show(Selecteds, isTrue);
}
void KS_UILoadoutSelectItem::Select() {
    KS_UILoadoutSelect::instance->SelectItem(this);
}

void KS_UILoadoutSelect::Describe(Type<KS_UILoadoutSelect>& type) {
    type.Base<WheelScrolledTable>();
    DESCRIBE_FIELDS(UISelectedItem, UIPanel);
    DESCRIBE_OPERATIONS(ShowClass, DeselectAll, Sort);
}

void KS_UILoadoutSelect::OnStart() {
    instance = this;
    ShowClass("Ship");
}

void KS_UILoadoutSelect::CreateItemTable(const std::string& itemType, bool destroyTable) {
    if (destroyTable) DestroyTable();
    for (const Ref<KS_Item>& item : FindAll<KS_Item>(Among::Everything)) {
        if (!item->Object().IsTemplate() || item->GetClass() != itemType) continue;
        // With none owned, an item whose store status is true is skipped and one whose status is
        // false is listed; owning one lists it either way.
        if (KS_PlayerInfo::instance->FindBuyedItem(item->GetDBidx()) <= 0 && item->GetStoreStatus()) continue;
        AddRow(UISelectedItem, UIPanel)->Get<KS_UILoadoutSelectItem>()->SetItemReference(item);
    }
    FlushScroll();
}

void KS_UILoadoutSelect::DestroyTable() {
    // This must precede DestroyRows: it still visits the rows, and it clears Selected, which would
    // otherwise refer to a destroyed row.
    DeselectAll();
    DestroyRows();
}

void KS_UILoadoutSelect::DeselectAll() {
    for (const Ref<SceneObject>& row : rows) {
        row->Get<KS_UILoadoutSelectItem>()->Selected(false);
    }
    Selected = nullptr;
}

void KS_UILoadoutSelect::SelectItem(Ref<KS_UILoadoutSelectItem> item) {
    // This clears the old mark and Selected, so it has to run before the new row is marked and
    // stored.
    DeselectAll();
    item->Selected(true);
    Equip(*item->GetItemReference());
    Selected = item;
}

}  // namespace vantorra
