#pragma once

#include "platform/scene/component.h"
#include "vehicles/vehicles_fwd.h"

namespace vantorra {
class KS_Item;
class Mothership;
class VehWeapon;

enum class MothershipTurretClass { Standart = 1, Reilgun, Missiles };
DESCRIBE_ENUM(MothershipTurretClass, Standart, Reilgun, Missiles);

// One weapon on a base that turns. AI vessels keep a list of these; it aims, but never fires.
struct TurretMount {
    Ref<SceneObject> Weapon;
    Ref<SceneObject> TurretPlace;
    Ref<SceneObject> TurretGun;
    Ref<SceneObject> Firepoint;
    float FireAngleMinimum = 5;
    MothershipTurretClass WeaponClass = MothershipTurretClass::Standart;
    float TurretTranslateSpeed = 1;

    Ref<VehWeapon> realWeapon;
    Ref<KS_Item> realWeaponItem;
    std::string realWeaponName;
    float TimeToIdle = 0;
    Vec3 targetPoint;

    // False when there is no weapon template.
    bool SetupWeapon();
    const std::string& GetWeaponName() const { return realWeaponName; }
    // Aims at the target, or idly about without one. True when the base did not have to turn.
    bool UpdateTurret(Ref<SceneObject> target);
    void GenerateTargetPoint();

    static void Describe(Type<TurretMount>& type);
};

// A mount in a carrier's hierarchy. Unlike a vessel's it can be switched off, and has a firing rule.
class MothershipTurret : public Component, public TurretMount {
public:
    Ref<Mothership> mother;
    bool Enable = true;

    MothershipTurret();
    void SetupWeapon(Ref<Mothership> carrier);
    void UpdateTurret(Ref<Targetable> target);
    bool IsEnabled() const { return Enable; }
    void State(bool enable);

    static void Describe(Type<MothershipTurret>& type);

private:
    bool MayFireAt(Ref<Targetable> target) const;

    TargetRecord _targetigble;
};

}  // namespace vantorra
