/*
 * Runs one use of an ability on a pooled object. Init brings the effect and the weapon, announces
 * the use, calls AbilityStart and starts the timer; with a weapon template, `_abVehicle` must be
 * set before it. When the time is up, DespawnTime hands back the effect, the weapon and the object
 * itself, and OnReturnedToPool leads to AbilityStop. The subclasses put what is special about them
 * into these hooks.
 */
#include "vehicles/abilities/ability_base.h"

#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "profile/upgrades/upgrade_modification.h"
#include "vehicles/abilities/announcement.h"
#include "vehicles/battle_support.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {

REGISTER_COMPONENT(Ability_IKLights);
REGISTER_COMPONENT(Ability_Shockwave);
REGISTER_COMPONENT(Ability_SmallRockets);

void KS_Ability_Base::Describe(Type<KS_Ability_Base>& type) {
    DESCRIBE_FIELDS(_abWeapon, _abName, _abTimer, _abSfx, _abSound, _abUseMaxCount, _abWeaponDistance);
}

void KS_Ability_Base::Init() {
    Object().SetLocalScale(math::kOne);
    currentSfx = TakeAt(_abSfx, Object(), Object());
    // The weapon has to be there before AbilityStart, in which Ability_SmallRockets fires it.
    if (_abWeapon) BringWeapon();
    AnnounceUse(_abVehicle, _abName, _abSound);
    AbilityStart();
    StartRoutine(DespawnTime(_abTimer));
}

// The weapon reloads for as long as the ability lasts, so it fires one salvo.
void KS_Ability_Base::BringWeapon() {
    _abWpn = TakeAt(_abWeapon, Object(), Object())->Get<VehWeapon>();
    _abWpn->Vehicle = _abVehicle;
    _abWpn->_isGlobalPlayer = _abVehicle->_isGlobalPlayer;
    _abWpn->_reloadTimeMax = _abTimer;
    // The callback holds the vehicle and not this ability, so it does not depend on a pooled
    // object that may be in another use.
    _abWpn->OnWeaponFired = [vehicle = _abVehicle] { vehicle->OnSpecialAbilityFire(); };
    _abWpn->Weapon_Reload();
}

Routine KS_Ability_Base::DespawnTime(float seconds) {
    co_await Seconds(seconds);
    // An effect that has returned by itself may be somebody else's by now.
    const Ref<SceneObject> effect = std::exchange(currentSfx, nullptr);
    // Only an effect that still hangs on this object is returned. The exchange has emptied the
    // field, so the next use does not find the old effect.
    if (effect && effect->Parent() == &Object()) pool::Return(effect);
    if (const Ref<VehWeapon> weapon = std::exchange(_abWpn, nullptr)) pool::Return(weapon->Object());
    Object().SetParent(nullptr);
    pool::Return(Object());
}

int KS_Ability_Base::GetAbilityUseMax(int level) const {
    const float bonus = SelectedShipBonus(ModitificationTypeEnum::HeatTraps, static_cast<float>(_abUseMaxCount), level);
    // The bonus is cut toward zero, so a part of a charge is lost: 10 charges and a bonus of 2.7
    // give 12. Without a loadout or an upgrade manager the bonus is 0 and the plain count remains.
    return _abUseMaxCount + math::TruncateToInt(bonus);
}

void Ability_IKLights::Describe(Type<Ability_IKLights>& type) {
    type.Base<KS_Ability_Base>();
}

void Ability_IKLights::AbilityStart() {
    if (!_abVehicle) return;
    _abVehicle->Vehicle_SetCantHit(true);
    if (_abVehicle->_alertDetector) _abVehicle->_alertDetector->ClearRockets();
}

void Ability_IKLights::AbilityStop() {
    if (!_abVehicle) return;
    // The next flares may have been lit in the very frame in which these burn out.
    const auto isOtherUse = [this](const Ref<Ability_IKLights>& flares) { return flares != this; };
    const List<Ref<Ability_IKLights>> burning = _abVehicle->Object().GetAllInChildren<Ability_IKLights>();
    // The vehicle stays out of reach while other flares hang below it. This object may still be in
    // the list, so it must not count itself.
    _abVehicle->Vehicle_SetCantHit(std::any_of(burning.begin(), burning.end(), isOtherUse));
}

void Ability_Shockwave::Describe(Type<Ability_Shockwave>& type) {
    type.Base<KS_Ability_Base>();
}

void Ability_Shockwave::AbilityStart() {
    if (!_abVehicle) return;
    for (const Ref<SceneObject>& target : _abVehicle->_vehicleTargetSec) {
        if (target) log::Info(target->Name());
    }
}

void Ability_SmallRockets::Describe(Type<Ability_SmallRockets>& type) {
    type.Base<KS_Ability_Base>();
}

void Ability_SmallRockets::AbilityStart() {
    // Without a weapon template BringWeapon has not run, and nothing is fired.
    if (_abVehicle && _abWpn) _abWpn->Weapon_Fire(true, _abVehicle->VehicleTargets);
}

void Ability_SmallRockets::OnTakenFromPool() {
    Object().SetParent(nullptr);
}

}  // namespace vantorra
