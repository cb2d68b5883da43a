/*
 * Turns orders into movement and fire for an aircraft, and holds what both control laws share. The
 * base brain's frame calls UpdateControl, which sends multiplayer bots to OnlineBotControll and
 * other aircraft to LocalAIControll. Both reduce the order to a bearing with TakeBearing, and both
 * use DecideFire and MustClimb on the way to the vehicle's control fields. Targets found by the
 * base class are filtered here and then copied to the vehicle.
 */
#include "ai/brains/aircraft_brain.h"

#include "ai/brains/orders.h"
#include "core/helpers/utilities.h"
#include "net/player.h"
#include "platform/physics/collider.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "vehicles/damage/child_collider_controll.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Pitch and yaw together, in degrees.
constexpr float kFireCone = 10;
// At or below this height the aircraft climbs, whatever its order says.
constexpr float kLowestHeight = -50;

constexpr float kLocalManeuverability = 12;
constexpr float kLocalTurnGain = 2;
constexpr float kClimbPitch = -50;
constexpr float kAfterburnerDistance = 300;
constexpr float kAfterburnerSpeed = 0.7F;

}  // namespace

REGISTER_COMPONENT(AircraftAritifitialInteligence);

void AircraftAritifitialInteligence::Describe(Type<AircraftAritifitialInteligence>& type) {
    type.Base<AritifitialInteligence>();
    DESCRIBE_FIELDS(_useForsage, _alwaysForsage, _useCannon, _useMissiles, _useAbilities, Hor, TestTrackFlag);
}

void AircraftAritifitialInteligence::OnCreate() {
    BindColliders();
    SetupVehicle();
}

// Has to run again whenever the vehicle gets another model, because the list holds the colliders
// found at the time of the call.
void AircraftAritifitialInteligence::BindColliders() {
    childColliders = Object().GetAllInChildren<ChildColliderControll>();
    for (const Ref<ChildColliderControll>& relay : childColliders) {
        for (const Ref<ChildColliderControll>& other : childColliders) {
            // Parts of one aircraft touch or overlap, and without this they would collide with
            // each other.
            if (relay != other) relay->Get<physics::Collider>()->Ignore(*other->Get<physics::Collider>());
        }
        relay->SetAI(this);
    }
}

void AircraftAritifitialInteligence::SetupVehicle() {
    if (!_player) _player = Get<Player>();
    // References already set are kept, so calling this again only sets up the weapons anew.
    if (!_vehicle) _vehicle = Get<VehShip>();
    _vehicle->SetupWeaponFromPublicList();
}

void AircraftAritifitialInteligence::OnFrame() {
    // A multiplayer bot thinks on the master alone, or several clients would steer it at once. An
    // aircraft whose player is not a bot thinks wherever it exists.
    if (Relay().IsMaster() || (_player && !_player->isBot)) AritifitialInteligence::OnFrame();
}

void AircraftAritifitialInteligence::UpdateControl() {
    if (_player->isBot) {
        OnlineBotControll();
    } else {
        LocalAIControll();
    }
}

void AircraftAritifitialInteligence::OnAssigmentCompleted(AritifitialInteligenceAssigment& order) {
    if (_behaviour == AritifitialInteligenceBehaviour::PATROL_AND_ATTACK) {
        // DecideFire writes the triggers only under an attack order, so a trigger still held when
        // the order ends would stay held through the next move.
        _vehicle->_controlFirePrimary = false;
        _vehicle->SetControlFireSecodary(false);
    }
    // An order that is done before it has been given leaves the next one to the refill. Otherwise a patrol area that
    // lies wholly within reach would never let this return.
    const bool isMove = dynamic_cast<AritifitialInteligenceAssigmentMove*>(&order) != nullptr;
    if (_behaviour == AritifitialInteligenceBehaviour::PATROL && isMove && order.IsInitialized()) {
        Order_MoveToRandomRange(true);
    }
}

void AircraftAritifitialInteligence::OnTargetFounded(Targetable& target) {
    if (!IsWorthAttacking(target)) return;
    const Ref<Player> pilot = target.Get<Player>();
    // A target without a Player has no team to compare and is kept.
    if (pilot && pilot->Team == _player->Team) return;
    AddTarget(MakeTargetRecord(_vehicle, target, 1));
}

void AircraftAritifitialInteligence::OnTargetsSearchComplete() {
    _vehicle->CopyTargetList(*GetTargetList());
    _vehicle->ProximalToSightTarget = CurrentTarget();
}

void AircraftAritifitialInteligence::CheckAlerts() {
    if (_useAbilities && _vehicle->_alertDetector) {
        // Written in every frame, so the ability control is released as soon as the alert ends.
        _vehicle->_controlAbilityUse = _vehicle->_alertDetector->_detectedAlert;
    }
}

AircraftAritifitialInteligence::Bearing AircraftAritifitialInteligence::TakeBearing(
    AritifitialInteligenceAssigment& order) const {
    Bearing bearing;
    bearing.distance = order.GetDistanceToTarget();
    // An attack order is aimed at its target's present position, so the bearing follows a moving
    // target; other orders supply a destination of their own.
    if (const auto* attack = dynamic_cast<AritifitialInteligenceAssigmentAttackTarget*>(&order)) {
        bearing.isAttack = true;
        bearing.target = attack->LiveTarget();
        if (bearing.target) bearing.destination = bearing.target->Object().Position();
    } else {
        bearing.destination = order.GetDestiny();
    }
    // The angles are relative to the aircraft's attitude: both are 0 when the destination is dead
    // ahead.
    const Vec3 angles = Utilities::GetAngleToTarget(Object(), bearing.destination);
    bearing.pitch = angles.x;
    bearing.yaw = angles.y;
    return bearing;
}

void AircraftAritifitialInteligence::DecideFire(const Bearing& bearing) {
    if (!bearing.isAttack || !_controlWeapon) return;
    // The two errors are added: 4 and 5 degrees make 9 and count as aimed, while 6 and 6 make 12
    // and do not, though each is below 10.
    const bool isAimed = std::abs(bearing.pitch) + std::abs(bearing.yaw) < kFireCone;
    if (_useCannon) {
        // Assigning the whole condition also releases the trigger once the aim is lost, the target
        // is out of range or the cannon overheats.
        _vehicle->_controlFirePrimary = isAimed && bearing.distance < _vehicle->Vehicle_GetPrimaryFireRange(1) &&
                                        !_vehicle->Vehicle_GetPrimaryOverheatState(1);
    }
    if (_useMissiles) {
        _vehicle->SetControlFireSecodary(isAimed && bearing.distance < _vehicle->Vehicle_GetSecondaryFireRange(1));
    }
}

bool AircraftAritifitialInteligence::MustClimb() const {
    return _vehicle->GetVehcileHeight() <= kLowestHeight || !ForwardPathIsFree();
}

void AircraftAritifitialInteligence::LocalAIControll() {
    CheckAlerts();
    const Order order = GetCurrentAssigment();
    if (!order) return;

    const Bearing bearing = TakeBearing(*order);
    DecideFire(bearing);
    // Taken once, so that throttle and pitch act on the same answer in this frame.
    const bool climb = MustClimb();
    SetLocalThrottle(bearing, climb);

    _vehicle->maneuverability = kLocalManeuverability;
    Vec3& orient = _vehicle->_orient;
    // A climb sets the pitch outright. Otherwise the error is worked off in steps: 30 degrees at
    // 60 frames a second turn the aircraft by 2 * 30 / 60 = 1 degree.
    orient.x = climb ? kClimbPitch : orient.x + kLocalTurnGain * bearing.pitch * time::Delta();
    orient.y += kLocalTurnGain * bearing.yaw * time::Delta();
}

void AircraftAritifitialInteligence::SetLocalThrottle(const Bearing& bearing, bool climb) {
    const float reach = bearing.isAttack ? _attackTargetReachRadius : _movementTargetReachRadius;
    // Within reach of its goal the aircraft stops, except when the path is blocked: MustClimb then
    // raises the nose, and it needs speed to get over the obstacle.
    const bool fliesOn = _controlMovement && (bearing.distance >= reach || !ForwardPathIsFree());
    const bool hasOpenRun = !climb && bearing.distance >= kAfterburnerDistance;
    // _alwaysForsage waives the distance and the climb check, but the aircraft must still be
    // flying on and be allowed its afterburner.
    const bool burns = fliesOn && _useForsage && (hasOpenRun || _alwaysForsage);

    _vehicle->_forwardSpeed = fliesOn ? 1 : 0;
    _vehicle->_controlMoveForsage = burns ? 1 : 0;
    if (burns) _vehicle->_forsageSpeed = kAfterburnerSpeed;
}

}  // namespace vantorra
