/*
 * Fits a vehicle with its model, weapons, paint and ability, either directly or by sending item
 * names to the other clients. InitialtemsMpSendEvent asks for the items, the player's own vehicle
 * answers with one call per item, and each receiver checks the sender and the item before it
 * equips anything. The model has to come first, because the paint goes onto it and it is told of a
 * new primary weapon. ChangeHelicopter joins both ways: it equips here, then announces the result.
 */
#include "battle_ui/effects/effect_streak.h"
#include "core/helpers/utilities.h"
#include "meta/tournament/prescribed_items.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "net/reconecter.h"
#include "platform/scene/scene.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_camo.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

// None, with a line in the log, unless the name is that of an item with a `Kind`.
template <class Kind>
Ref<SceneObject> ItemNamed(const std::string& name) {
    const Ref<SceneObject> item = KS_Customizer::instance->GetItemFromClass(name);
    // The kind is tested along with the item, because the code that equips it reads that component
    // without a check.
    if (item && item->Get<Kind>()) return item;
    log::Error("Ignored the unknown item " + name);
    return {};
}

// Paint travels by this id and not by object name, to match the lookup in
// Vehicle_ChangeMaterial_MP. The item must carry a KS_Item.
const std::string& IdOf(Ref<SceneObject> item) {
    return item->Get<KS_Item>()->GetDBidx();
}

// Under Aero the copy needs the model pitch to lie right; directly under the vehicle it gets no
// turn at all. TiltIntoFlight takes the same pitch off again when it reads the angles.
Ref<SceneObject> Attach(Ref<SceneObject> original, VehShip& vehicle) {
    const Ref<SceneObject> copy = Instantiate(original, vehicle.Aero ? vehicle.Aero : vehicle.Object());
    copy->SetLocalPosition(math::kZero);
    copy->SetLocalEuler({vehicle.Aero ? VehShip::kModelPitch : 0, 0, 0});
    // A fresh copy would otherwise show up on a vehicle that is dead or only observing.
    if (vehicle.Vehicle_Death || vehicle.IsObserver()) vehicle.RenderStatus(false);
    return copy;
}

void RemoveModel(VehShip& vehicle) {
    if (vehicle._ship) vehicle._ship->Free();
    vehicle._ship = nullptr;
}

// The player's own aircraft in battle gives up its trails and keeps the lens. In the hangar, and
// on everybody else's aircraft, the lens and the push point go instead.
void AdoptStreak(VehShip& vehicle) {
    Ship& model = *vehicle._ship;
    const Ref<EffectStreak> streak = model.Get<EffectStreak>();
    if (!streak) return;
    vehicle.StreakCmp = streak;
    if (vehicle._isGlobalPlayer && !vehicle.isHangar) return model.DisableTrails();
    streak->DestroyLens();
    model.DisablePushPoint();
}

// The original must carry a Ship, as the new model is used at once. For names from the network,
// ItemNamed has made sure of that.
void ReplaceModel(VehShip& vehicle, Ref<SceneObject> original) {
    RemoveModel(vehicle);
    vehicle.ShipMesh = Attach(original, vehicle);
    vehicle._ship = vehicle.ShipMesh->Get<Ship>();
    vehicle._ship->SetVehicle(vehicle);
    if (vehicle._ship->AnimationRoot) vehicle._animationRoot = vehicle._ship->AnimationRoot;
    AdoptStreak(vehicle);
}

// The order matters: the model's figures are read first, the upgrades may then change them, and
// only then is health filled up to maxHp. On a copy of another human's aircraft the figures are
// not read, so health is set from the maxHp it already has.
void EquipModel(VehShip& vehicle, Ref<SceneObject> original) {
    log::Info("Vehicle_SetShip_MP");
    ReplaceModel(vehicle, original);
    const Ship& model = *vehicle._ship;
    if (!Utilities::IsMainMenu() && (vehicle._isGlobalPlayer || (vehicle.Pilot && vehicle.Pilot->isBot))) {
        vehicle.maxHp = model.GetMaxHp(0);
        vehicle.maneuverability = model.GetManeuverability(0);
        vehicle.speedMax = model.GetSpeedMax(0);
    }
    if (vehicle._isGlobalPlayer) vehicle.Vehicle_UpdateUpgrade();
    if (!vehicle._fireable) return;
    vehicle._fireable->SetHealth(vehicle.maxHp);
    // In a mission the regeneration speed is left as it was.
    if (!IsDefaultMode(RoundType::KS_MISSION)) vehicle._fireable->SetRegenSpeed(model.prop_hpRegen);
}

// Slots are numbered from 1, so number 1 is index 0, and number must not be lower. Asking for
// number 3 in a list of one grows it to three and leaves the second slot empty, which is why loops
// over the weapons test each entry.
void ReplaceWeapon(VehShip& vehicle, List<Ref<VehWeapon>>& slots, Ref<SceneObject> original, int number) {
    if (number > slots.Count()) slots.resize(static_cast<std::size_t>(number));
    // Taken only after the resize, since growing the list can move its elements and leave an
    // earlier reference dangling.
    Ref<VehWeapon>& slot = slots[number - 1];
    if (slot) slot->Free();
    slot = Attach(original, vehicle)->Get<VehWeapon>();
    slot->Vehicle = vehicle;
}

void EquipLauncher(VehShip& vehicle, Ref<SceneObject> original) {
    // Vehicle_ChangeSecondaryWeapon alone swaps the launcher without noting the original here.
    vehicle.mainSecondaryWeapon = original;
    vehicle.Vehicle_ChangeSecondaryWeapon(original, 1);
}

// The camouflage sits on the model and not on the vehicle, so paint put on before a model swap is
// gone with the old model. Without a model, or with one that has no ShipCamo, nothing happens.
void Paint(const VehShip& vehicle, Ref<SceneObject> item) {
    const Ref<ShipCamo> camo = vehicle._ship ? vehicle._ship->Get<ShipCamo>() : nullptr;
    if (camo) camo->SetCamouflage(item->Get<ItemShipCamouflage>()->Camouflage());
}

// A vehicle keeps its first ability, so that changing aircraft does not refill the charges.
void EquipAbility(VehShip& vehicle, Ref<SceneObject> item) {
    if (vehicle._theAbility) return;
    const KS_Ability_Base& ability = *item->Get<KS_Ability_Base>();
    vehicle._theAbility = item;
    // The limit and the charges left start out equal: an ability with 3 uses sets both to 3.
    vehicle.maxTraps = vehicle._abilityUseCnt = ability.GetAbilityUseMax(0);
    vehicle._theAbilityDelayMax = ability._abTimer;
    vehicle.Vehicle_ReloadAbility();
}

void CoverSecretModel(VehShip& vehicle) {
    const Ref<KS_Item> item = vehicle._ship->GetKsItem();
    if (!item || !item->_coveredModel || !item->GetHidenEffect()) return;
    vehicle._animationRoot->SetActive(false);
    // The cover hangs under ShipMesh and not under the animation root, which has just been
    // switched off and would hide it too.
    Instantiate(item->_coveredModel, vehicle.Object().Position(), vehicle.Object().Rotation(), vehicle.ShipMesh);
}

}  // namespace

void VehShip::InitialtemsMpSendEvent() {
    // In the hangar there is nobody to ask, so the vehicle answers itself. Outside it, a vehicle
    // without a view does nothing.
    if (isHangar) {
        InitialtemsMpSendEvent_MP();
    } else if (_view) {
        _view->Call(&VehShip::InitialtemsMpSendEvent_MP, relay::To::All, "");
    }
}

void VehShip::InitialtemsMpSendEvent_MP(const std::string&) {
    // The request reaches the vehicle's copy on every client, but only the client whose player
    // flies it knows the loadout and answers.
    if (!_isGlobalPlayer) return;
    log::Info("InitialtemsMpSendEvent_MP");
    if (const Ref<KS_LodoutData> loadout = KS_LodoutData::instance) {
        return Vehicle_SetPlayerItems(loadout->GetShip(), loadout->GetPrimaryWeapon(), loadout->GetSecondaryWeapon(),
                                      loadout->GetMaterial(), loadout->GetAbility(), loadout->GetDecal());
    }
    log::Info("<color=red>Occurrence debug message. Check InitialtemsMpSendEvent_MP call</color>");
    const KS_Customizer& customizer = *KS_Customizer::instance;
    Vehicle_SetPlayerItems(customizer.Ship, customizer.PrimaryWeapon, customizer.SecondaryWeapon,
                           customizer.ShipMaterial, customizer.Ability, customizer.ShipDecal);
}

void VehShip::Vehicle_SetPlayerItems(Ref<SceneObject> ship, Ref<SceneObject> weapons, Ref<SceneObject> missiles,
                                     Ref<SceneObject> material, Ref<SceneObject> ability, Ref<SceneObject> decal) {
    // Past this line nothing is equipped on this client, as the calls go to the others only;
    // ChangeHelicopter has done the local part beforehand. The ship, weapons and missiles must be
    // set, while paint and ability may be missing.
    if (isHangar || IsAIPlayer()) return Vehicle_SetPlayerItemsLocal(ship, weapons, missiles, material, ability, decal);
    _view->Call(&VehShip::Vehicle_SetShip_MP, relay::To::Others, ship->Name());
    _view->Call(&VehShip::Vehicle_WeaponSetPrimary_MP, relay::To::Others, weapons->Name());
    _view->Call(&VehShip::Vehicle_WeaponSetSecondary_MP, relay::To::Others, missiles->Name());
    for (const Ref<SceneObject>& paint : {material, decal}) {
        if (paint) _view->Call(&VehShip::Vehicle_ChangeMaterial_MP, relay::To::Others, IdOf(paint));
    }
    if (ability) _view->Call(&VehShip::Vehicle_ChangeAbility_MP, relay::To::Others, ability->Name());
}

// Keeps the same order as the remote calls, with the model ahead of everything that is fixed to it
// or reports to it.
void VehShip::Vehicle_SetPlayerItemsLocal(Ref<SceneObject> ship, Ref<SceneObject> weapons, Ref<SceneObject> missiles,
                                          Ref<SceneObject> material, Ref<SceneObject> ability, Ref<SceneObject> decal) {
    EquipModel(*this, ship);
    Vehicle_ChangePrimaryWeapon(weapons, 1);
    EquipLauncher(*this, missiles);
    for (const Ref<SceneObject>& paint : {material, decal}) {
        if (paint) Paint(*this, paint);
    }
    if (ability) EquipAbility(*this, ability);
}

// An unknown name leaves the present model in place, so a bad call cannot strip the aircraft.
void VehShip::Vehicle_SetShip_MP(const std::string& ship, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    if (const Ref<SceneObject> item = ItemNamed<Ship>(ship)) EquipModel(*this, item);
}

void VehShip::Vehicle_WeaponSetPrimary_MP(const std::string& name, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    if (const Ref<SceneObject> item = ItemNamed<VehWeapon>(name)) Vehicle_ChangePrimaryWeapon(item, 1);
}

void VehShip::Vehicle_WeaponSetSecondary_MP(const std::string& name, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    if (const Ref<SceneObject> item = ItemNamed<VehWeapon>(name)) EquipLauncher(*this, item);
}

void VehShip::Vehicle_ChangeMaterial_MP(const std::string& camouflage, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    const Ref<SceneObject> item = KS_LodoutData::instance->GetItemById(camouflage);
    // Paint reads the ItemShipCamouflage unchecked, so an unknown id, or one that belongs to
    // another kind of item, has to stop here.
    if (!item || !item->Get<ItemShipCamouflage>()) return log::Error("null " + camouflage);
    Paint(*this, item);
}

void VehShip::Vehicle_ChangeAbility_MP(const std::string& ability, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    if (const Ref<SceneObject> item = ItemNamed<KS_Ability_Base>(ability)) EquipAbility(*this, item);
}

void VehShip::ChangeHelicopter(Ref<KS_Item> ship) {
    // A tank that was never filled would end the battle at once.
    const Ref<AircraftFuelBehaviour> tank = _ship ? _ship->Fuel : nullptr;
    // The tank goes with the old model, so its level is read before RemoveModel. A filled tank at
    // 40 hands on 40; an unfilled one hands on what the old model was itself still due to restore;
    // without a model there is nothing to hand on.
    int fuel = _ship ? _ship->FuelToRestore : Ship::kNoFuelToRestore;
    if (tank && tank->IsInitialized()) fuel = tank->CurrentFuel();
    RemoveModel(*this);

    KS_Customizer::instance->UseItemByDBX(ship->GetDBidx(), "", true, false, true);
    // In a tournament the hangar only counts the lives: everybody flies the same.
    EquipPrescribedItems(Relay().RoomProperties());
    KS_LodoutData& loadout = *KS_LodoutData::instance;
    Vehicle_SetPlayerItemsLocal(loadout.GetShip(), loadout.GetPrimaryWeapon(), loadout.GetSecondaryWeapon(),
                                loadout.GetMaterial(), loadout.GetAbility(), loadout.GetDecal());
    // Possible only now, because _ship is the new model from here on.
    _ship->FuelToRestore = fuel;
    InitialtemsMpSendEvent();
    if (!_isGlobalPlayer) return;
    Reconecter::lastUsedShip = ship->GetDBidx();
    if (GameMode::instance) GameMode::instance->ReassignPlayerFromShip(this);
}

// Swaps the model without reading hit points or speed from it, unlike EquipModel. Health is
// refilled to the maxHp in force after the upgrades.
void VehShip::Vehicle_ChangeShip(Ref<SceneObject> original, const std::string& /*name*/) {
    ReplaceModel(*this, original);
    if (_isGlobalPlayer) Vehicle_UpdateUpgrade();
    if (isHangar) CoverSecretModel(*this);
    Vehicle_UseStreakStage();
    if (_fireable) {
        _fireable->SetHealth(maxHp);
        _fireable->SetRegenSpeed(_ship->prop_hpRegen);
    }
    // The launchers outlive the model swap, so they have to set up their pilons again for the new
    // one.
    for (const Ref<VehWeapon>& launcher : _secondaryWeapons) {
        if (launcher) launcher->ReloadPilons();
    }
}

void VehShip::Vehicle_ChangePrimaryWeapon(Ref<SceneObject> original, int number) {
    ReplaceWeapon(*this, _primaryWeapons, original, number);
    // Told after the swap, so that the model finds the new weapon in its slot.
    if (_ship) _ship->OnShipWeaponPrimaryChanged();
}

void VehShip::Vehicle_ChangeSecondaryWeapon(Ref<SceneObject> original, int number) {
    ReplaceWeapon(*this, _secondaryWeapons, original, number);
    if (_isGlobalPlayer) Vehicle_UpdateMissilesUpgrade();
}

}  // namespace vantorra
