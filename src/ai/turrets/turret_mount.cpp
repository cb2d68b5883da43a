/*
 * Copies a weapon onto a mount and turns the mount's base and gun toward a target, or toward
 * random points when there is none. MothershipTurret builds on the same aiming, adds an on/off
 * switch and passes the alignment result on to its weapon. SetupWeapon has to run before a
 * carrier's turret can fire, because UpdateTurret uses the copy made there.
 */
#include "ai/turrets/turret_mount.h"

#include "core/helpers/utilities.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/targeting/vehicel_targetibles.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr float kIdleSeconds = 2;
constexpr int kIdleReach = 150;
constexpr int kIdleDepth = 90;

// Shared by the plain mount and the carrier's component, so both describe the same fields.
template <class Mount>
void DescribeMount(Type<Mount>& type) {
    DESCRIBE_FIELDS(Weapon, TurretPlace, TurretGun, Firepoint, FireAngleMinimum, WeaponClass, TurretTranslateSpeed);
}

}  // namespace

REGISTER_COMPONENT(MothershipTurret);

void TurretMount::Describe(Type<TurretMount>& type) {
    DescribeMount(type);
}

bool TurretMount::SetupWeapon() {
    if (!Weapon) return false;
    // With a weapon set, either Firepoint or TurretGun must be set too, as the result is used
    // unchecked.
    const Ref<SceneObject> mountPoint = Firepoint ? Firepoint : TurretGun;
    const Ref<SceneObject> copy = Instantiate(Weapon, mountPoint->Position(), mountPoint->Rotation(), mountPoint);
    realWeapon = copy->Get<VehWeapon>();
    realWeaponItem = copy->Get<KS_Item>();
    realWeaponName = realWeaponItem ? realWeaponItem->GetItemName() : Weapon->Name();
    return true;
}

bool TurretMount::UpdateTurret(Ref<SceneObject> target) {
    // When the target is lost, its last position remains the aim until the idle timer picks a new
    // point.
    if (target) targetPoint = target->Position();
    const float yaw = Utilities::GetAngleToTarget(TurretPlace, targetPoint).y;

    if (TurretGun) {
        // Without a target the gun eases back to the identity rotation; only the base follows the
        // idle points.
        const Quat goal = target ? math::LookRotation(targetPoint - TurretGun->Position()) : math::kIdentity;
        TurretGun->SetRotation(math::Slerp(TurretGun->Rotation(), goal, time::Delta() * TurretTranslateSpeed));
    }
    // Other classes do not turn their base and so count as aligned at once.
    const bool turns = WeaponClass == MothershipTurretClass::Standart && std::abs(yaw) > FireAngleMinimum;
    // The angle is beyond FireAngleMinimum here. With the default of 5 the clamp leaves just the
    // direction: 40 becomes 1 and -8 becomes -1.
    if (turns) TurretPlace->Rotate({0, math::Clamp(yaw, -1, 1) * TurretTranslateSpeed, 0});

    TimeToIdle += time::Delta();
    // The timer also runs while there is a target, but the next call then overwrites the idle
    // point before using it.
    if (TimeToIdle > kIdleSeconds) {
        GenerateTargetPoint();
        TimeToIdle = 0;
    }
    return !turns;
}

void TurretMount::GenerateTargetPoint() {
    const int x = Random().Range(-kIdleReach, kIdleReach);
    // Never positive, so the idle point lies level with the base or below it.
    const int y = Random().Range(-kIdleDepth, 0);
    const int z = Random().Range(-kIdleReach, kIdleReach);
    targetPoint = TurretPlace->Position() + Vec3(x, y, z);
}

// One record is made up front and refilled for each shot, so UpdateTurret can write to it without
// a check.
MothershipTurret::MothershipTurret() : _targetigble(MakeTargetRecord(nullptr, nullptr)) {}

void MothershipTurret::Describe(Type<MothershipTurret>& type) {
    DescribeMount(type);
    DESCRIBE_FIELDS(Enable);
    DESCRIBE_OPERATIONS(State);
}

void MothershipTurret::SetupWeapon(Ref<Mothership> carrier) {
    mother = carrier;
    if (!TurretMount::SetupWeapon()) log::Error("Weapon is null fck!");
}

void MothershipTurret::UpdateTurret(Ref<Targetable> target) {
    if (!Enable) return;
    const bool isAligned = TurretMount::UpdateTurret(target ? &target->Object() : nullptr);
    if (!realWeapon) {
        log::Error("weapon is null");
    } else if (target) {
        _targetigble->Vehicle = target->GetVehicle();
        _targetigble->SetTarget(target);
        realWeapon->Weapon_Fire(isAligned && MayFireAt(target), _targetigble, {TurretGun});
    }
}

// Missiles are never fired from here. A target that belongs to a vehicle must be alive, and one
// without a vehicle is left to Reilgun mounts.
bool MothershipTurret::MayFireAt(Ref<Targetable> target) const {
    if (WeaponClass == MothershipTurretClass::Missiles || !target->Object().IsActive()) return false;
    const Ref<VehShip> vehicle = target->GetVehicle();
    return vehicle ? !vehicle->Vehicle_GetDeathStatus() : WeaponClass == MothershipTurretClass::Reilgun;
}

void MothershipTurret::State(bool enable) {
    Enable = enable;
    if (TurretPlace) TurretPlace->SetActive(enable);
}

}  // namespace vantorra
