/*
 * Advances a lock from 0 to 1 over time, tells the vehicle when it completes, and then fades a
 * highlight. The target's components are looked up on demand and cached.
 */
#include "vehicles/targeting/vehicel_targetibles.h"

#include "vehicles/damage/child_collider_controll.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kLockSpeedScale = 100;
constexpr float kHighlightFade = 5;

}  // namespace

void VehicelTargetibles::SetTarget(Ref<Targetable> aimedAt) {
    target = aimedAt;
    // Without this the getters would go on returning the previous target's components. The lock
    // and its progress carry over to the new target.
    cachedCollider = nullptr;
    cachedFireable = nullptr;
}

void VehicelTargetibles::SetLockProcess(float progress) {
    lockProcess = math::Clamp01(progress);
    if (lockProcess < 1 || locked) return;
    // Raised before the call, so that setting the progress again from there can't announce the
    // lock twice.
    locked = true;
    if (Vehicle) Vehicle->OnTargetLock();
    _targetHLightning = 1;
}

Ref<ChildColliderControll> VehicelTargetibles::GetCollider() {
    if (!cachedCollider && target) cachedCollider = target->Get<ChildColliderControll>();
    return cachedCollider;
}

Ref<FireableObjects> VehicelTargetibles::GetFireable() {
    if (!cachedFireable && target) cachedFireable = target->Get<FireableObjects>();
    return cachedFireable;
}

void VehicelTargetibles::Update() {
    if (!locked) {
        SetLockProcess(lockProcess + LockSpeed * kLockSpeedScale * time::Delta());
    } else if (_targetHLightning > 0) {
        // Fades from 1 in about 0.2 seconds; the last step may end slightly below 0.
        _targetHLightning -= kHighlightFade * time::Delta();
    }
}

}  // namespace vantorra
