/*
 * Carries out one use of a consumable in OnStart: the effect, the weapon, the announcement, the
 * subclass's AbilityStart and last the timed destruction. `_abVehicle` has to be set before
 * OnStart, since BringWeapon and Cons_Repair use it without a check.
 */
#include "vehicles/abilities/consumable_base.h"

#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "vehicles/abilities/announcement.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {

REGISTER_COMPONENT(Cons_Repair);

void KS_Consumable_Base::Describe(Type<KS_Consumable_Base>& type) {
    DESCRIBE_FIELDS(_abWeapon, _abName, _abTimer, _abSfx, _abSound, _abUseMaxCount);
}

void KS_Consumable_Base::OnStart() {
    // The field holds the template up to here and the running copy afterwards.
    if (_abSfx) _abSfx = Instantiate(_abSfx, Object().Position(), Object().Rotation(), Object());
    if (_abWeapon) BringWeapon();
    AnnounceUse(_abVehicle, _abName, _abSound);
    AbilityStart();
    if (_abTimer != 0) Destroy(Object(), _abTimer);
}

void KS_Consumable_Base::BringWeapon() {
    const Ref<SceneObject> parent = _abVehicle->Aero ? _abVehicle->Aero : Object();
    // The weapon hangs on the vehicle's `Aero` object if there is one, otherwise on the
    // consumable.
    _abWpn = Instantiate(_abWeapon, Object().Position(), Object().Rotation(), parent)->Get<VehWeapon>();
    _abWpn->Vehicle = _abVehicle;
    _abWpn->_reloadTimeMax = _abTimer;
}

void KS_Consumable_Base::Free() {
    Destroy(this);
}

void Cons_Repair::Describe(Type<Cons_Repair>& type) {
    type.Base<KS_Consumable_Base>();
    DESCRIBE_FIELDS(repairHP);
}

bool Cons_Repair::ConsumablePreUseCheck(VehShip& vehicle) const {
    // The slightest loss is enough: 199 of 200 points give 0.995. The share is recalculated first,
    // so it is not a stale one.
    return vehicle._fireable->GetHealthProc(true) < 1;
}

void Cons_Repair::AbilityStart() {
    _abVehicle->_fireable->Repair(repairHP);
}

}  // namespace vantorra
