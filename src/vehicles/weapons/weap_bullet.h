#pragma once

#include <array>
#include <string>

#include "platform/scene/component.h"
#include "vehicles/targeting/vehicel_targetibles.h"

namespace vantorra {
class FireableObjects;
class UiPlayerTVMissileController;
class VehShip;
class VehWeapon;
class WeapBullet;

// A VERTICALLY projectile climbs before it dives on its target.
enum class ProjectileFlyBehaviour { FORWARD, VERTICALLY };
DESCRIBE_ENUM(ProjectileFlyBehaviour, FORWARD, VERTICALLY);

// A DROPDOWN projectile falls from the aircraft before its motor starts.
enum class ProjectilLaunchType { FORWARD, DROPDOWN };
DESCRIBE_ENUM(ProjectilLaunchType, FORWARD, DROPDOWN);

// The camera in a missile's nose, which the HUD shows to the pilot who launched it.
class WeapBulletTVCamera : public Component {
public:
    Ref<SceneObject> _tvCamera;
    Ref<WeapBullet> _currentBullet;
    Ref<UiPlayerTVMissileController> uiPlayerTvMissileController;

    void Initialize();

    static void Describe(Type<WeapBulletTVCamera>& type);

private:
    void OnReturnedToPool() override;
};

// A pooled shell, rocket, missile or bomb. It moves itself every frame and feels ahead with a short ray in every
// physics step. All clients show it, but only the one that simulates its owner deals its damage.
class WeapBullet : public Component {
public:
    ProjectileFlyBehaviour FlyBehaviour = ProjectileFlyBehaviour::FORWARD;
    ProjectilLaunchType LaunchType = ProjectilLaunchType::FORWARD;
    Ref<VehWeapon> Weapon;
    Ref<VehShip> Vehicle;
    TargetRecord Targetibles;
    Ref<VehShip> _targetingVehicle;
    std::string weaponName;

    // Flight.
    float _bulletSpeed = 40;
    float _timeToLive = 30;
    float currentTimeLive = 0;
    bool RandomRotateOnStart = true;
    // Half the angle of the spread at launch.
    float _lauchSpear = 0;
    bool _bulletSpiral = false;
    float _bulletSpiralRamp = 8;
    float _activateTime = 1.2F;
    float _gravityVelocity = 0;
    bool _isActivated = true;

    // Aim and guidance.
    bool _bulletGuidanceOnInit = false;
    // Aims ahead of the target at launch.
    bool _forvardShoot = false;
    float _interceptPointFactor = 1;
    bool _bulletGuidance = false;
    bool _bulletGuidanceActivated = true;
    float _bulletGuidanceSpeed = 0.1F;
    float _bulletGuidanceMlt = 0;
    Vec3 _verticallyGuidancePoint;
    float _verticallyDelay = 1;

    // Fuses and damage.
    std::array<float, 2> _bulletDamage{20, 20};
    float RadiusDamageDistance = 0;
    // Hits through flares and rolls.
    bool BulletSkipAero = false;
    bool _bulletAutodetonate = false;
    bool _bulletDistanceDetonate = false;
    float _bulletDistanceDetonateRadius = 10;
    bool _bulletDetonateOnExpired = false;
    bool _Hit = false;
    Ref<FireableObjects> _hitedObject;
    Ref<SceneObject> _hitedGameObject;

    // What it scatters at its end.
    Ref<SceneObject> SpewerBullet;
    int SpewerCount = 0;
    bool AutoCalculateSpewerDamage = true;

    // Looks.
    Ref<WeapBulletTVCamera> _tvCamera;
    Ref<SceneObject> EngineFlare;
    Ref<SceneObject> Trail;
    Ref<SceneObject> currentTrail;
    Ref<SceneObject> _BulletEndEffect;
    Ref<SceneObject> _BulletWaterEndEffect;
    bool _optimized = true;
    Vec3 startSize = math::kOne;

    void SetProjectileInfo(Ref<VehShip> vehicle, Ref<VehWeapon> weapon, TargetRecord target, float dmg1, float dmg2,
                           const std::string& weaponN, bool guidanceOnInit);
    void Init();
    void PrepareActivated();
    bool IsActivated() const { return _isActivated; }
    void SetIsActivated(bool activated);
    void OnActivateUpdated(bool activated);
    void ActivateGuidance(bool state) { _bulletGuidanceActivated = state; }
    // Ends the projectile at the next physics step.
    void Detonate(bool hit);
    void Hit(Ref<FireableObjects> fireable, Ref<SceneObject> object);
    void CheckRadiusDamage();
    float Projectile_GetFirePower() const { return (_bulletDamage[0] + _bulletDamage[1]) * 0.5F; }
    float Projectile_GetFireRange() const { return _timeToLive * _bulletSpeed; }
    void CalculateDistanceForVerticallyWeapon();

    // Where to aim so that a shot meets a target that keeps its velocity. `leadFactor` scales the lead.
    static Vec3 FirstOrderIntercept(Vec3 shooterPosition, Vec3 shooterVelocity, float shotSpeed, Vec3 targetPosition,
                                    Vec3 targetVelocity, float leadFactor);
    static float FirstOrderInterceptTime(float shotSpeed, Vec3 relativePosition, Vec3 relativeVelocity);
    // All projectiles that are out of the pool.
    static const List<WeapBullet*>& InFlight();

    static void Describe(Type<WeapBullet>& type);

private:
    void OnCreate() override { startSize = Object().LocalScale(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnTakenFromPool() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    Routine Acivate();
    bool WantsTrail() const;
    void AimAtLaunch();
    void Fall();
    void Steer();
    bool IsFuseArmed() const;
    bool TripsProximityFuse();
    void FeelAhead();
    void EndLife();
    void DealDamage();
    void ShowEnd();
    void ReleaseSubMunitions();
    float RollDamage() const;

    // An enemy turret's shot has no owner, yet it can hurt this device's pilot.
    bool _isTurretShot = false;
    Vec3 _impactPoint;
    int _placeInFlight = 0;
};

}  // namespace vantorra
