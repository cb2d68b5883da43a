/*
 * Opens, fires and closes the ship's special weapon by itself when a target allows it.
 * UpdateSpecialWeapon watches the conditions and starts LaunchSpecialWeapon, a routine that opens
 * the weapon, waits and then either fires or closes it again. Opening and closing are sent to all
 * clients, and Vehicle_ToogleSpecial applies them there.
 */
#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/overlay/hud.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kReadinessFade = 0.5F;
constexpr float kBayOpenSeconds = 1.4F;
constexpr float kSwitchVolume = 0.8F;

}  // namespace

void VehShip::UpdateSpecialWeapon() {
    // Readiness jumps to 1 when all conditions hold and otherwise fades by 0.5 a second, so from 1
    // it is gone after two seconds.
    _specialWeaponReadyStatus =
        CanChargeSpecialAbility() ? 1 : math::Clamp01(_specialWeaponReadyStatus - kReadinessFade * time::Delta());
    // The flag keeps a second routine from starting while the first one waits.
    if (_specialWeaponReadyStatus == 1 && !_specialWeaponLaunchRoutine) StartRoutine(LaunchSpecialWeapon());
}

bool VehShip::CanChargeSpecialAbility() const {
    return _shipAbilityUseCnt >= 1 && !_controlSpecialWeapon && ProximalToSightTarget &&
           _shipAbilityDelayProcent >= 1 && InSpecialFireRange() && !IsBlockedFire();
}

bool VehShip::InSpecialFireRange() const {
    const Ref<KS_Ability_Base> ability = _ship ? _ship->GetShipAbility() : nullptr;
    // Without a target the distance is 0 and passes, which is why the caller tests for a target as
    // well.
    return ability && GetDisanceToTarget() <= static_cast<float>(ability->_abWeaponDistance);
}

Routine VehShip::LaunchSpecialWeapon() {
    _specialWeaponLaunchRoutine = true;
    if (!Vehicle_Death && !_controlSpecialWeapon) Vehicle_ToogleSpecial_MP(true);
    co_await Seconds(kBayOpenSeconds);

    // The pilot can die, start landing or lose the target during the wait, so the conditions are
    // tested again.
    const bool canFire = !Vehicle_Death && !landingProcess && !_isObserver && !IsBlockedFire();
    if (canFire && InFireRange() && ProximalToSightTarget) {
        OnPlayerMissileFire();
        SetControlFireSecodary(true);
    } else {
        ControlFireSecodary = false;
        // Nothing was fired, so the charge is put back to full.
        _shipAbilityDelayProcent = 1;
        _specialWeaponReadyStatus = 0;
        Vehicle_ToogleSpecial_MP(false);
    }
    _specialWeaponLaunchRoutine = false;
}

void VehShip::Vehicle_ToogleSpecial_MP(bool on) {
    if (_ship && _ship->GetShipAbility() && _view)
        _view->Call(&VehShip::Vehicle_ToogleSpecial, relay::To::All, ValueList{on}, "");
}

void VehShip::Vehicle_ToogleSpecial(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info) || values.empty()) return;
    const bool on = values[0].AsBool();
    // Cleared even when the weapon is already in the state asked for.
    _shipAbilityUsed = false;
    if (!_ship || on == _controlSpecialWeapon) return;

    _controlSpecialWeapon = on;
    _ship->ActivateSpecialWeapon(on);
    if (!_isGlobalPlayer) return;
    if (Hud::instance) Hud::instance->EnableSpecCrosshair(on);
    if (AircraftHud) AircraftHud->EnableSpecCrosshair(on);
    const int sound = on ? 0 : 1;
    if (_ship->_SpecSwitchSound.HasIndex(sound)) PlayAtCamera(_ship->_SpecSwitchSound[sound], kSwitchVolume);
}

void VehShip::OnSpecialAbilityFire() {
    if (_ship) _ship->OnSpecialWeaponFired(1);
}

}  // namespace vantorra
