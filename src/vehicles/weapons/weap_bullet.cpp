/*
 * Launches pooled projectiles and flies them frame by frame. SetProjectileInfo stores the owner,
 * weapon and target, then either calls Init at once or lets the projectile drop first and calls it
 * when the motor starts. Init aims, scatters and attaches the trail; from then on OnFrame steers
 * and moves the projectile along its own forward axis. OnTakenFromPool must clear the last
 * flight's state before SetProjectileInfo fills in the next. The shared gInFlight list follows
 * enabling and disabling.
 */
#include "vehicles/weapons/weap_bullet.h"

#include "ai/turrets/ai_turret.h"
#include "battle_ui/hud/weapon_widgets.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"
#include "vehicles/battle_support.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr float kDropGravity = 2.4F;
constexpr float kClimbPitchRate = 25;
// A VERTICALLY projectile climbs for this share of its straight flight time.
constexpr float kClimbShare = 1.0F / 3;
constexpr float kFullGuidance = 3;
constexpr float kGuidanceRamp = 3;
constexpr float kSpiralSpeed = 60;
constexpr float kNearlyZero = 0.001F;

// Unordered: each projectile remembers its index in _placeInFlight, so it can leave without a
// search.
List<WeapBullet*> gInFlight;

}  // namespace

REGISTER_COMPONENT(WeapBulletTVCamera);

void WeapBulletTVCamera::Describe(Type<WeapBulletTVCamera>& type) {
    DESCRIBE_FIELDS(_tvCamera, _currentBullet);
}

void WeapBulletTVCamera::Initialize() {
    uiPlayerTvMissileController = Find<UiPlayerTVMissileController>();
    // Without the overlay there is nobody to show the picture to, so the camera is not switched
    // on.
    if (!uiPlayerTvMissileController) return;
    _tvCamera->SetActive(true);
    uiPlayerTvMissileController->SetCurrentCamera(this);
}

// The missile's next user may be somebody else.
void WeapBulletTVCamera::OnReturnedToPool() {
    _tvCamera->SetActive(false);
    // The exchange means that only a missile which had taken the overlay gives it up, and does so
    // once.
    if (const auto overlay = std::exchange(uiPlayerTvMissileController, nullptr)) overlay->SetCurrentCamera(nullptr);
}

REGISTER_COMPONENT(WeapBullet);

void WeapBullet::Describe(Type<WeapBullet>& type) {
    DESCRIBE_FIELDS(FlyBehaviour, LaunchType, _bulletSpeed, _timeToLive, RandomRotateOnStart, _lauchSpear,
                    _bulletSpiral, _bulletSpiralRamp, _activateTime);
    DESCRIBE_FIELDS(_forvardShoot, _interceptPointFactor, _bulletGuidance, _bulletGuidanceSpeed);
    DESCRIBE_FIELDS(_bulletDamage, RadiusDamageDistance, BulletSkipAero, _bulletAutodetonate, _bulletDistanceDetonate,
                    _bulletDistanceDetonateRadius, _bulletDetonateOnExpired);
    DESCRIBE_FIELDS(SpewerBullet, SpewerCount, AutoCalculateSpewerDamage);
    DESCRIBE_FIELDS(_tvCamera, EngineFlare, Trail, _BulletEndEffect, _BulletWaterEndEffect, _optimized);
    DESCRIBE_PROPERTIES(currentTimeLive, _isActivated, _bulletGuidanceActivated);
}

const List<WeapBullet*>& WeapBullet::InFlight() {
    return gInFlight;
}

void WeapBullet::OnEnable() {
    _placeInFlight = gInFlight.Count();
    gInFlight.Add(this);
    currentTimeLive = _timeToLive;
}

void WeapBullet::OnDisable() {
    // The last entry moves into the gap. Removing A from [A, B, C] gives C place 0 and leaves [C,
    // B]. The last entry itself is just written over itself and popped. Code that walks InFlight
    // while projectiles are being disabled can therefore miss one.
    gInFlight.back()->_placeInFlight = _placeInFlight;
    gInFlight[_placeInFlight] = gInFlight.back();
    gInFlight.pop_back();
}

void WeapBullet::OnTakenFromPool() {
    Vehicle = nullptr;
    Targetibles = nullptr;
    _targetingVehicle = nullptr;
    _hitedObject = nullptr;
    _hitedGameObject = nullptr;
    _Hit = false;
    // Vehicle is already null here, so OnActivateUpdated switches the flare without touching the
    // parent.
    SetIsActivated(true);
    _verticallyGuidancePoint = math::kZero;
    _bulletGuidanceMlt = 0;
    _bulletGuidanceActivated = true;
    _verticallyDelay = 1;
    _gravityVelocity = 0;
}

void WeapBullet::SetProjectileInfo(Ref<VehShip> vehicle, Ref<VehWeapon> weapon, TargetRecord target, float dmg1,
                                   float dmg2, const std::string& weaponN, bool guidanceOnInit) {
    Targetibles = std::move(target);
    Weapon = weapon;
    Vehicle = vehicle;
    _bulletDamage = {dmg1, dmg2};
    weaponName = weaponN;
    _bulletGuidanceOnInit = guidanceOnInit;
    // A shot without a ship is a turret's only if its weapon hangs somewhere below a turret brain.
    // The hit code relies on this flag to let such a shot do damage.
    _isTurretShot = !vehicle && weapon && weapon->Object().GetInParents<TurretAritifitialInteligence>();
    _targetingVehicle = HasTarget(Targetibles) ? Targetibles->target->GetVehicle() : nullptr;
    // Init reads the target, the owner and _targetingVehicle to aim, so all of them must be set
    // before this line.
    LaunchType == ProjectilLaunchType::FORWARD ? Init() : PrepareActivated();

    const bool homesOnPilot = _bulletGuidance && _targetingVehicle && _targetingVehicle->_isGlobalPlayer;
    // Only a guided projectile that is after this device's own pilot raises the alarm.
    if (homesOnPilot && _targetingVehicle->_alertDetector) _targetingVehicle->_alertDetector->AddAlert(this);
    if (_tvCamera && vehicle && vehicle->_isGlobalPlayer) _tvCamera->Initialize();
}

void WeapBullet::PrepareActivated() {
    SetIsActivated(false);
    StartRoutine(Acivate());
}

Routine WeapBullet::Acivate() {
    // Init waits as well, so a dropped projectile aims from where things are when its motor
    // starts, not when it was released.
    co_await Seconds(_activateTime);
    SetIsActivated(true);
    Init();
}

void WeapBullet::SetIsActivated(bool activated) {
    _isActivated = activated;
    OnActivateUpdated(activated);
}

void WeapBullet::OnActivateUpdated(bool activated) {
    if (currentTrail) currentTrail->SetActive(activated);
    if (EngineFlare) EngineFlare->SetActive(activated);
    // Until it is activated the projectile is a child of its ship and is carried along; activation
    // sets it free.
    if (Vehicle) Object().SetParent(activated ? nullptr : Ref<SceneObject>(Vehicle->Object()));
}

void WeapBullet::Init() {
    Object().SetLocalScale(startSize);
    // Aiming comes before the random turns, since LookAt would wipe out the spread.
    if (Vehicle && HasTarget(Targetibles) && _bulletGuidanceOnInit) AimAtLaunch();
    if (RandomRotateOnStart) {
        Object().Rotate({Random().Range(-_lauchSpear, _lauchSpear), Random().Range(-_lauchSpear, _lauchSpear), 0});
        Object().Rotate({0, 0, Random().Range(-180.0F, 180.0F)});
    }
    currentTrail = WantsTrail() ? TakeAt(Trail, Object(), Object()) : nullptr;
    // Comes last because the ray that looks for a dive point follows the final heading.
    CalculateDistanceForVerticallyWeapon();
}

bool WeapBullet::WantsTrail() const {
    const bool isPlainShell = Weapon && Weapon->Classification == WeaponClassification::PRIMARY && !_bulletGuidance;
    // The trail is saved only on unguided shells of a primary weapon, and only if the shell has no
    // ship or its ship is set to _Optimize.
    return !(_optimized && isPlainShell && (!Vehicle || Vehicle->_Optimize));
}

void WeapBullet::AimAtLaunch() {
    const SceneObject& target = Targetibles->target->Object();
    if (!_forvardShoot) return Object().LookAt(target.Position());
    const SceneObject& owner = Vehicle->Object();
    // A target that is not a ship counts as standing still.
    const float targetSpeed = _targetingVehicle ? _targetingVehicle->GetRealSpeed() : 0;
    Object().LookAt(FirstOrderIntercept(owner.Position(), owner.Forward() * Vehicle->GetRealSpeed(), _bulletSpeed,
                                        target.Position(), target.Forward() * targetSpeed, _interceptPointFactor));
}

Vec3 WeapBullet::FirstOrderIntercept(Vec3 shooterPosition, Vec3 shooterVelocity, float shotSpeed, Vec3 targetPosition,
                                     Vec3 targetVelocity, float leadFactor) {
    // Working relative to the shooter turns the problem into a resting gun and one moving target.
    const Vec3 relativeVelocity = targetVelocity - shooterVelocity;
    const float seconds = FirstOrderInterceptTime(shotSpeed, targetPosition - shooterPosition, relativeVelocity);
    return targetPosition + relativeVelocity * seconds * leadFactor;
}

// The earliest t with |position + velocity t| = shotSpeed t, or 0 when there is none.
float WeapBullet::FirstOrderInterceptTime(float shotSpeed, Vec3 relativePosition, Vec3 relativeVelocity) {
    const float squaredSpeed = math::SquaredLength(relativeVelocity);
    // With no relative motion the lead is zero whatever the time, so 0 is a sufficient answer.
    if (squaredSpeed < kNearlyZero) return 0;
    const float a = squaredSpeed - shotSpeed * shotSpeed;
    const float b = 2 * math::Dot(relativeVelocity, relativePosition);
    const float c = math::SquaredLength(relativePosition);
    // At equal speeds the squared term vanishes and the division by 2a below would blow up. What
    // remains is bt + c = 0, which has a positive answer only while the distance is closing, that
    // is for b < 0.
    if (std::abs(a) < kNearlyZero) return b < 0 ? -c / b : 0;

    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return 0;
    const float first = (-b + std::sqrt(discriminant)) / (2 * a);
    const float second = (-b - std::sqrt(discriminant)) / (2 * a);
    // A shot at speed 50 and a target 80 away that crosses at 30 give a = -1600, b = 0, c = 6400
    // and the roots -2 and 2. The answer is 2 seconds: the target is then 60 to the side, 100 from
    // the gun, which is just how far the shot has flown.
    return first > 0 && second > 0 ? std::min(first, second) : std::max({first, second, 0.0F});
}

void WeapBullet::CalculateDistanceForVerticallyWeapon() {
    if (FlyBehaviour != ProjectileFlyBehaviour::VERTICALLY) return;
    Vec3 divePoint;
    if (HasTarget(Targetibles)) {
        divePoint = Targetibles->target->Object().Position();
    } else if (const auto hit = physics::CastRay(Object().Position(), Object().Forward())) {
        // Only a point found by the ray is stored, for Steer to use later. A real target is looked
        // up afresh in each frame, since it moves.
        divePoint = _verticallyGuidancePoint = hit->point;
    }
    // The zero vector stands for "no point", here and in Steer. The delay then keeps the 1 second
    // set on leaving the pool.
    if (divePoint == math::kZero || _bulletSpeed <= 0) return;
    // A point 900 away at speed 40 is 22.5 seconds off, so the climb takes 7.5.
    _verticallyDelay = math::Distance(Object().Position(), divePoint) / _bulletSpeed * kClimbShare;
}

void WeapBullet::OnFrame() {
    if (!_isActivated) return Fall();
    // Steering precedes the move, so the step already follows the new heading.
    if (_bulletGuidance && _bulletGuidanceActivated) Steer();
    Vec3 velocity = math::kForward * _bulletSpeed;
    if (_bulletSpiral)
        velocity += Vec3(std::cos(time::Now()), std::sin(time::Now()), 0) / _bulletSpiralRamp * kSpiralSpeed;
    Object().Translate(velocity * time::Delta());
}

void WeapBullet::Fall() {
    _gravityVelocity += kDropGravity * time::Delta();
    // The position is local, so the drop is measured from the ship that still carries the
    // projectile.
    Object().SetLocalPosition(Object().LocalPosition() - math::kUp * _gravityVelocity * time::Delta());
}

void WeapBullet::Steer() {
    const float delta = time::Delta();
    if (FlyBehaviour == ProjectileFlyBehaviour::VERTICALLY && _verticallyDelay > 0) {
        _verticallyDelay -= delta;
        Object().Rotate({-kClimbPitchRate * delta, 0, 0});
        // No homing during the climb, or the two turns would fight each other.
        return;
    }
    const Vec3 aim = HasTarget(Targetibles) ? Targetibles->target->Object().Position() : _verticallyGuidancePoint;
    if (aim == math::kZero) {
        if (_bulletAutodetonate) Detonate(true);
        return;
    }
    const float turn = delta * _bulletGuidanceSpeed * _bulletGuidanceMlt;
    // Guidance grows from 0 to about 3 within a second, so a missile leaves the rail nearly
    // straight. At full strength and the default speed of 0.1, a frame of 1/60 second turns it
    // 0.005 of the remaining way.
    if (_bulletGuidanceMlt < kFullGuidance) _bulletGuidanceMlt += kGuidanceRamp * delta;
    Object().SetRotation(math::Slerp(Object().Rotation(), math::LookRotation(aim - Object().Position()), turn));
}

}  // namespace vantorra
