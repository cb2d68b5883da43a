/*
 * Fills the upgrades panel for one item and starts the purchase of its next level. SetUpgradeTo
 * clears the panel, finds the item's KS_Modifications table by object name, draws every level
 * through UIStatParametrs and UIStatPrice, and offers the next level if there is one. It leaves
 * itemClass and _upgradeLevel behind for Upgrade, which hands the price to KS_Customizer.
 * UIStatTracker stands apart and rewrites a vehicle's figures each frame.
 */
#include "menu/older/upgrades.h"

#include "menu/older/widgets.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_modifications.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using namespace older;

// These values pick a balance and a price, and also index NoMoneyIco, so that list must hold its
// icons at the same positions.
constexpr int kMoney = KS_PlayerInfo::KS_STANDARTMONEYTYPE;
constexpr int kGold = KS_PlayerInfo::KS_GOLDMONEYTYPE;

// Active objects are passed over, so a live object of the same name isn't taken for the
// definition. The first match wins, and no match gives an empty reference.
Ref<KS_Modifications> FindTable(const std::string& objectName) {
    for (const Ref<KS_Modifications>& table : FindAll<KS_Modifications>(Among::Everything)) {
        if (table->Object().Name() == objectName && !table->Object().IsActive()) return table;
    }
    return {};
}

}  // namespace

REGISTER_COMPONENT(UIStatParametrs);
REGISTER_COMPONENT(UIStatPrice);
REGISTER_COMPONENT(UIUpgrades);
REGISTER_COMPONENT(UIStatTracker);

void UIStatParametrs::Describe(Type<UIStatParametrs>& type) {
    DESCRIBE_FIELDS(StatName, StatParametsLabel);
}
void UIStatParametrs::SetStatName(const std::string& name) {
    StatName->SetText(name);
}
void UIStatParametrs::SetStatParamets(int i, float value) {
    ShowNumber(StatParametsLabel[i], value);
}

void UIStatPrice::Describe(Type<UIStatPrice>& type) {
    DESCRIBE_FIELDS(StatMoney, StatGold, StatPriceMoney, StatPriceGold, StatPriceOk);
}

// A reached level shows only its mark. Otherwise gold takes precedence: 500 money and 10 gold
// shows the gold side, 500 and 0 the money side, and 0 and 0 neither.
void UIStatPrice::SetStatParamets(int i, int money, int gold, bool ok) {
    if (money > 0) ShowNumber(StatPriceMoney[i], money);
    if (gold > 0) ShowNumber(StatPriceGold[i], gold);
    Show(StatMoney[i], !ok && money > 0 && gold <= 0);
    Show(StatGold[i], !ok && gold > 0);
    Show(StatPriceOk[i], ok);
}

void UIUpgrades::Describe(Type<UIUpgrades>& type) {
    DESCRIBE_FIELDS(UpgradeButton, DonateButton, CurentUpgradeSlider, UICurretItemName, UICurretModifyLevel,
                    NoMoneyIco);
    DESCRIBE_FIELDS(NoMoney, NoMoneyCount, CanUpgrade, StatParametrs, StatPrice, LevelNames);
    DESCRIBE_OPERATIONS(SetUpgradeTo, RevertUI, Upgrade);
}

void UIUpgrades::RevertUI() {
    _upgradeLevel = 0;
    itemClass = nullptr;
    for (const Ref<SceneObject>& marker : CurentUpgradeSlider) {
        Hide(marker);
    }
    Hide(CanUpgrade, NoMoney, NoMoneyCount, NoMoneyIco[kMoney], NoMoneyIco[kGold], UpgradeButton, DonateButton);
}

void UIUpgrades::SetUpgradeTo(const std::string& itemIdx) {
    // Resetting before the search means an unknown name leaves a cleared panel instead of the
    // previous item's offer.
    RevertUI();
    const Ref<KS_Modifications> table = FindTable(itemIdx);
    if (!table) return;
    itemClass = table->Get<KS_Item>();
    log::Info("FOUNDED: " + itemIdx);

    _upgradeLevel = KS_PlayerInfo::instance->FindBuyedItem(itemClass->GetDBidx());
    // The purchase count serves as the level, counted from 1, while the lists count from 0. Level
    // 3 gives marker 2; an item not owned would give -1 and is held at 0.
    const int marker = std::max(_upgradeLevel - 1, 0);
    Show(CurentUpgradeSlider[marker], true);
    UICurretItemName->SetText(itemClass->GetItemName());
    UICurretModifyLevel->SetText(LevelNames[marker]->GetText());
    ShowTable(*table);
    // The same number, used as an index, already points at the next level: at level 3,
    // params_prices[3] is the fourth price. Items not owned or at the last level get no offer.
    if (_upgradeLevel > 0 && _upgradeLevel < KS_Modifications::kLevelCount)
        OfferNextLevel(table->params_prices[_upgradeLevel]);
}

void UIUpgrades::ShowTable(const KS_Modifications& table) {
    for (int row = 0; row < table.params_names.Count(); ++row) {
        StatParametrs[row]->SetStatName(table.params_names[row]);
    }
    // The length of params_hp_dmg drives the loop, so the other lists need at least as many
    // entries. At level 0 the comparison is with -1, so no column gets the mark.
    for (int level = 0; level < table.params_hp_dmg.Count(); ++level) {
        StatParametrs[0]->SetStatParamets(level, table.params_hp_dmg[level]);
        StatParametrs[1]->SetStatParamets(level, table.params_regen_dmg[level]);
        StatParametrs[2]->SetStatParamets(level, table.params_spd_ammo[level]);
        StatParametrs[3]->SetStatParamets(level, table.params_orient_ops[level]);
        const PriceClass& price = table.params_prices[level];
        StatPrice->SetStatParamets(level, price.Item(kMoney), price.Item(kGold), level == _upgradeLevel - 1);
    }
}

// A positive difference is what the player lacks: a price of 500 against 350 leaves 150 short. If
// both currencies are short, both icons show but the figure is the gold one.
void UIUpgrades::OfferNextLevel(const PriceClass& price) {
    const int moneyShort = price.Item(kMoney) - KS_PlayerInfo::instance->GetMoney(kMoney);
    const int goldShort = price.Item(kGold) - KS_PlayerInfo::instance->GetMoney(kGold);
    const bool isShort = moneyShort > 0 || goldShort > 0;
    Show(UpgradeButton, !isShort);
    Show(CanUpgrade, !isShort);
    Show(NoMoneyIco[kMoney], moneyShort > 0);
    Show(NoMoneyIco[kGold], goldShort > 0);
    Show(NoMoneyCount, isShort);
    Show(NoMoney, isShort);
    Show(DonateButton, isShort);
    if (isShort) ShowNumber(NoMoneyCount, goldShort > 0 ? goldShort : moneyShort);
}

// Relies on _upgradeLevel being a valid index into the prices. SetUpgradeTo calls OfferNextLevel,
// which shows the button, only for such levels.
void UIUpgrades::Upgrade() {
    if (!itemClass) return;
    const PriceClass& price = itemClass->Get<KS_Modifications>()->params_prices[_upgradeLevel];
    KS_Customizer::instance->SetLastItemDbx(itemClass->GetDBidx());
    KS_Customizer::instance->ItemBuy(itemClass->GetDBidx(), price.Item(kMoney), price.Item(kGold), 1);
}

void UIStatTracker::Describe(Type<UIStatTracker>& type) {
    DESCRIBE_FIELDS(Ship, ShipHP, ShipRegen, ShipW1Damage, ShipW2Damage, ShipSpeed, PlayerRepairs);
}

void UIStatTracker::OnFrame() {
    // Until a vehicle and its model are both set, the labels keep their last text.
    if (!Ship || !Ship->_ship) return;
    ShowNumber(ShipHP, Ship->_ship->GetMaxHp(0));
    ShowNumber(ShipRegen, Ship->_ship->prop_hpRegen);
    ShowNumber(ShipW1Damage, Ship->Vehicle_GetPrimaryFirePower(1, true));
    ShowNumber(ShipW2Damage, Ship->Vehicle_GetSecondaryFirePower(1, false));
    ShowNumber(ShipSpeed, Ship->_ship->prop_forsageMax);
    ShowNumber(PlayerRepairs, KS_PlayerInfo::instance->GetConsumables(0));
}

}  // namespace vantorra
