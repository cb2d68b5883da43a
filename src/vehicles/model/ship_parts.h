#pragma once

#include "platform/scene/component.h"

// The moving parts of an aircraft model. They work alike in the hangar and in battle.
namespace vantorra {
class Animator;
class MeshRenderer;
class Ship;
class Sound;

// The landing gear.
class ShipChassing : public Component {
public:
    static constexpr const char* CHASSING_ANIM_NAME = "Chassing";

    Ref<Animator> AnimController;
    List<Ref<MeshRenderer>> ChassingRendersList;
    Vec3 AircraftLandingGearHeight{0, 0.1F, 0};
    Vec3 AircraftLandingGearOrientation;
    Asset<Sound> ChassingUpAudio;
    Asset<Sound> ChassingDownAudio;

    void Initialize(Ref<Ship> ship) { _ship = ship; }
    // Whether the gear is out.
    bool Chassing() const { return _chassing; }
    void SetChassing(bool isOut);
    void OpenChassing();
    void OpenFast() { SetStateFast(true); }
    void SetStateFast(bool isOut);
    void ResetFast() { StateChassingRenders(false); }
    void StateChassingRenders(bool state);

    static void Describe(Type<ShipChassing>& type);

private:
    void OnEnable() override { StopAllRoutines(); }
    void OnStart() override { StateChassingRenders(_chassing); }
    Routine WaitingEndOfAnimation();

    Ref<Ship> _ship;
    bool _chassing = false;
};

enum class ShipGunBehaviour { NONE, HIDE_WEAPON };
DESCRIBE_ENUM(ShipGunBehaviour, NONE, HIDE_WEAPON);

// The gun that is built into a model. The vehicle's cannon fires from it.
class ShipMainGun : public Component {
public:
    static constexpr const char* FIRE_ANIM_NAME = "IsFiringGun";

    List<Ref<SceneObject>> FirePoints;
    ShipGunBehaviour HideBehaviour = ShipGunBehaviour::HIDE_WEAPON;
    Ref<Animator> AnimController;
    Asset<Sound> UpAudio;
    Asset<Sound> DownAudio;

    void Initialize(Ref<Ship> ship);
    void SetupBehaviour();
    bool Fire() const { return _fire; }
    void SetFire(bool fire);

    static void Describe(Type<ShipMainGun>& type);

private:
    void OnFrame() override;

    Ref<Ship> _ship;
    bool _fire = false;
};

// The special weapon's missiles as they hang in the bay.
class ShipSpecialWeapon : public Component {
public:
    List<Ref<SceneObject>> SpecialWeaponFireParts;

    void Initialize(Ref<Ship> ship);
    void OnSpecialWeaponFire(int count);
    void OnRespawn();
    void ResetAll();
    void StateMissiles(int missile, bool state);

    static void Describe(Type<ShipSpecialWeapon>& type);

private:
    Routine FireProcess(int missile);

    Ref<Ship> _ship;
    float _abilityReloadTime = 1;
    int _currentMissile = 0;
};

// Shows solid rotor blades in the hangar and blurred discs in battle.
class BladesControll : public Component {
public:
    List<Ref<SceneObject>> blades;
    List<Ref<SceneObject>> bladesPlane;

    static void Describe(Type<BladesControll>& type);

private:
    void OnStart() override;
};

// Folds a model's wings in the hangar.
class AircraftFoldingWings : public Component {
public:
    Ref<Animator> AnimController;

    bool Folding() const { return _folding; }
    void SetFolding(bool folding);

    static void Describe(Type<AircraftFoldingWings>& type);

private:
    void OnStart() override;

    bool _folding = false;
};

}  // namespace vantorra
