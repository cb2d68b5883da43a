#pragma once

#include <memory>

#include "platform/base/list.h"
#include "platform/scene/ref.h"
#include "vehicles/vehicles_fwd.h"

namespace vantorra {
class ChildColliderControll;
class FireableObjects;
class Targetable;
class VehShip;

// One vehicle's lock on one target. The vehicle, its weapons and the projectiles in flight share the record.
class VehicelTargetibles {
public:
    // Completes a lock in a tenth of a second.
    static constexpr float kUsualLockSpeed = 0.1F;

    Ref<VehShip> Vehicle;
    Ref<Targetable> target;
    bool locked = false;
    // The cosine of the angle between the vehicle's nose and the target.
    float _distanceDot = 0;
    float _distanceToTarget = 0;
    float lockProcess = 0;
    float LockSpeed = 0;
    float _targetHLightning = 0;

    VehicelTargetibles(Ref<VehShip> vehicle, Ref<Targetable> aimedAt, float lockSpeed)
        : Vehicle(vehicle), target(aimedAt), LockSpeed(lockSpeed) {}

    Ref<Targetable> Target() const { return target; }
    void SetTarget(Ref<Targetable> aimedAt);
    bool Locked() const { return locked; }
    void SetLocked(bool isLocked) { locked = isLocked; }
    float LockProcess() const { return lockProcess; }
    // Reaching 1 completes the lock.
    void SetLockProcess(float progress);
    float GetLockProcent() const { return lockProcess; }
    bool GetLockedStatus() const { return locked; }
    float GetTargetHighlight() const { return _targetHLightning; }

    Ref<ChildColliderControll> GetCollider();
    Ref<FireableObjects> GetFireable();

    void Update();

private:
    Ref<ChildColliderControll> cachedCollider;
    Ref<FireableObjects> cachedFireable;
};

inline TargetRecord MakeTargetRecord(Ref<VehShip> vehicle, Ref<Targetable> target,
                                     float lockSpeed = VehicelTargetibles::kUsualLockSpeed) {
    return std::make_shared<VehicelTargetibles>(vehicle, target, lockSpeed);
}

inline bool HasTarget(const TargetRecord& record) {
    return record && record->target;
}

}  // namespace vantorra
