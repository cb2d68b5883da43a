/*
 * Holds the item catalogue and the current selection, and judges whether that selection may be
 * used. Lookups go through Definitions(), a cached list of the KS_Item of each catalogue entry.
 * Paint is judged against ShipItem, so a ship has to be selected first; OnStart sees to that with
 * the default ship. CanStartBattle works by changing the selection through the customiser and
 * putting the ship back afterwards.
 */
#include "profile/ks_lodout_data.h"

#include "core/helpers/utilities.h"
#include "core/singleton.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"
#include "vehicles/model/ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {

REGISTER_COMPONENT(KS_LodoutData);

void KS_LodoutData::Describe(Type<KS_LodoutData>& type) {
    // After the inventory, whose saved entries must be loaded before any is created here.
    type.Order(-80);
    DESCRIBE_FIELDS(DefaultShip, PrimaryWeapon, SecondaryWeapon, Ability, ShipMaterial, ShipDecal, Items, Consumables,
                    DefaultCamouflage);
    DESCRIBE_PROPERTIES(ship);
}

void KS_LodoutData::OnCreate() {
    // Empty entries have to go before the first call of Definitions(), which dereferences each
    // entry.
    Items.RemoveIf([](const Ref<SceneObject>& item) { return !item; });
    PublishForTheRun(instance, *this);
}

void KS_LodoutData::OnStart() {
    FindInventory();
    // Counting a ship's steps creates its upgrade entries, which the screens expect to find.
    for (const Ref<KS_Item>& item : Definitions()) {
        if (item->_itemClass == ItemClass::SHIP) UpgradeManager::Instance->CountUpgradeSteps(item->_dBidx);
    }
    // Called for its side effect: it selects the default ship if none is selected yet.
    GetShip();
}

void KS_LodoutData::OnSceneLoaded(int /*buildIndex*/) {
    FindInventory();
    Utilities::Collec();
}

void KS_LodoutData::FindInventory() {
    if (!_inventory) _inventory = Find<KestranePlayerInventory>();
}

// Keeps ship and ShipItem in step. Assigning ship directly would leave the paint checks working
// with the previous ship's id.
void KS_LodoutData::SetShip(Ref<SceneObject> object) {
    ship = object;
    ShipItem = object ? object->Get<KS_Item>() : nullptr;
}

Ref<SceneObject> KS_LodoutData::GetShip() {
    if (!ship) SetShip(DefaultShip->Object());
    return ship;
}

void KS_LodoutData::SavePrimaryWeapon(Ref<SceneObject> object) {
    PrimaryWeapon = object;
    // Drops the cached component, so that the next GetPrimaryWeaponVeh reads it from the new
    // weapon.
    primaryWeapon = nullptr;
}

Ref<VehWeapon> KS_LodoutData::GetPrimaryWeaponVeh() {
    if (!primaryWeapon) primaryWeapon = PrimaryWeapon->Get<VehWeapon>();
    return primaryWeapon;
}

const List<Ref<KS_Item>>& KS_LodoutData::Definitions() const {
    // The cache is judged by its size alone: adding or removing an entry of Items rebuilds it,
    // swapping one entry for another does not.
    if (_definitions.size() != Items.size()) {
        _definitions.clear();
        for (const Ref<SceneObject>& item : Items) {
            _definitions.Add(item->Get<KS_Item>());
        }
    }
    return _definitions;
}

Ref<KS_Item> KS_LodoutData::FindDefinition(std::string_view id) const {
    for (const Ref<KS_Item>& item : Definitions()) {
        if (item->_dBidx == id) return item;
    }
    return nullptr;
}

Ref<SceneObject> KS_LodoutData::GetItemById(std::string_view id) const {
    const Ref<KS_Item> item = FindDefinition(id);
    return item ? &item->Object() : nullptr;
}

Ref<SceneObject> KS_LodoutData::GetItemByName(std::string_view name) const {
    for (const Ref<KS_Item>& item : Definitions()) {
        if (item->_name == name) return item->Object();
    }
    return nullptr;
}

// Owning an item is not enough if it has an offer: one that requires level 5 stays barred at level
// 4. Camouflage and items without an offer skip the level check.
bool KS_LodoutData::ChekForAllowed(Ref<SceneObject> item) const {
    const KS_Item& definition = *item->Get<KS_Item>();
    if (!IsInPossession(definition)) return false;
    if (!definition.Offer() || definition._itemClass == ItemClass::COLOR) return true;
    return KS_PlayerInfo::instance->GetLevel() >= definition.Offer()->RequiredLevel();
}

bool KS_LodoutData::IsInPossession(const KS_Item& item) const {
    const PlayerInventory& inventory = *PlayerInventory::Instance;
    if (inventory.IsAlwaysHave(item._dBidx)) return true;
    switch (item._itemClass) {
        // Paint is counted under an id made from ship and paint, so a decal owned for one ship
        // does not count for another.
        case ItemClass::DECALS: return inventory.GetCountItem(item_ids::Decal(ShipItem->_dBidx, item._dBidx)) > 0;
        case ItemClass::COLOR: return inventory.GetCountItem(item_ids::Camouflage(ShipItem->_dBidx, item._dBidx)) > 0;
        case ItemClass::SECONDARYWEAPON: return inventory.HaveItem(item._dBidx) && item.IsAvailableByShipUpgradeLevel();
        default: return inventory.HaveItem(item._dBidx);
    }
}

bool KS_LodoutData::IsEquipmentAllowed() const {
    for (const Ref<SceneObject>& item : {PrimaryWeapon, SecondaryWeapon, Ability, ShipMaterial, ShipDecal}) {
        // An empty slot passes; only what is equipped can fail.
        if (item && !ChekForAllowed(item)) return false;
    }
    return true;
}

bool KS_LodoutData::CanStartBattle() {
    const auto equip = [](const std::string& shipId, bool useCamera) {
        KS_Customizer::instance->UseItemByDBX(shipId, "", useCamera, false, true);
    };

    // Copied as a string because equipping the hangar's ships below changes ShipItem.
    const std::string currentShipId = ShipItem->_dBidx;
    bool isAllAllowed = true;
    for (const Ref<KS_Item>& hangarShip : PlayerInventory::Instance->ShipsInHangar()) {
        equip(hangarShip->_dBidx, false);
        // The loop runs on after a failure, and the ship selected at the start is equipped again
        // in either case. An empty hangar gives true.
        if (!IsEquipmentAllowed()) isAllAllowed = false;
    }
    equip(currentShipId, true);
    return isAllAllowed;
}

}  // namespace vantorra
