#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
class Sound;
class VehShip;
class VehWeapon;

// One use of an ability: a pooled object that rides on the vehicle for `_abTimer` seconds, on every client, with an
// effect, a sound and perhaps a weapon of its own.
class KS_Ability_Base : public Component {
public:
    static constexpr int AB_ANTIMISSILE = 0;
    static constexpr int AB_ATTACK = 0;

    Ref<VehShip> _abVehicle;
    Ref<SceneObject> _abWeapon;
    // What is announced.
    std::string _abName;
    // Also the cooldown, and the reload time of the weapon.
    float _abTimer = 0;
    Ref<SceneObject> _abSfx;
    Asset<Sound> _abSound;
    int _abUseMaxCount = 10;
    // How far a special weapon reaches.
    int _abWeaponDistance = 0;
    int _abType = 0;
    Ref<VehWeapon> _abWpn;
    Ref<SceneObject> currentSfx;

    void Init();
    Routine DespawnTime(float seconds);
    int GetAbilityType() const { return _abType; }
    // The charges, with the selected aircraft's upgrades and `level` levels more.
    int GetAbilityUseMax(int level) const;

    static void Describe(Type<KS_Ability_Base>& type);

protected:
    virtual void AbilitySetProp() {}
    virtual void AbilityStart() {}
    virtual void AbilityStop() {}

private:
    void OnReturnedToPool() override { AbilityStop(); }
    void OnCreate() override { AbilitySetProp(); }
    void BringWeapon();
};

// Flares: missiles pass the vehicle by while they burn.
class Ability_IKLights : public KS_Ability_Base {
public:
    static void Describe(Type<Ability_IKLights>& type);

private:
    void AbilitySetProp() override { _abType = AB_ANTIMISSILE; }
    void AbilityStart() override;
    void AbilityStop() override;
};

// A show of force: it only notes the vehicle's secondary targets.
class Ability_Shockwave : public KS_Ability_Base {
public:
    static void Describe(Type<Ability_Shockwave>& type);

private:
    void AbilitySetProp() override { _abType = AB_ATTACK; }
    void AbilityStart() override;
};

// Fires one salvo of its weapon at the vehicle's targets. Every special weapon is one of these.
class Ability_SmallRockets : public KS_Ability_Base {
public:
    static void Describe(Type<Ability_SmallRockets>& type);

private:
    void AbilitySetProp() override { _abType = AB_ATTACK; }
    void AbilityStart() override;
    void OnTakenFromPool() override;
};

}  // namespace vantorra
