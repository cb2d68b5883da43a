#pragma once

#include <limits>
#include <string>

#include "core/item_class.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class AircraftFuelBehaviour;
class Animator;
class AudioSource;
class ChildColliderControll;
class Distruction_Aircraft;
class KS_Ability_Base;
class KS_Item;
class ShipChassing;
class ShipMainGun;
class ShipSpecialWeapon;
class Sound;
class VehShip;
struct Nation;

// A place under a wing where a weapon may hang a pylon.
struct ShipPilos {
    Ref<SceneObject> Pilon;

    static void Describe(Type<ShipPilos>& type);
};

// One aircraft model: its figures and the links to its moving parts. A vehicle carries a copy of it, in battle and in
// the hangar alike.
class Ship : public Component {
public:
    enum class Weight { LIGHT, MEDIUM, HEAVY };
    static constexpr int kNoFuelToRestore = std::numeric_limits<int>::min();

    Ref<VehShip> Vehicle;
    Asset<Sound> engineIdleClip;
    Ref<AudioSource> engineIdleSound;
    Ref<ShipMainGun> MainGun;
    Ref<ShipSpecialWeapon> SpecialWeapon;
    bool SpecialWeaponCamera = true;
    Ref<ShipChassing> Chassing;
    Ref<AircraftFuelBehaviour> Fuel;
    // What the tank holds at the start, when the pilot has changed aircraft in battle.
    int FuelToRestore = kNoFuelToRestore;
    List<ShipPilos> PilonsPoints;

    std::string _shipDisplayName;
    NationType _shipNation{};
    const Nation* _nation = nullptr;
    ui::Sprite _shipIcon;

    Ref<SceneObject> ShipRoot;
    Ref<SceneObject> RotableEngines;
    Ref<SceneObject> AnimationRoot;
    Ref<SceneObject> Chunk;
    Ref<SceneObject> PushSfx;
    Ref<Distruction_Aircraft> DistructionModel;
    List<Ref<SceneObject>> PushPoint;
    List<Ref<SceneObject>> Trais;

    int Generation = 1;
    float prop_firepower = 0.5F;
    float prop_forwardMax = 20;
    float prop_forsageMax = 40;
    float prop_forwardMin = 1;
    float prop_forwardMed = 1;
    float prop_angleZMax = 20;
    float prop_angleZSmooth = 30;
    float prop_orientSMax = 20;
    float prop_rlStrailMax = 5;
    float prop_rlStrailSmooth = 30;
    float prop_hpMax = 350;
    float prop_hpRegen = 0;
    bool prop_UseFastback = false;
    float _shipMetricsSpeedMax = 2410;
    Weight weight = Weight::MEDIUM;

    Ref<KS_Ability_Base> _shipAbility;
    // Switching on, and switching off.
    List<Asset<Sound>> _SpecSwitchSound;
    int _shipAbilityUseCnt = 0;
    float _shipAbilityDelayClose = 0;
    float _shipAbilityDelayMax = 0;
    bool Allowed = true;
    List<Ref<KS_Item>> SecondaryUniqueUpgrades;

    List<Ref<ChildColliderControll>> childColliders;
    Ref<SceneObject> engineHeat;
    Ref<KS_Item> _item;
    Ref<Animator> shipAnimControl;

    // With the upgrades bought, and `levelDelta` levels more. They also work on a template.
    float GetMaxHp(int levelDelta) const;
    float GetManeuverability(int levelDelta) const;
    float GetSpeedMax(int levelDelta) const;
    void UseUpgradeLevel(int upgrade);

    void SetVehicle(Ref<VehShip> vehicle);
    void Free();
    Ref<SceneObject> GetShipRoot() const { return ShipRoot; }
    bool GetFastback() const { return prop_UseFastback; }
    const Nation* GetShipNation() const { return _nation; }
    Ref<KS_Ability_Base> GetShipAbility() const { return _shipAbility; }
    Ref<KS_Item> GetKsItem() const;

    void DisableTrails();
    void DisablePushPoint();
    void UseDistructionModel_SetDamage(float dmg, bool explode);
    void ActivateSpecialWeapon(bool status);
    void LandingGear(bool state);
    bool GetLandingGearStatus() const;
    void OnShipWeaponPrimaryChanged();
    void OnSpecialWeaponFired(int count);
    void OnVehicleRespawn();

    static void Describe(Type<Ship>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void InitializeParts();
    void InitializeSoundEngine();
};

DESCRIBE_ENUM(Ship::Weight, LIGHT, MEDIUM, HEAVY);

}  // namespace vantorra
