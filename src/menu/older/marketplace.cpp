/*
 * Runs the item market: rows are added to a grid, one of them is selected, and the selection
 * decides which texts and buttons are on show. Enabling the screen selects the first row if there
 * is one. SetSelected compares the item with the player's level and balances, and BuyItem sends
 * the selected item's prices to KS_Customizer. SelectedItem links the two and is emptied together
 * with the details.
 */
#include "menu/older/marketplace.h"

#include "menu/older/store_item.h"
#include "menu/older/widgets.h"
#include "menu/widgets/button_driver.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"

namespace vantorra {

using namespace older;

REGISTER_COMPONENT(LoadOutMarketplace);

void LoadOutMarketplace::Describe(Type<LoadOutMarketplace>& type) {
    DESCRIBE_FIELDS(StoryGrid, ItemReference, BuyButton, DonateButton, UpgradeButton, ParamsButton, PriceGold,
                    PriceMoney);
    DESCRIBE_FIELDS(OKMoneyLabel, NoMoneyLabel, Item_NamwLabel, Item_DescLabel, Item_CostMoneyLabel,
                    Item_CostGoldLabel);
    DESCRIBE_OPERATIONS(SetSelected, DeselectAll, ClearMarket, BuyItem);
}

void LoadOutMarketplace::OnStart() {
    Hide(BuyButton);
}

void LoadOutMarketplace::OnEnable() {
    ClearItemParametr();
    if (!StoryItems.empty()) SetSelected(StoryItems.front());
}

void LoadOutMarketplace::AddItemToMarket(Ref<KS_Item> item, int sortNum) {
    const Ref<SceneObject> row = Instantiate(ItemReference, StoryGrid);
    // The sort number goes in front: a row named "Row" with number 3 becomes "3_Row".
    row->SetName(fmt::format("{}_{}", sortNum, row->Name()));
    row->Get<UIStoreItem>()->LoadItemReference(item);
    StoryItems.Add(row);
}

void LoadOutMarketplace::SetSelected(Ref<SceneObject> selected) {
    SelectedItem = selected;
    const UIStoreItem& row = *selected->Get<UIStoreItem>();
    const KS_Item& item = *row.GetItemReference();
    ShowDetails(item);

    const KS_PlayerInfo& player = *KS_PlayerInfo::instance;
    const bool isOnSale = !row.GetBuyedStatus() && player.GetLevel() >= item.GetItemReqLevel();
    // Both balances must cover their price. For an item at 100 money and 5 gold, a player with 200
    // and 4 cannot pay.
    const bool canPay = player.GetMoney(KS_PlayerInfo::KS_STANDARTMONEYTYPE) >= item.GetItemPrice() &&
                        player.GetMoney(KS_PlayerInfo::KS_GOLDMONEYTYPE) >= item.GetItemPriceGold();
    // At most one pair appears: Buy with its label, or Donate with its label. An owned item, or
    // one above the player's level, shows neither.
    Show(BuyButton, isOnSale && canPay);
    Show(OKMoneyLabel, isOnSale && canPay);
    Show(DonateButton, isOnSale && !canPay);
    Show(NoMoneyLabel, isOnSale && !canPay);
    Show(UpgradeButton, row.GetBuyedStatus() && item.GetCanUpgrade());
    // Unlike the upgrade button, this one does not need the item to be owned.
    Show(ParamsButton, item.GetCanUpgrade());
    UpgradeButton->Get<ButtonDriver>()->_parametr1 = item.Object().Name();
    ParamsButton->Get<ButtonDriver>()->_parametr1 = item.Object().Name();
}

void LoadOutMarketplace::ShowDetails(const KS_Item& item) {
    Item_NamwLabel->SetText(item.GetItemName());
    Item_DescLabel->SetText(text::Translate(item.GetItemDesc()));
    ShowNumber(Item_CostMoneyLabel, item.GetItemPrice());
    ShowNumber(Item_CostGoldLabel, item.GetItemPriceGold());
    Show(PriceMoney, item.GetItemPrice() > 0);
    Show(PriceGold, item.GetItemPriceGold() > 0);
}

void LoadOutMarketplace::DeselectAll() {
    for (const Ref<SceneObject>& row : StoryItems) {
        row->Get<UIStoreItem>()->SelectMe("false");
    }
    Hide(BuyButton);
}

void LoadOutMarketplace::ClearItemParametr() {
    for (const Ref<ui::Text>& label : {Item_NamwLabel, Item_DescLabel, Item_CostMoneyLabel, Item_CostGoldLabel}) {
        label->SetText({});
    }
    SelectedItem = nullptr;
}

void LoadOutMarketplace::ClearMarket() {
    // The list is emptied before the first row is destroyed, so StoryItems holds no destroyed rows
    // while the loop runs.
    for (const Ref<SceneObject>& row : std::exchange(StoryItems, {})) {
        Destroy(row);
    }
    ClearItemParametr();
}

void LoadOutMarketplace::BuyItem() {
    log::Info("Item buying!");
    // ClearItemParametr empties the selection, after which a purchase does nothing but log.
    if (!SelectedItem) return;
    const KS_Item& item = *SelectedItem->Get<UIStoreItem>()->GetItemReference();
    KS_Customizer::instance->ItemBuy(item.GetDBidx(), item.GetItemPrice(), item.GetItemPriceGold(), item.GetBuyCount());
}

}  // namespace vantorra
