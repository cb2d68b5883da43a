/*
 * Finds what the vehicle can aim at and keeps two answers apart. The lock comes from the records
 * in VehicleTargets, which each pass fills with the enemies that can be locked and then cuts down
 * to the single ProximalToSightTarget that weapons use. The contact, _vehicleTarget, comes from a
 * looser search and drives the contact sound. Vehicle_TargetControl runs both in order, and the
 * small queries at the end read the chosen record.
 */
#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/physics/physics.h"
#include "vehicles/battle_support.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

constexpr float kContactVolume = 0.4F;
constexpr float kLockToneVolume = 0.07F;
// A nearer target this close to the nose takes over even from one that is better centred.
constexpr float kDeadAhead = 0.9995F;

// 1 is dead ahead, 0 is straight to the side and a negative value is behind.
float DotTowards(const VehShip& vehicle, const Targetable& target) {
    const SceneObject& object = vehicle.Object();
    return math::Dot(object.Forward(), math::Normalize(target.Object().Position() - object.Position()));
}

bool IsTeamMate(const VehShip& vehicle, const Targetable& target) {
    const Ref<VehShip> other = target.GetVehicle();
    return other && other->Pilot && other->Pilot->Team == vehicle.Pilot->Team;
}

bool IsSpawnProtected(const VehShip& vehicle, const VehShip& other) {
    return !other.IsAIPlayer() &&
           other.spawnTime + static_cast<float>(vehicle.spawnProtectionSeconds) > time::RealNow();
}

// Leaves the target's dot product in `offset`.
bool IsLockable(VehShip& vehicle, const Targetable& target) {
    const Ref<VehShip> other = target.GetVehicle();
    if (other && (other->Vehicle_Death || !other->_enableControl || other->IsObserver())) return false;
    vehicle.offset = DotTowards(vehicle, target);
    if (other && IsSpawnProtected(vehicle, *other)) return false;
    // Written as a negation so that a result that is not a number is refused too.
    if (!(vehicle.offset > vehicle._vehicleTargetArrayCone)) return false;
    return !physics::CastLine(vehicle.Object().Position(), target.Object().Position(), physics::MaskOf(kSceneryLayer));
}

void MaintainRecord(VehShip& vehicle, Targetable& target) {
    TargetList& records = vehicle.VehicleTargets;
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const TargetRecord& candidate) { return candidate->target == &target; });
    if (!IsLockable(vehicle, target)) {
        if (record != records.end()) records.erase(record);
    } else if (!IsTeamMate(vehicle, target)) {
        // insert returns the place of the new record, so the line below writes the dot product
        // into a new record and an old one alike.
        if (record == records.end()) record = records.insert(record, MakeTargetRecord(vehicle, target));
        (*record)->_distanceDot = vehicle.offset;
    }
}

bool TakesOver(const VehicelTargetibles& rival, const VehicelTargetibles& present) {
    // Being nearer is required. Against a target at 1200 with 0.9999, a rival at 900 with 0.9996
    // wins because it passes kDeadAhead, while one with 0.999 does not. The strict test also stops
    // the present target from replacing itself.
    return rival._distanceToTarget < present._distanceToTarget &&
           (rival._distanceDot > kDeadAhead || rival._distanceDot > present._distanceDot);
}

TargetRecord ChooseAimTarget(const VehShip& vehicle) {
    const TargetRecord& present = vehicle.ProximalToSightTarget;
    TargetRecord best;
    for (const TargetRecord& record : vehicle.VehicleTargets) {
        if (!HasTarget(record)) continue;
        record->_distanceToTarget = math::Distance(vehicle.Object().Position(), record->target->Object().Position());
        // The first rival that takes over ends the search, so the order of the list matters.
        // Without one the present target stays, even if another is better centred; best counts
        // only when there is no present target.
        if (present && TakesOver(*record, *present)) return record;
        if (record->_distanceDot >= (best ? best->_distanceDot : 0)) best = record;
    }
    return present ? present : best;
}

// The target that the other clients are told of. Unlike a lock it needs no line of sight.
void SearchCone(VehShip& vehicle) {
    vehicle.Vehicle_TargetControl_DeleteTargets();
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        if (!target || &target->Object() == &vehicle.Object()) continue;
        if (target->GetVehicle() && target->GetVehicle()->Vehicle_Death) continue;
        vehicle.offset = DotTowards(vehicle, *target);
        if (vehicle.offset > vehicle._vehicleTargetArrayCone && !IsTeamMate(vehicle, *target)) {
            // A later match replaces an earlier one, so the last in the list is kept.
            vehicle._vehicleTarget = target->Object();
        }
    }
}

}  // namespace

void VehShip::Vehicle_TargetControl() {
    Vehicle_TargetibleControl();
    if (GameMode::instance) SearchCone(*this);
    Vehicle_TargetControl_RevertTarget();
    if (_lockSource) _lockSource->volume = _anyTagerLocked ? kLockToneVolume : 0;
}

void VehShip::Vehicle_TargetibleControl() {
    if (!GameMode::instance) return log::Error("Gamemode is null");
    // Goes first, because the next step reads the target of every record that is left.
    VehicleTargets.RemoveIf([](const TargetRecord& record) { return !HasTarget(record); });
    // A target that has left the list, as a sunk boat does, is no longer visited below.
    VehicleTargets.RemoveIf([](const TargetRecord& record) { return !record->target->IsLive(); });
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        const bool isEnemy =
            target && target->_targetibleType == TargetibleType::ENEMY && !target->_isAllyForLocalPlayer;
        if (isEnemy && &target->Object() != &Object()) MaintainRecord(*this, *target);
    }
    UpdateVehicleTargetibles();
}

void VehShip::UpdateVehicleTargetibles() {
    // A target whose record has just been removed must not be held on to as the present one.
    if (!VehicleTargets.Contains(ProximalToSightTarget)) ProximalToSightTarget = nullptr;
    ProximalToSightTarget = ChooseAimTarget(*this);
    // The choice needs the whole list, so cutting it down comes after. Secondary weapons are
    // handed this list and so get the one target.
    VehicleTargets.clear();
    if (ProximalToSightTarget) {
        VehicleTargets.Add(ProximalToSightTarget);
        ProximalToSightTarget->Update();
    }
    _anyTagerLocked = ProximalToSightTarget && ProximalToSightTarget->locked;
}

void VehShip::Vehicle_TargetControl_RevertTarget() {
    // Losing a contact leaves _vehicleTarget_last as it was, so finding the same one again makes
    // no sound.
    if (!_vehicleTarget || _vehicleTarget == _vehicleTarget_last) return;
    _vehicleTarget_last = _vehicleTarget;
    PlayAtCamera(_ContactSound, kContactVolume);
}

void VehShip::Vehicle_TargetControl_DeleteMeFromTargets() {
    Vehicle_TargetControl_DeleteTargets();
    for (WeapBullet* projectile : WeapBullet::InFlight()) {
        TargetRecord& record = projectile->Targetibles;
        // A projectile has a record of its own, which has to be dropped separately from the
        // vehicle's targets.
        if (HasTarget(record) && &record->target->Object() == &Object()) record = nullptr;
    }
}

void VehShip::UpdateAutoTargeting() {
    const TargetRecord aim = GetFirstTarget();
    _aimingControlVector3 = aim ? Utilities::GetAngleToTarget(Object(), aim->target->Object().Position()) : math::kZero;
}

void VehShip::OnTargetLock() {
    PlayAtCamera(_ContactSound, kContactVolume);
}

TargetRecord VehShip::GetFirstTarget() const {
    return HasTarget(ProximalToSightTarget) ? ProximalToSightTarget : nullptr;
}

float VehShip::GetDisanceToTarget() const {
    // 0 also stands for no target and passes a range test, so a caller has to ask for the target
    // separately, as LaunchSpecialWeapon does.
    return HasTarget(ProximalToSightTarget) ? ProximalToSightTarget->_distanceToTarget : 0;
}

bool VehShip::InFireRange() const {
    return Vehicle_GetPrimaryFireRange(1) >= GetDisanceToTarget();
}

}  // namespace vantorra
