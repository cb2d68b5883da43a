#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
class Sound;
class VehShip;
class VehWeapon;

// One use of a consumable from the pilot's stock. It is created on the vehicle on every client, acts when it starts and
// goes after `_abTimer` seconds.
class KS_Consumable_Base : public Component {
public:
    Ref<VehShip> _abVehicle;
    Ref<SceneObject> _abWeapon;
    // What is announced.
    std::string _abName;
    // Also the cooldown. With 0 it stays for good.
    float _abTimer = 0;
    Ref<SceneObject> _abSfx;
    Asset<Sound> _abSound;
    int _abUseMaxCount = 10;
    int _abType = 0;
    Ref<VehWeapon> _abWpn;

    int GetAbilityType() const { return _abType; }
    int GetAbilityUseMax() const { return _abUseMaxCount; }
    void Free();
    // Whether it would do the vehicle any good. It is asked on the template.
    virtual bool ConsumablePreUseCheck(VehShip& /*vehicle*/) const { return true; }

    static void Describe(Type<KS_Consumable_Base>& type);

protected:
    virtual void AbilitySetProp() {}
    virtual void AbilityStart() {}
    virtual void AbilityUpdate() {}
    virtual void AbilityStop() {}

private:
    void OnCreate() override { AbilitySetProp(); }
    void OnStart() override;
    void OnPhysicsStep() override { AbilityUpdate(); }
    void OnDestroy() override { AbilityStop(); }
    void BringWeapon();
};

// The repair kit.
class Cons_Repair : public KS_Consumable_Base {
public:
    int repairHP = 200;

    bool ConsumablePreUseCheck(VehShip& vehicle) const override;

    static void Describe(Type<Cons_Repair>& type);

private:
    void AbilityStart() override;
};

}  // namespace vantorra
