/*
 * Builds the store's table from the KS_Item objects in the scene and keeps the buttons in step
 * with the selected row. CreateItemTable makes a row for each item that passes its filter, and the
 * row fills itself in SetItemReference. A click travels from the row's Select through
 * KS_UIStore::instance to SelectItem, which ends in OperateButtons. Prices, levels and balances
 * are read from KS_PlayerInfo at each check, but a row's colours and owned state date from when it
 * was filled.
 */
#include "menu/older/store.h"

#include "menu/older/request_operator.h"
#include "menu/older/widgets.h"
#include "menu/widgets/button_driver.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

using namespace older;

constexpr Color kMarkedRow{0, 0.8F, 1, 1};
constexpr int kMoneyWindow = 2;
constexpr int kGoldWindow = 3;

int Money() {
    return KS_PlayerInfo::instance->GetMoney(KS_PlayerInfo::KS_STANDARTMONEYTYPE);
}
int Gold() {
    return KS_PlayerInfo::instance->GetMoney(KS_PlayerInfo::KS_GOLDMONEYTYPE);
}
bool HasLevelFor(const KS_Item& item) {
    return KS_PlayerInfo::instance->GetLevel() >= item.GetItemReqLevel();
}
// Both prices have to be covered. An item that costs 300 money and 0 gold passes with 300 money
// and no gold, since 0 >= 0 holds.
bool CanPayFor(const KS_Item& item) {
    return Money() >= item.GetItemPrice() && Gold() >= item.GetItemPriceGold();
}

// Leaves the button untouched when the item can't be upgraded, so the caller must have hidden it
// first. The parameter is the name of the item's object, the same kind of key that
// UIUpgrades::SetUpgradeTo searches by.
void OfferUpgrade(Ref<ui::Button> button, const KS_Item& item) {
    if (!item.GetCanUpgrade()) return;
    Show(button, true);
    button->Get<ButtonDriver>()->_parametr1 = item.Object().Name();
}

}  // namespace

REGISTER_COMPONENT(KS_UIStoreItem);
REGISTER_COMPONENT(KS_UIStore);

void KS_UIStoreItem::Describe(Type<KS_UIStoreItem>& type) {
    DESCRIBE_FIELDS(ErrorColor, GoldColor, DefaultColor, GreenColor, Background);
    DESCRIBE_FIELDS(ItemName, ItemDesc, ItemPriceM, ItemPriceG, ItemReqLevel, ItemCount, Allright, UpgradeRight);
    DESCRIBE_FIELDS(Itemlock, ItemIcon, ItemRankIcon, ItemMoneyIco, ItemGoldIco);
    DESCRIBE_OPERATIONS(Select);
}

// The order matters at the end: ColourRequirements reads IsBuyed, which SetBuyStatus sets. The
// object's name gets the required level as two digits, so level 5 adds "05" and sorts before "12".
void KS_UIStoreItem::SetItemReference(Ref<KS_Item> itemRef) {
    ItemRef = itemRef;
    Itemname = ItemRef->GetItemName();
    ItemName->SetText(Itemname);
    ItemDesc->SetText(text::Translate(ItemRef->GetItemDesc()));
    if (ItemIcon) ItemIcon->sprite = ItemRef->GetIcon();
    ShowPrice();
    ShowNumber(ItemReqLevel, ItemRef->GetItemReqLevel());
    // The table sorts its rows by name.
    Object().SetName(fmt::format("{}{:02}", Object().Name(), ItemRef->GetItemReqLevel()));
    SetBuyStatus(KS_PlayerInfo::instance->FindBuyedItem(ItemRef->GetDBidx()));
    ColourRequirements();
}

// Shows one currency only. A gold price of 1 or more wins, even if the item has a money price too.
void KS_UIStoreItem::ShowPrice() {
    const bool costsGold = ItemRef->GetItemPriceGold() >= 1;
    costsGold ? ShowNumber(ItemPriceG, ItemRef->GetItemPriceGold()) : ShowNumber(ItemPriceM, ItemRef->GetItemPrice());
    Show(ItemPriceG, costsGold);
    Show(ItemGoldIco, costsGold);
    Show(ItemPriceM, !costsGold);
    Show(ItemMoneyIco, !costsGold);
}

void KS_UIStoreItem::ColourRequirements() {
    ItemPriceM->color = Money() < ItemRef->GetItemPrice() ? ErrorColor : DefaultColor;
    ItemPriceG->color = Gold() < ItemRef->GetItemPriceGold() ? ErrorColor : GoldColor;
    ItemReqLevel->color = HasLevelFor(*ItemRef) ? GreenColor : ErrorColor;
    // The mark means that the item could be bought right now, so an owned item never gets it.
    Show(Allright, CanPayFor(*ItemRef) && HasLevelFor(*ItemRef) && !IsBuyed);
}

// Any count above 0 means owned: 3 shows "+3" and removes the lock, while 0 brings the lock back
// and hides the count.
void KS_UIStoreItem::SetBuyStatus(int cnt) {
    IsBuyed = cnt > 0;
    Show(Itemlock, !IsBuyed);
    Show(ItemCount, IsBuyed);
    Show(UpgradeRight, IsBuyed);
    if (IsBuyed) ItemCount->SetText(fmt::format("+{}", cnt));
}

void KS_UIStoreItem::Selected(bool isTrue) {
    Background->color = isTrue ? kMarkedRow : colors::kBlack;
}
void KS_UIStoreItem::Select() {
    KS_UIStore::instance->SelectItem(this);
}

void KS_UIStore::Describe(Type<KS_UIStore>& type) {
    type.Base<WheelScrolledTable>();
    DESCRIBE_FIELDS(ItemType, ItemTypeInt, ItemLevelError, UIStoreItem, UIPanel, Preferences, Preview, Buy, Upgrade,
                    Donate);
    DESCRIBE_OPERATIONS(CreateItemTableSimple, UpdateTable, CreateItemOthers, DeselectAll, ProcessBuy, PreviewProcess);
}

void KS_UIStore::OnEnable() {
    log::Info("Store enabled");
    UpdateTable();
}

void KS_UIStore::CreateItemTable(const std::string& itemType, bool destroyTable) {
    if (destroyTable) DestroyTable();
    for (const Ref<KS_Item>& item : FindAll<KS_Item>(Among::Everything)) {
        // The search also returns objects in use. Only templates and objects switched off
        // themselves count as store definitions.
        const bool isDefinition = item->Object().IsTemplate() || !item->Object().IsActiveSelf();
        if (item->GetClass() != itemType || !item->GetStoreStatus() || !isDefinition || !CheckItemDublicate(item))
            continue;
        AddRow(UIStoreItem, UIPanel)->Get<KS_UIStoreItem>()->SetItemReference(item);
    }
    UpdatePanel(itemType, rows.Count());
}

// The second call keeps the rows of the first, so both classes share one table and the check for
// duplicate names spans them.
void KS_UIStore::CreateItemOthers() {
    CreateItemTable("Consumables", true);
    CreateItemTable("Color", false);
}

bool KS_UIStore::CheckItemDublicate(Ref<KS_Item> itemClass) const {
    return std::none_of(rows.begin(), rows.end(), [&](const Ref<SceneObject>& row) {
        return row->Get<KS_UIStoreItem>()->GetItemName() == itemClass->GetItemName();
    });
}

// Deselecting comes first because it walks the rows and drops Selected, which would otherwise
// still refer to a destroyed row.
void KS_UIStore::DestroyTable() {
    DeselectAll();
    DestroyRows();
}

void KS_UIStore::UpdatePanel(const std::string& item, int count) {
    ItemType->SetText(item);
    ItemTypeInt->SetText(fmt::format("x{}", count));
}

void KS_UIStore::DeselectAll() {
    for (const Ref<SceneObject>& row : rows) {
        row->Get<KS_UIStoreItem>()->Selected(false);
    }
    Selected = nullptr;
    OperateButtons();
}

// Clearing every row first keeps at most one row marked.
void KS_UIStore::SelectItem(Ref<KS_UIStoreItem> item) {
    DeselectAll();
    item->Selected(true);
    Selected = item;
    OperateButtons();
}

void KS_UIStore::OperateButtons() {
    // Everything is hidden up front, so the lines below only have to show what applies, and no
    // selection leaves no buttons.
    Hide(Preferences, Preview, Buy, Upgrade, Donate, ItemLevelError);
    if (!Selected) return;
    const KS_Item& item = *Selected->GetItemReference();
    OfferUpgrade(Preferences, item);
    Show(Preview, item.GetPreviewStatus());
    if (Selected->GetBuyStatus()) return OfferUpgrade(Upgrade, item);
    // For an item not yet owned, exactly one of these three shows. Too low a level gives the level
    // error whatever the balance; with the level reached, the balance decides between Buy and
    // Donate.
    Show(Buy, HasLevelFor(item) && CanPayFor(item));
    Show(Donate, HasLevelFor(item) && !CanPayFor(item));
    Show(ItemLevelError, !HasLevelFor(item));
}

void KS_UIStore::ProcessBuy() {
    if (!Selected) return;
    const KS_Item& item = *Selected->GetItemReference();
    KS_RequestOperator& windows = *KS_RequestOperator::instance;
    if (Money() >= item.GetItemPrice() && HasLevelFor(item)) {
        windows.Message_BuyItem(kMoneyWindow, item.GetItemName(), std::to_string(item.GetItemPrice()), Selected);
    } else if (Gold() >= item.GetItemPriceGold() && Gold() >= 1) {
        windows.Message_BuyItem(kGoldWindow, item.GetItemName(), std::to_string(item.GetItemPriceGold()), Selected);
    } else {
        windows.Message_NoMoney();
    }
}

void KS_UIStore::PreviewProcess() {
    if (!Selected) return;
    const KS_Item& item = *Selected->GetItemReference();
    KS_Customizer::instance->PreviewItem(item.GetDBidx(), item.GetDBsmx());
}

void KS_UIStore::BuyOrder(Ref<KS_UIStoreItem> itm, bool /*gold*/) {
    // Only notes which item was ordered, for KS_Customizer to read; a null row leaves the earlier
    // note in place.
    if (itm) KS_Customizer::instance->lastItemBuyIdx = itm->GetItemReference()->GetDBidx();
}

}  // namespace vantorra
