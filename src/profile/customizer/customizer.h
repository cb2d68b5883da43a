#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {
class KestranePlayerInventory;
class KS_Item;
class KS_LastEquipBehaviour;
class Sound;
class VehShip;
enum class ItemClass;

// Every change of equipment goes through here: it puts an item into the loadout, shows it on the hangar's aircraft,
// points the camera at it and remembers it. In a battle there is no hangar, and only the loadout changes.
class KS_Customizer : public Component {
public:
    static inline Ref<KS_Customizer> instance;

    Ref<VehShip> Vehicle;
    bool isHangar = true;
    // Copies of the loadout at the start, which a first run equips.
    Ref<SceneObject> Ship;
    Ref<SceneObject> PrimaryWeapon;
    Ref<SceneObject> SecondaryWeapon;
    Ref<SceneObject> Ability;
    Ref<SceneObject> ShipMaterial;
    Ref<SceneObject> ShipDecal;
    // What an aircraft that is not owned carries.
    Ref<SceneObject> DefaultShipMaterial;
    Ref<SceneObject> DefaultShipDecal;
    Ref<SceneObject> DefaultPrimaryWeapon;
    Ref<SceneObject> DefaultSecondaryWeapon;
    // Listed by the older store.
    List<Ref<SceneObject>> CustomItems;
    Asset<Sound> _ChangePrimarySound;
    Asset<Sound> _ChangeSecondarySound;
    Asset<Sound> _ChangeUpgradeSound;
    Asset<Sound> _ColorPrimarySound;
    std::string lastItemBuyIdx;
    bool vehicleLoaded = false;
    bool updateFleets = false;
    bool LeadersSeted = false;

    // Equipping, by id (or older id) and by object name.
    void UseItemByDBX(std::string idx, std::string smx, bool useCamera, bool skipBuyed, bool save);
    bool ChangeShipLogic(const std::string& name, bool useFx, bool skipBuyed, bool save);
    bool ChangePrimaryLogic(const std::string& name, bool useFx, bool skipBuyed, bool save);
    bool ChangeSecondaryLogic(const std::string& name, bool useFx, bool skipBuyed, bool save);
    bool ChangeAbilityLogic(const std::string& name, bool useFx, bool skipBuyed, bool save);
    bool ChangeColorLogic(const std::string& name, bool useFx, bool skipBuyed, bool save);
    bool ChangeShip(const std::string& name) { return ChangeShipLogic(name, true, false, true); }
    bool ChangePrimary(const std::string& name) { return ChangePrimaryLogic(name, true, false, true); }
    bool ChangeSecondary(const std::string& name) { return ChangeSecondaryLogic(name, true, false, true); }
    bool ChangeAbility(const std::string& name) { return ChangeAbilityLogic(name, true, false, true); }
    bool ChangeColor(const std::string& name) { return ChangeColorLogic(name, true, false, true); }
    Ref<SceneObject> GetItemFromClass(const std::string& name) const;

    void SetShip(Ref<SceneObject> item) { Ship = item; }
    void SetPrimaryWeapon(Ref<SceneObject> item) { PrimaryWeapon = item; }
    void SetSecondaryWeapon(Ref<SceneObject> item) { SecondaryWeapon = item; }
    void SetAbility(Ref<SceneObject> item) { Ability = item; }
    void SetMaterial(Ref<SceneObject> item) { ShipMaterial = item; }
    void SetDecal(Ref<SceneObject> item) { ShipDecal = item; }
    Ref<SceneObject> GetShip() const { return Ship; }
    Ref<SceneObject> GetPrimaryWeapon() const { return PrimaryWeapon; }
    Ref<SceneObject> GetSecondaryWeapon() const { return SecondaryWeapon; }
    Ref<SceneObject> GetAbility() const { return Ability; }
    Ref<SceneObject> GetMaterial() const { return ShipMaterial; }

    // The camera's views.
    void SetPlaneCusimozeMode();
    void SetPrimaryWeaponCusimozeMode();
    void SetSecondaryWeaponsCusimozeMode();
    void SetAbilityCusimozeMode();
    void SetColorCusimozeMode();
    Vec3 GetDefaultAircraftPosition() const { return _defaultAircraftPosition; }
    Vec3 GetDefaultAircraftRotation() const { return _defaultAircraftRotation; }

    // The first call in a hangar loads the last equipment.
    void LoadLastEquipOnce();
    void LoadLastEquip();
    void LoadFirsGameQuip();
    // Nothing while equipment is lent.
    void SaveLastEquip();

    // Equips an item for one battle, owned or not. The player's own last equipment is kept as it was saved, and
    // comes back when the lend ends: at once when no battle follows, or as the hangar loads after it.
    void LendItemByDBX(const std::string& idx);
    void EndLend();
    bool IsLent() const { return _isLent; }

    void PreviewItem(const std::string& idx, const std::string& smx);
    void OnPreviewStart() {}
    void OnPreviewStop();
    const std::string& GetLastPreviewable() const { return LastPewviewableItemIdx; }

    // The checks before a battle (battle_checks.cpp). They tell the player what is wrong.
    bool CheckPlayerInventory();
    bool CheckPlayerAircraft();
    void OnAcceptRemoveAllUnhaveItems();
    void OnAcceptFuelFast();

    // The choice of the best equipment (best_equipment.cpp).
    void ChangeToBestEquipment();
    void ChangeToBestEquipmentImplementation();
    List<Ref<KS_Item>> GenerateListOfPlayerItems() const;
    void UseBestItemFromListByCategory(const List<Ref<KS_Item>>& candidates, ItemClass category);
    void AutoequipBestPrimaryWeaponBasedOnUpgradeLevel();
    void AutoequipBestSecondaryWeaponBasedOnUpgradeLevel();

    // What the older store sends (older_store_messages.cpp).
    void ItemBuy(const std::string& itemIdx, int price, int priceGold, int count);
    void SetLastItemDbx(const std::string& idx) { lastItemBuyIdx = idx; }
    void OnItemParsed();
    void OnFleetCreated() { updateFleets = true; }
    void OnBuyItem();
    void OnNameChanged();
    void OnGetLeaders() { LeadersSeted = true; }
    void GetAllLeaders() {}
    void OnPremiumGeted() {}
    void LodoutItems_Reload() {}
    void MarketItems_Reload() {}
    bool CheckSupportItem(Ref<SceneObject> item);
    static std::string GetItemDBsmxFromGO(Ref<SceneObject> item);
    // Field `n`, from 1, of a text like "|a|b|".
    static std::string GetEq(const std::string& list, int n, char separator);

    static void Describe(Type<KS_Customizer>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override { LoadLastEquipOnce(); }
    void EquipRememberedItems();
    void AutoequipBestWeapon(ItemClass category);
    bool FitsAircraft(Ref<KS_Item> item) const;

    Ref<KS_LastEquipBehaviour> _lastEquipBehaviour;
    Ref<KestranePlayerInventory> _inventory;
    Vec3 _defaultAircraftPosition;
    Vec3 _defaultAircraftRotation;
    // The current aircraft while the best-equipment pass visits the others.
    std::string backupShipDBX;
    // The item that a preview has replaced.
    std::string LastPewviewableItemIdx;
    bool _isLent = false;
};

}  // namespace vantorra
