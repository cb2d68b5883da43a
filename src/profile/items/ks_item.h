#pragma once

#include "core/item_class.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class CurrencyOffer;

// Marks a missile as one of a tier, which takes so many upgrade steps on the ship.
class RocketTier : public Component {
public:
    Color color;
    int requiredHelicopterUpgradeLevel = 0;

    static void Describe(Type<RocketTier>& type);
};

// Marks how a missile flies.
class RocketSubclass : public Component {
public:
    ui::Sprite icon;

    static void Describe(Type<RocketSubclass>& type);
};

class MachineGunTier : public Component {
public:
    Color color;

    static void Describe(Type<MachineGunTier>& type);
};

// Something that the player can own or equip. Items are templates that the loadout lists; `_dBidx` is an item's one
// identity in the inventory, in saves and on the network. Its price is the CurrencyOffer beside it.
class KS_Item : public Component {
public:
    // The word by which the customiser equips it: "Ship", "PrimaryWeapon", "SecondaryWeapon", "Ability", "Color"
    // (decals too) or "Upgrades".
    std::string _class = "Class";
    ItemClass _itemClass = ItemClass::SHIP;
    NationType _nation = NationType::AMERICAN;
    std::string _name = "ItemName";
    bool displayNameisTerm = false;
    std::string _displayName;
    ui::Sprite _icon;
    std::string _description = "<Item Description>";
    std::string _dBidx = "idx";
    std::string _dBsmx = "smx";

    // Only the older store screens read these four.
    int _price = 1000;
    int _priceGold = 0;
    int _buyCount = 1;
    int _reqLevel = 0;

    int _maxCount = 1;
    int _reqUpgradeLevel = 0;
    int PowerLevel = 0;
    bool _enbleInStore = true;
    bool _canUpgrade = true;
    bool _previewable = true;
    // What the hangar shows while a ship is secret.
    Ref<SceneObject> _coveredModel;
    // Is chosen automatically only for ships that list it.
    bool uniqueItem = false;
    Ref<RocketSubclass> subclass;
    Ref<RocketTier> tier;
    Ref<MachineGunTier> machineGunTier;
    List<Ref<KS_Item>> camos;

    const std::string& GetDBidx() const { return _dBidx; }
    const std::string& GetDBsmx() const { return _dBsmx; }
    const std::string& GetClass() const { return _class; }
    const std::string& GetItemName() const { return _name; }
    const std::string& GetItemDesc() const { return _description; }
    int GetItemPrice() const { return _price; }
    int GetItemPriceGold() const { return _priceGold; }
    int GetItemReqLevel() const { return _reqLevel; }
    int GetBuyCount() const { return _buyCount; }
    bool GetStoreStatus() const { return _enbleInStore; }
    bool GetPreviewStatus() const { return _previewable; }
    void SetCanUpgrade(bool canUpgrade) { _canUpgrade = canUpgrade; }
    bool GetCanUpgrade() const { return _canUpgrade && _enbleInStore; }
    bool GetHidenStatus() const { return false; }
    bool ShipSupport(Ref<SceneObject> /*ship*/) const { return false; }

    // None for an item without a price.
    Ref<CurrencyOffer> Offer() const;
    std::string GetDisplayName() const;
    ui::Sprite GetIcon() const;
    // A camouflage or a decal.
    bool IsPaint() const { return _itemClass == ItemClass::COLOR || _itemClass == ItemClass::DECALS; }

    // Whether the menus keep it secret, because it lies too far above the player's level.
    bool GetHidenEffect() const;
    bool IsNeedToSkipLoading() const { return IsPaint() && GetHidenEffect(); }
    bool IsAvailableByLevel() const;
    int GetReqUpgradeLevel() const;
    // Whether enough upgrade steps have been made on the current ship.
    bool IsAvailableByShipUpgradeLevel() const;
    // Whether the player can pay for an upgrade of this ship.
    bool CanUpgradeAnything() const;

    static void Describe(Type<KS_Item>& type);

private:
    mutable Ref<CurrencyOffer> offer;
};

}  // namespace vantorra
