/*
 * Decides when a projectile ends and what its end does. Each physics step counts down the
 * lifetime, then tries the proximity fuse and, if that stays quiet, a short ray ahead. Both lead
 * to Hit or Detonate, which merely mark the projectile; EndLife does the work in the next step. It
 * returns the projectile to the pool, shows the end, deals direct and radius damage and scatters
 * sub-munitions. Damage is dealt only where the owner is simulated, or for a turret's shot at this
 * device's pilot.
 */
#include "net/player.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/trail.h"
#include "platform/scene/scene.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/child_collider_controll.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

// The ray is as long as the way flown in this time, which is more than two physics steps.
constexpr float kFeelerSeconds = 1.0F / 20;

Ref<FireableObjects> FireableBehind(const physics::Collider& collider) {
    const Ref<ChildColliderControll> relay = collider.Get<ChildColliderControll>();
    // A collider with a relay is one part of something larger, so the damage goes to whatever the
    // relay names, an AI's fireable first. Without a relay the collider must carry its own.
    if (!relay) return collider.Get<FireableObjects>();
    const Ref<FireableObjects> ofBrain = relay->GetAIFireable();
    return ofBrain ? ofBrain : relay->fireableObjects();
}

bool IsShielded(Vec3 blast, const SceneObject& victim) {
    const auto hit = physics::CastLine(blast, victim.Position());
    // The victim's own colliders do not shield it, and a line that meets nothing is open.
    return hit && !hit->collider->Object().IsBelow(victim);
}

// Smoke that is in the air stays there until it has faded.
void LeaveBehind(SceneObject& trail) {
    float fadeSeconds = 0;
    for (const Ref<Trail>& ribbon : trail.GetAllInChildren<Trail>()) {
        // The longest ribbon decides: with 0.5 and 2 seconds the trail stays for 2. Emitters are
        // stopped but add no time of their own.
        fadeSeconds = std::max(fadeSeconds, ribbon->time);
    }
    for (const Ref<ParticleEmitter>& emitter : trail.GetAllInChildren<ParticleEmitter>()) {
        emitter->Stop();
    }
    // Must be cut loose before EndLife returns the projectile, or the smoke would vanish with it.
    trail.SetParent(nullptr);
    pool::Return(trail, fadeSeconds);
}

}  // namespace

void WeapBullet::OnPhysicsStep() {
    currentTimeLive -= time::Delta();
    if (currentTimeLive < 0) return EndLife();
    // A tripped fuse skips the ray, so one step cannot report two hits.
    if (!TripsProximityFuse()) FeelAhead();
}

bool WeapBullet::IsFuseArmed() const {
    if (!_bulletDistanceDetonate || !HasTarget(Targetibles)) return false;
    // A brain keeps its record of a target that has died until its next search.
    if (_targetingVehicle && _targetingVehicle->Vehicle_Death) return false;
    // An ownerless shot is armed only if a turret fired it at this device's pilot.
    if (!Vehicle) return _isTurretShot && _targetingVehicle && _targetingVehicle->_isGlobalPlayer;
    // An unguided shot from another human's ship gets no fuse here.
    return _bulletGuidance || Vehicle->IsAIPlayer() || Vehicle->NeedControllLocal();
}

bool WeapBullet::TripsProximityFuse() {
    if (!IsFuseArmed()) return false;
    SceneObject& target = Targetibles->target->Object();
    if (math::Distance(Object().Position(), target.Position()) >= _bulletDistanceDetonateRadius) return false;
    const Ref<ChildColliderControll> relay = Targetibles->GetCollider();
    _impactPoint = target.Position();
    Hit(relay && relay->vehicle ? relay->fireableObjects() : Targetibles->GetFireable(), target);
    // True even if Hit turned the target down, for example because it only shook off the guidance.
    return true;
}

void WeapBullet::FeelAhead() {
    const auto hit = physics::CastRay(Object().Position(), Object().Forward(), _bulletSpeed * kFeelerSeconds);
    if (!hit) return;
    SceneObject& struck = hit->collider->Object();
    // The muzzle may lie inside the ship's own colliders, so these must not stop the shot.
    if (Vehicle && struck.IsBelow(Vehicle->Object())) return;
    // For everyone but this device's pilot the ray only ends the flight: no struck object is
    // stored, so DealDamage and the impact effect are skipped.
    if (!Vehicle || !Vehicle->_isGlobalPlayer) return Detonate(true);

    const Ref<FireableObjects> fireable = FireableBehind(*hit->collider);
    _impactPoint = hit->point;
    Hit(fireable, fireable ? fireable->Object() : struck);
}

void WeapBullet::Hit(Ref<FireableObjects> fireable, Ref<SceneObject> object) {
    if (fireable) {
        const bool isShell = Weapon && Weapon->Classification == WeaponClassification::PRIMARY;
        // A target whose GetCanHit is true shakes off a missile: it flies on unguided instead of
        // exploding. Primary shells and projectiles with BulletSkipAero go through to the hit.
        if (fireable->GetCanHit() && !BulletSkipAero && !isShell) return ActivateGuidance(false);
        if (Vehicle && object == &Vehicle->Object()) return;
    } else if (!object || object->Name() == kMapTriggerName || object->Tag() == kPowerUpTag) {
        return;
    }
    _hitedObject = fireable;
    _hitedGameObject = object;
    Detonate(true);
}

void WeapBullet::Detonate(bool hit) {
    currentTimeLive = -1;
    _Hit = hit;
}

void WeapBullet::EndLife() {
    // Returning comes first, so that an error further down cannot leave the projectile hitting again at every step.
    if (currentTrail) LeaveBehind(*std::exchange(currentTrail, nullptr));
    // A projectile that is still falling is a child of its ship and must not go into the pool
    // attached to it.
    if (!_isActivated) Object().SetParent(nullptr);
    pool::Return(Object());

    // The fields used from here on outlive the return, because they are reset in OnTakenFromPool.
    ShowEnd();
    if (_Hit && _hitedObject) DealDamage();
    CheckRadiusDamage();
    ReleaseSubMunitions();
}

void WeapBullet::DealDamage() {
    // Past this line a shot that is not a turret's has a Vehicle, which the branches below rely
    // on.
    if (!_isTurretShot && !(Vehicle && Vehicle->NeedControllLocal())) return;
    const float damage = RollDamage();
    SceneObject& victim = _hitedObject->Object();
    if (!victim.Get<relay::View>()) {
        victim.Send("AddDamage", damage);
    } else if (_isTurretShot || Vehicle->isLocalBot()) {
        // Turret shots and local bots hurt a networked ship directly; a networked victim that is
        // not a ship takes nothing.
        if (const Ref<VehShip> vehicle = victim.Get<VehShip>()) vehicle->DamageMe({damage, 0, 0, weaponName});
    } else {
        Vehicle->NetworkDamageHim(victim, damage, weaponName);
        Vehicle->HitHighlight(victim, damage);
    }
}

// A hit is noticed well ahead of the projectile, but it is shown where it lands.
void WeapBullet::ShowEnd() {
    if (_Hit && _hitedGameObject) {
        ShowImpact(*_hitedGameObject, _BulletEndEffect, _BulletWaterEndEffect, _impactPoint, Object().Rotation());
    } else if (!_Hit && _bulletDetonateOnExpired) {
        TakeAt(_BulletEndEffect, Object());
    }
}

void WeapBullet::CheckRadiusDamage() {
    // There is no test of _Hit, so a warhead that merely runs out of time also does its radius
    // damage.
    if (RadiusDamageDistance <= 0 || !Vehicle || !Vehicle->_isGlobalPlayer) return;
    const Vec3 blast = Object().Position();
    for (const Ref<Player>& participant : FindAll<Player>()) {
        const Ref<VehShip> victim = participant->Get<VehShip>();
        const float distance = math::Distance(blast, participant->Object().Position());
        if (!victim || victim->Vehicle_Death || distance > RadiusDamageDistance) continue;
        if (!Vehicle->Pilot->isEnemy(participant) || IsShielded(blast, victim->Object())) continue;

        const bool isEvading = !victim->_fireable || victim->_fireable->GetCanHit();
        // Damage falls off in a straight line to zero at the rim. A roll of 20 at distance 4 of 10
        // gives 12, or 6 if the victim's GetCanHit is false. Each victim gets its own roll.
        const float damage = (1 - distance / RadiusDamageDistance) * RollDamage() * (isEvading ? 1 : 0.5F);
        if (victim->NetView()) {
            Vehicle->NetworkDamageHim(victim->Object(), damage, weaponName);
        } else {
            victim->Object().Send("AddDamage", damage);
        }
        Vehicle->HitHighlight(victim->Object(), damage);
    }
}

void WeapBullet::ReleaseSubMunitions() {
    for (int index = 0; SpewerBullet && index < SpewerCount; ++index) {
        const Ref<SceneObject> piece = TakeAt(SpewerBullet, Object());
        piece->SetLocalScale(SpewerBullet->LocalScale());
        const Ref<WeapBullet> projectile = piece->Get<WeapBullet>();
        // Without a weapon, or without a WeapBullet of its own, a piece is only scenery.
        if (!projectile || !Weapon) continue;

        const auto pieces = static_cast<float>(SpewerCount);
        // The parent's damage is shared out: 20 over four pieces is 5 each. Otherwise the prefab's
        // own damage applies.
        const auto [least, most] = AutoCalculateSpewerDamage
                                       ? std::array{_bulletDamage[0] / pieces, _bulletDamage[1] / pieces}
                                       : SpewerBullet->Get<WeapBullet>()->_bulletDamage;
        // The final false keeps the pieces from turning to the target at launch, so they scatter.
        projectile->SetProjectileInfo(Vehicle, Weapon, Targetibles, least, most, weaponName, false);
    }
}

float WeapBullet::RollDamage() const {
    return Random().Range(_bulletDamage[0], _bulletDamage[1]);
}

}  // namespace vantorra
