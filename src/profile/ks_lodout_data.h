#pragma once

#include "platform/scene/component.h"
#include "profile/items/item_ship_camouflage.h"

namespace vantorra {
class KestranePlayerInventory;
class KS_Item;
class Ship;
class VehWeapon;

// The catalogue of all items and the player's current choice from it, for the whole run. The choice lives in memory:
// the customiser saves it and brings it back.
class KS_LodoutData : public Component {
public:
    static inline Ref<KS_LodoutData> instance;

    Ref<KestranePlayerInventory> _inventory;
    Ref<SceneObject> ship;
    Ref<KS_Item> ShipItem;
    Ref<vantorra::Ship> DefaultShip;
    Ref<SceneObject> PrimaryWeapon;
    Ref<SceneObject> SecondaryWeapon;
    Ref<SceneObject> Ability;
    Ref<SceneObject> ShipMaterial;
    Ref<SceneObject> ShipDecal;
    List<Ref<SceneObject>> Items;
    // Entry n - 1 belongs to consumable button n.
    List<Ref<SceneObject>> Consumables;
    Camouflage DefaultCamouflage;

    Ref<SceneObject> Ship() const { return ship; }
    void SetShip(Ref<SceneObject> object);
    // Selects the default ship when none is selected.
    Ref<SceneObject> GetShip();
    Ref<SceneObject> GetPrimaryWeapon() const { return PrimaryWeapon; }
    Ref<VehWeapon> GetPrimaryWeaponVeh();
    Ref<SceneObject> GetSecondaryWeapon() const { return SecondaryWeapon; }
    Ref<SceneObject> GetAbility() const { return Ability; }
    Ref<SceneObject> GetMaterial() const { return ShipMaterial; }
    Ref<SceneObject> GetColor() const { return ShipMaterial; }
    Ref<SceneObject> GetDecal() const { return ShipDecal; }

    void SaveShip(Ref<SceneObject> object) { SetShip(object); }
    void SavePrimaryWeapon(Ref<SceneObject> object);
    void SaveSecondaryWeapon(Ref<SceneObject> object) { SecondaryWeapon = object; }
    void SaveAbility(Ref<SceneObject> object) { Ability = object; }
    void SaveMaterial(Ref<SceneObject> object) { ShipMaterial = object; }
    void SaveDecal(Ref<SceneObject> object) { ShipDecal = object; }

    // These answer none for an unknown item.
    Ref<SceneObject> GetItemById(std::string_view id) const;
    Ref<SceneObject> GetItemByName(std::string_view name) const;
    Ref<KS_Item> FindDefinition(std::string_view id) const;
    // The KS_Item of every entry of `Items`.
    const List<Ref<KS_Item>>& Definitions() const;

    void FindInventory();
    // Whether the item may be used with the current ship.
    bool ChekForAllowed(Ref<SceneObject> item) const;
    // Whether all that every ship in the hangar carries is allowed. It equips each of them in turn to find out.
    bool CanStartBattle();

    static void Describe(Type<KS_LodoutData>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnSceneLoaded(int buildIndex) override;

    bool IsInPossession(const KS_Item& item) const;
    bool IsEquipmentAllowed() const;

    Ref<VehWeapon> primaryWeapon;
    mutable List<Ref<KS_Item>> _definitions;
};

}  // namespace vantorra
