#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class KS_Item;
class KS_Modifications;
class VehShip;
struct PriceClass;

// One figure of an item at each of its levels.
class UIStatParametrs : public Component {
public:
    Ref<ui::Text> StatName;
    List<Ref<ui::Text>> StatParametsLabel;

    void SetStatName(const std::string& name);
    void SetStatParamets(int i, float value);

    static void Describe(Type<UIStatParametrs>& type);
};

// The price of each level, in money or gold, or the mark that it has been reached.
class UIStatPrice : public Component {
public:
    List<Ref<SceneObject>> StatMoney, StatGold;
    List<Ref<ui::Text>> StatPriceMoney, StatPriceGold, StatPriceOk;

    void SetStatParamets(int i, int money, int gold, bool ok);

    static void Describe(Type<UIStatPrice>& type);
};

// The older upgrades panel: one item's table of levels, with an upgrade button or what is short. It moves no currency.
class UIUpgrades : public Component {
public:
    Ref<SceneObject> UpgradeButton, DonateButton;
    List<Ref<SceneObject>> CurentUpgradeSlider;
    Ref<ui::Text> UICurretItemName, UICurretModifyLevel;
    // For money and for gold.
    List<Ref<SceneObject>> NoMoneyIco;
    Ref<ui::Text> NoMoney, NoMoneyCount, CanUpgrade;
    List<Ref<UIStatParametrs>> StatParametrs;
    Ref<UIStatPrice> StatPrice;
    List<Ref<ui::Text>> LevelNames;

    // By the name of the item's object.
    void SetUpgradeTo(const std::string& itemIdx);
    void RevertUI();
    void Upgrade();

    static void Describe(Type<UIUpgrades>& type);

private:
    void ShowTable(const KS_Modifications& table);
    void OfferNextLevel(const PriceClass& price);

    int _upgradeLevel = 0;
    Ref<KS_Item> itemClass;
};

// The live figures of one vehicle.
class UIStatTracker : public Component {
public:
    Ref<VehShip> Ship;
    Ref<ui::Text> ShipHP, ShipRegen, ShipW1Damage, ShipW2Damage, ShipSpeed, PlayerRepairs;

    static void Describe(Type<UIStatTracker>& type);

private:
    void OnFrame() override;
};

}  // namespace vantorra
