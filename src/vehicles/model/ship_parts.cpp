/*
 * Runs the moving parts of an aircraft model: gear, built-in gun, missile bay, rotor blades and
 * folding wings. The gun polls the vehicle's fire control each frame, whereas the gear and the bay
 * wait to be called and use routines to delay what is shown. Gun and bay need Initialize first,
 * since they reach the vehicle through the ship. Blades and wings set themselves once at the
 * start, according to the scene.
 */
#include "vehicles/model/ship_parts.h"

#include "core/helpers/utilities.h"
#include "platform/audio/sound.h"
#include "platform/render/animation/animator.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "vehicles/battle_support.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr float kGearRetractSeconds = 3;
// A missile is back in the bay a little before the special weapon is ready.
constexpr float kRestockShare = 0.9F;
constexpr int kFoldingLayer = 6;

void SetAllActive(const List<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        object->SetActive(active);
    }
}

}  // namespace

REGISTER_COMPONENT(ShipChassing);

void ShipChassing::Describe(Type<ShipChassing>& type) {
    DESCRIBE_FIELDS(AnimController, ChassingRendersList, AircraftLandingGearHeight, AircraftLandingGearOrientation,
                    ChassingUpAudio, ChassingDownAudio, _chassing);
}

void ShipChassing::SetChassing(bool isOut) {
    _chassing = isOut;
    // Cancels a hiding that is still pending. Otherwise gear let out again within three seconds of
    // being raised would vanish while it is out.
    StopAllRoutines();
    AnimController->SetFlag(CHASSING_ANIM_NAME, isOut);
    PlayOn(isOut ? ChassingUpAudio : ChassingDownAudio, Object());
    // Gear coming out must be visible from the start of its animation, while gear going in is
    // hidden only after the wait.
    if (isOut) {
        StateChassingRenders(true);
    } else {
        StartRoutine(WaitingEndOfAnimation());
    }
}

void ShipChassing::OpenChassing() {
    if (!_chassing) SetChassing(true);
}

// Sets the gear without a sound or a wait, for placing a model with its gear already in or out.
void ShipChassing::SetStateFast(bool isOut) {
    _chassing = isOut;
    StopAllRoutines();
    AnimController->SetFlag(CHASSING_ANIM_NAME, isOut);
    AnimController->Play("ChassingUpIdle");
    StateChassingRenders(isOut);
}

void ShipChassing::StateChassingRenders(bool state) {
    for (const Ref<MeshRenderer>& renderer : ChassingRendersList) {
        renderer->Object().SetActive(state);
    }
}

Routine ShipChassing::WaitingEndOfAnimation() {
    co_await Seconds(kGearRetractSeconds);
    StateChassingRenders(false);
}

REGISTER_COMPONENT(ShipMainGun);

void ShipMainGun::Describe(Type<ShipMainGun>& type) {
    DESCRIBE_FIELDS(FirePoints, HideBehaviour, AnimController, UpAudio, DownAudio);
}

void ShipMainGun::Initialize(Ref<Ship> ship) {
    _ship = ship;
    if (!ship->Vehicle) return;
    if (FirePoints.empty()) log::Error("Fire poin is null");
    ship->Vehicle->OverridePrimaryWeaponFirePosition(FirePoints);
}

void ShipMainGun::SetupBehaviour() {
    // The meshes are reached through the vehicle, so a call before Initialize has no effect.
    if (HideBehaviour != ShipGunBehaviour::HIDE_WEAPON || !_ship || !_ship->Vehicle) return;
    for (const Ref<VehWeapon>& weapon : _ship->Vehicle->GetPrimaryWeapons()) {
        if (weapon) weapon->HideWeaponMesh();
    }
}

void ShipMainGun::SetFire(bool fire) {
    // OnFrame calls this every frame; only a change of state gets past here, so the sound plays
    // once per press and once per release.
    if (std::exchange(_fire, fire) == fire) return;
    if (AnimController) AnimController->SetFlag(FIRE_ANIM_NAME, fire);
    PlayOn(fire ? UpAudio : DownAudio, Object());
}

void ShipMainGun::OnFrame() {
    if (_ship && _ship->Vehicle) SetFire(_ship->Vehicle->_controlFirePrimary);
}

REGISTER_COMPONENT(ShipSpecialWeapon);

void ShipSpecialWeapon::Describe(Type<ShipSpecialWeapon>& type) {
    DESCRIBE_FIELDS(SpecialWeaponFireParts);
}

void ShipSpecialWeapon::Initialize(Ref<Ship> ship) {
    _ship = ship;
    // Read once, so a later change of the vehicle's delay does not reach the bay. Without a
    // vehicle the time stays at 1 second.
    if (ship->Vehicle) _abilityReloadTime = ship->Vehicle->_shipAbilityDelay;
}

void ShipSpecialWeapon::OnSpecialWeaponFire(int /*count*/) {
    StartRoutine(FireProcess(_currentMissile));
    // The routine already holds its own index, so moving on does not disturb it. Four missiles go
    // 0, 1, 2, 3 and then 0 again; with an empty list the index stays at 0.
    if (++_currentMissile >= SpecialWeaponFireParts.Count()) _currentMissile = 0;
}

Routine ShipSpecialWeapon::FireProcess(int missile) {
    StateMissiles(missile, false);
    // With a reload time of 10 seconds the missile returns after 9.
    co_await Seconds(_abilityReloadTime * kRestockShare);
    // The count is read after the wait, so a missile stays hidden if no use of the ability is left
    // by then.
    if (_ship->Vehicle->GetShipAbilityCnt() >= 1) StateMissiles(missile, true);
}

void ShipSpecialWeapon::StateMissiles(int missile, bool state) {
    if (SpecialWeaponFireParts.empty()) return;
    SpecialWeaponFireParts[math::Clamp(missile, 0, SpecialWeaponFireParts.Count() - 1)]->SetActive(state);
}

void ShipSpecialWeapon::ResetAll() {
    SetAllActive(SpecialWeaponFireParts, true);
}

void ShipSpecialWeapon::OnRespawn() {
    // A wait left over from before could otherwise show a missile too early that has been fired
    // since. The firing order is not reset and goes on from where it stood.
    StopAllRoutines();
    ResetAll();
}

REGISTER_COMPONENT(BladesControll);

void BladesControll::Describe(Type<BladesControll>& type) {
    DESCRIBE_FIELDS(blades, bladesPlane);
}

void BladesControll::OnStart() {
    // Exactly one of the two sets is shown, whatever the model was saved with.
    const bool isFlying = Utilities::IsBattleScene();
    SetAllActive(blades, !isFlying);
    SetAllActive(bladesPlane, isFlying);
}

REGISTER_COMPONENT(AircraftFoldingWings);

void AircraftFoldingWings::Describe(Type<AircraftFoldingWings>& type) {
    DESCRIBE_FIELDS(AnimController);
}

void AircraftFoldingWings::OnStart() {
    if (Utilities::IsMainMenu()) SetFolding(true);
}

void AircraftFoldingWings::SetFolding(bool folding) {
    _folding = folding;
    // The fold is an animation layer of its own: weight 1 lays it over the pose, and 0 takes it
    // out.
    AnimController->SetLayerWeight(kFoldingLayer, folding ? 1 : 0);
}

}  // namespace vantorra
