/*
 * Drives the guns and launchers in the vehicle's numbered slots. SetupWeaponFromPublicList fills
 * the slots, Vehicle_WeaponControl passes the fire controls on to the weapons, and the getters
 * read single slots. Launches of the local pilot are told to the other clients, which repeat them
 * on their copy in OnWeaponLaunchMP. Fire is held back by the vehicle's own state or by a block
 * kept in the room's properties.
 */
#include "meta/statistics/statistic_tracker.h"
#include "modes/game_mode.h"
#include "modes/game_mode_base.h"
#include "net/custom_properties.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_parts.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

using Weapons = List<Ref<VehWeapon>>;

constexpr int kNoViewId = -1;

// Slots are numbered from 1, so number 1 is index 0. An empty slot and a number out of range both
// give null.
Ref<VehWeapon> Numbered(const Weapons& weapons, int number) {
    return weapons.HasIndex(number - 1) ? weapons[number - 1] : nullptr;
}

// Zero or false for an empty slot.
template <class Figure>
Figure Read(const Weapons& weapons, int number, Figure VehWeapon::*figure) {
    const Ref<VehWeapon> weapon = Numbered(weapons, number);
    return weapon ? (*weapon).*figure : Figure{};
}

template <class Action>
void ForEach(const Weapons& weapons, Action action) {
    for (const Ref<VehWeapon>& weapon : weapons) {
        if (weapon) action(*weapon);
    }
}

void CloseFire(VehWeapon& weapon) {
    weapon._openFire = false;
}

Weapons Mount(const List<Ref<SceneObject>>& objects, VehShip& vehicle) {
    Weapons weapons;
    for (const Ref<SceneObject>& object : objects) {
        // An object that is missing or has no weapon still takes a place, so that later weapons
        // keep their slot numbers.
        weapons.Add(object ? object->Get<VehWeapon>() : nullptr);
    }
    ForEach(weapons, [&](VehWeapon& weapon) { weapon.Vehicle = vehicle; });
    return weapons;
}

// The level at which the player has bought the item beside `part`; none without a profile.
std::optional<int> BoughtLevel(const Component& part) {
    if (!KS_PlayerInfo::instance) {
        log::Info("Upgrades is skipped");
        return {};
    }
    const Ref<KS_Item> item = part.Get<KS_Item>();
    // A part without an item gives level 0, which is still applied; no value at all means that the
    // level is left as it is.
    return item ? KS_PlayerInfo::instance->FindBuyedItem(item->GetDBidx()) : 0;
}

}  // namespace

void VehShip::Vehicle_WeaponControl() {
    if (landingComplete || landingProcess || _isObserver || Vehicle_Death || !_enableWeapons || IsBlockedFire()) {
        // The method goes on after this, so the weapons below still get their call, with the fire
        // control off.
        _controlFirePrimary = false;
        ControlFireSecodary = false;
        ForEach(_secondaryWeapons, CloseFire);
    }
    ForEach(_primaryWeapons, [this](VehWeapon& weapon) {
        weapon.Weapon_Fire(_controlFirePrimary, ProximalToSightTarget, _overridePrimaryWeaponFirePosition);
    });
    // While the special weapon is out, the secondary weapons get no fire call from here.
    if (_controlSpecialWeapon) return;
    ForEach(_secondaryWeapons, [this](VehWeapon& weapon) {
        // On a copy of another human's vehicle such launchers are fired by OnWeaponLaunchMP, one
        // call for each launch; firing them here too could launch twice.
        const bool isToldOfEachLaunch =
            !_isGlobalPlayer && !IsAIPlayer() && weapon.TargetibleMode == VehWeapon::TargetibleModeType::MULTIPLY;
        if (!isToldOfEachLaunch) weapon.Weapon_Fire(ControlFireSecodary, VehicleTargets);
    });
}

// Runs the weapons once with both controls off, so the release reaches them at once and not with
// the next update.
void VehShip::Vehicle_FlushWeapons() {
    _controlFirePrimary = false;
    ControlFireSecodary = false;
    Vehicle_WeaponControl();
}

// Unlike Vehicle_FlushWeapons this leaves the fire controls as they are, and the next
// Vehicle_WeaponControl passes them on again.
void VehShip::Vehicle_Weapons_StopFire() {
    ForEach(_primaryWeapons, CloseFire);
    ForEach(_secondaryWeapons, CloseFire);
}

void VehShip::Vehicle_ReloadAllAmmo() {
    ForEach(_primaryWeapons, std::mem_fn(&VehWeapon::Weapon_ReloadAmmo));
    ForEach(_secondaryWeapons, std::mem_fn(&VehWeapon::Weapon_ReloadAmmo));
    // The charges of the special ability are refilled from the ship's own figure, and stay as they
    // are if the ship has no such ability.
    if (_ship && _ship->GetShipAbility()) _shipAbilityUseCnt = _ship->_shipAbilityUseCnt;
}

void VehShip::BlockPilons(bool state) {
    const auto control = [state](VehWeapon& weapon) { weapon.ControlPilons(state); };
    ForEach(_primaryWeapons, control);
    if (!_controlSpecialWeapon) ForEach(_secondaryWeapons, control);
}

bool VehShip::IsBlockedFire() {
    // The block is read from the room, so it holds for every vehicle in it; a room without the
    // property is not blocked.
    return Relay().RoomProperties().Get(room_keys::kBlock).BoolOr(false);
}

void VehShip::BlockingFire(bool block) {
    Relay().CurrentRoom()->SetProperty(room_keys::kBlock, block);
}

void VehShip::SetupWeaponFromPublicList() {
    _primaryWeapons = Mount(PrimaryWeapons, *this);
    _secondaryWeapons = Mount(SecondaryWeapons, *this);
    if (!_ship) return;
    _ship->SetVehicle(this);
    if (_ship->MainGun) _ship->MainGun->Initialize(_ship);
    // Comes last, when the slots are filled, the ship knows its vehicle and the main gun is
    // initialised.
    _ship->OnShipWeaponPrimaryChanged();
}

void VehShip::OverridePrimaryWeaponFirePosition(const List<Ref<SceneObject>>& points) {
    _overridePrimaryWeaponFirePosition = points;
}

void VehShip::Vehicle_UpdateUpgrade() {
    if (const std::optional<int> level = BoughtLevel(*_ship)) _ship->UseUpgradeLevel(*level);
}

void VehShip::Vehicle_UpdateGunUpgrade() {
    // The first primary slot has to be filled before this is called.
    VehWeapon& gun = *_primaryWeapons[0];
    if (const std::optional<int> level = BoughtLevel(gun)) gun.UseUpgradeLevelGun(*level);
}

void VehShip::Vehicle_UpdateMissilesUpgrade() {
    VehWeapon& launcher = *_secondaryWeapons[0];
    if (const std::optional<int> level = BoughtLevel(launcher)) launcher.UseUpgradeLevelMissiles(*level);
}

void VehShip::OnWeaponLaunch(const TargetRecord& target) {
    if (!_isGlobalPlayer || !HasTarget(target)) return;
    const Ref<relay::View> targetView = target->target->Get<relay::View>();
    // A target without a network view is sent as -1, for which the receivers log an error and
    // launch nothing.
    _view->Call(&VehShip::OnWeaponLaunchMP, relay::To::Others, ValueList{targetView ? targetView->ViewId() : kNoViewId},
                "");
}

void VehShip::OnWeaponLaunchMP(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info) || values.empty()) return;
    const int targetId = values[0].AsInt();
    if (targetId == kNoViewId) return log::Error("Network weapon launch failed");
    const Ref<relay::View> targetView = relay::View::Find(targetId);
    if (!targetView) return log::Error("Target int network!");

    log::Info("Launched on: " + targetView->Object().Name());
    if (const Ref<VehWeapon> weapon = GetCurrentSecondaryWeapon()) {
        weapon->Weapon_ForceLauch(
            MakeTargetRecord(this, GameMode::instance->FindTargetByGameObject(targetView->Object()), 0));
    }
}

void VehShip::OnPlayerMissileFire() {
    if (!_isGlobalPlayer) return;
    if (_gameModeBase) _gameModeBase->OnPlayerLaunchMissile();
    if (_statTracker) _statTracker->AddStatisticValue(StatisticTracker::LAUNCHED_MISSILES_STAT, 1);
}

void VehShip::OnPlayerDestoyTarget() {
    if (_isGlobalPlayer && _gameModeBase) _gameModeBase->OnPlayerDestroyTarget();
}

// Holding the trigger with an overheated first gun does not count as firing.
bool VehShip::IsFiring() const {
    return _controlFirePrimary && !Vehicle_GetPrimaryOverheatState(1);
}

Ref<VehWeapon> VehShip::GetCurrentSecondaryWeapon() const {
    return Numbered(_secondaryWeapons, 1);
}

float VehShip::Vehicle_GetPrimaryFireRange(int number) const {
    return Read(_primaryWeapons, number, &VehWeapon::_fireRange);
}

float VehShip::Vehicle_GetSecondaryFireRange(int number) const {
    return Read(_secondaryWeapons, number, &VehWeapon::_fireRange);
}

float VehShip::Vehicle_GetPrimaryOverheat(int number) const {
    return Read(_primaryWeapons, number, &VehWeapon::_overheat);
}

bool VehShip::Vehicle_GetPrimaryOverheatState(int number) const {
    return Read(_primaryWeapons, number, &VehWeapon::_overheaded);
}

int VehShip::Vehicle_GetSecondaryAmmo(int number) const {
    return Read(_secondaryWeapons, number, &VehWeapon::_ammo);
}

float VehShip::Vehicle_GetSecondaryReloading(int number) const {
    return Read(_secondaryWeapons, number, &VehWeapon::_reloadPrecent);
}

float VehShip::Vehicle_GetPrimaryFirePower(int number, bool real) const {
    const Ref<VehWeapon> weapon = Numbered(_primaryWeapons, number);
    if (!weapon) return 0;
    return real ? weapon->Weapon_GetRealTimeFirepower() : weapon->Weapon_GetFirePower();
}

float VehShip::Vehicle_GetSecondaryFirePower(int number, bool real) const {
    constexpr int kFigureAtLevelZero = 40;
    constexpr int kFigurePerLevel = 5;
    const Ref<VehWeapon> weapon = Numbered(_secondaryWeapons, number);
    if (!weapon) return 0;
    if (real) return weapon->Weapon_GetRealTimeFirepower();
    const Ref<CurrencyOffer> price = weapon->Get<CurrencyOffer>();
    // The figure follows the level the weapon's offer requires: level 3 gives 3 * 5 + 40 = 55, and
    // a weapon without an offer gives 40.
    return static_cast<float>((price ? price->RequiredLevel() : 0) * kFigurePerLevel + kFigureAtLevelZero);
}

}  // namespace vantorra
