/*
 * Turns a turret toward the first entry of a target list it shares with its carrier, and tells its
 * weapon each frame whether to fire. The body turns about its own up axis while the gun, if there
 * is one, handles elevation. Damage and Death arrive from outside, and _isDead makes both ignore
 * whatever follows the first death.
 */
#include "ai/turrets/ai_turret.h"

#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "platform/render/shatter_effect.h"
#include "platform/scene/type.h"
#include "vehicles/damage/kill_reward.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr float kOnTargetAngle = 10;
constexpr float kWreckSeconds = 1;

}  // namespace

REGISTER_COMPONENT(TurretAritifitialInteligence);

void TurretAritifitialInteligence::Describe(Type<TurretAritifitialInteligence>& type) {
    DESCRIBE_FIELDS(_weapon, turretRotationSpeed, _turretGun, _firePoint, _rewardFromKill, _deathEffect);
    DESCRIBE_OPERATIONS(Damage, Death);
    DESCRIBE_PROPERTIES(_isDead, _turretOnTarget);
}

void TurretAritifitialInteligence::OnStart() {
    if (!_weapon) return;
    // From here on the field holds the copy, a child of the turret, so later changes do not touch
    // the template.
    _weapon = Instantiate(_weapon, Object().Position(), Object().Rotation(), Ref<SceneObject>(Object()));
    _weapon->FirePoints = _firePoint;
    _weapon->_openFire = false;
}

void TurretAritifitialInteligence::OnFrame() {
    // Firing comes before aiming, so it goes by the alignment found in the previous frame.
    UpdateFire();
    if (const Ref<Targetable> target = LiveTarget()) AimAt(target->Object().Position());
}

TargetRecord TurretAritifitialInteligence::GetPrimaryTarget() const {
    return _currentTargetableList && !_currentTargetableList->empty() ? _currentTargetableList->front() : nullptr;
}

Ref<Targetable> TurretAritifitialInteligence::LiveTarget() const {
    const TargetRecord record = GetPrimaryTarget();
    return record ? record->Target() : nullptr;
}

void TurretAritifitialInteligence::UpdateFire() {
    if (!_weapon) return;
    // Called even when there is nothing to shoot at, with false and, if no list was set, an empty
    // one.
    _weapon->Weapon_Fire(LiveTarget() && _turretOnTarget,
                         _currentTargetableList ? *_currentTargetableList : TargetList{});
}

void TurretAritifitialInteligence::AimAt(Vec3 point) {
    SceneObject& body = Object();
    const Vec3 up = body.Up();
    const Vec3 way = point - body.Position();
    // Splits the way into a part along the body's up axis and a flat rest. With up (0, 1, 0), a
    // way of (30, 10, 40) gives height 10 and a flat length of 50, so the gun rises by about 11
    // degrees.
    const float height = math::Dot(way, up);
    const Vec3 flat = way - up * height;
    const float step = turretRotationSpeed * time::Delta();
    body.SetRotation(math::RotateTowards(body.Rotation(), math::LookRotation(flat, up), step));

    if (!_turretGun) return;
    const Quat elevation = math::LookRotation({0, height, math::Length(flat)});
    _turretGun->SetLocalRotation(math::RotateTowards(_turretGun->LocalRotation(), elevation, step));
    // Only the sideways angle counts, up to and including 10; the gun may still be rising when
    // fire opens.
    _turretOnTarget = std::abs(Utilities::GetAngleToTarget(body, point).y) <= kOnTargetAngle;
}

void TurretAritifitialInteligence::Damage() {
    if (_isDead) return;
    if (const Ref<VehShip> pilot = GameMode::LocalVehicle()) pilot->HitHighlight(Object(), 1);
}

void TurretAritifitialInteligence::Death() {
    if (_isDead) return;
    // Set before the reward, so a repeated message cannot pay it twice.
    _isDead = true;

    if (_rewardFromKill) _rewardFromKill->AddReward();
    if (_deathEffect) Instantiate(_deathEffect, Object().Position(), Object().Rotation());
    if (const Ref<ShatterEffect> shatter = ShatterEffect::Instance) {
        shatter->Object().SetPosition(Object().Position());
        shatter->Trigger();
    }
    Destroy(Object(), kWreckSeconds);
}

}  // namespace vantorra
