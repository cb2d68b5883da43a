#pragma once

#include "ai/brains/brain.h"

namespace vantorra {
class VehWeapon;

// A gun on a boat or a ground unit. It turns toward the first of its carrier's targets and fires while that lies ahead.
class TurretAritifitialInteligence : public Component {
public:
    using SharedTargets = AritifitialInteligence::SharedTargets;

    // The template until the turret starts, then its own copy.
    Ref<VehWeapon> _weapon;
    float turretRotationSpeed = 25;
    Ref<SceneObject> _turretGun;
    List<Ref<SceneObject>> _firePoint;
    Ref<KillReward> _rewardFromKill;
    Ref<SceneObject> _deathEffect;

    SharedTargets CurrentTargetList() const { return _currentTargetableList; }
    void SetCurrentTargets(SharedTargets targets) { _currentTargetableList = std::move(targets); }
    TargetRecord GetPrimaryTarget() const;
    void UpdateFire();

    // Messages from the turret's hit points.
    void Damage();
    void Death();

    static void Describe(Type<TurretAritifitialInteligence>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Targetable> LiveTarget() const;
    void AimAt(Vec3 point);

    SharedTargets _currentTargetableList;
    bool _isDead = false;
    bool _turretOnTarget = false;
};

}  // namespace vantorra
