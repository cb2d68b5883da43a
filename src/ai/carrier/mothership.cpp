/*
 * Runs the carrier's steering, deck and turrets as separate steps for a caller to combine.
 * CreateTargetList chooses Target and UpdateTurrets passes it on, so they belong in that order,
 * while UpdateAI steers between random points unless a landing stage is on. A landing is announced
 * by a remote call that sets LandingShip on the clients; SetLandedShip then moves the ship to
 * LandedShip on one device. The pose travels through WriteState and ReadState.
 */
#include "ai/carrier/mothership.h"

#include "ai/turrets/turret_mount.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/base/strings.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Measured both ways along x and z from the world origin, not from the carrier's own place.
constexpr int kWanderReach = 150;
constexpr int kLowestHeight = 70;
constexpr int kHighestHeight = 90;

bool IsHostile(const Targetable& target) {
    const Ref<Player> local = GameMode::instance->GlobalPlayer;
    // Someone who is no enemy of the local player is spared before the type is looked at; a target
    // without a player goes straight to the type test.
    if (local && target._player && !local->isEnemy(target._player)) return false;
    const Ref<VehShip> vehicle = target.GetVehicle();
    return target._targetibleType == TargetibleType::ENEMY && !(vehicle && vehicle->Vehicle_Death);
}

void SwitchTurrets(const Mothership& carrier, MothershipTurretClass turretClass, bool state) {
    for (const auto* turrets : {&carrier.MothershipDistanceWeapons, &carrier.MothershipWeapons}) {
        for (const Ref<MothershipTurret>& turret : *turrets) {
            if (turret && turret->WeaponClass == turretClass) turret->State(state);
        }
    }
}

}  // namespace

REGISTER_COMPONENT(Mothership);

void Mothership::Describe(Type<Mothership>& type) {
    DESCRIBE_FIELDS(MothershipID, MothershipName, MothershipDistanceWeapons, LandingGroup, UIGroup);
    DESCRIBE_FIELDS(_vehicleForwardSpeedSmooth, _forwardSpeed, _orientSpeed, _vehicleOrientSpeedSmooth,
                    _orientZAngleMax, _vehicleOrientZSpeedSmooth, _dontChangeAltitude, WaypointReached, AttackDistance);
    DESCRIBE_OPERATIONS(DamageMothership, Death, StateMissiles, StateRailgun);
    DESCRIBE_REMOTE_CALLS(SetLandingShip_MP);
    DESCRIBE_PROPERTIES(LandingDetected, LandingStage, EmptyLanding);
}

void Mothership::OnStart() {
    AIGenerateDestPoint();
    // The owner starts from its own pose; other clients keep the default until ReadState brings a
    // report.
    if (Get<relay::View>()->IsMine()) {
        correctPlayerPos = Object().Position();
        correctPlayerRot = Object().Rotation();
    }
    MothershipWeapons = Object().GetAllInChildren<MothershipTurret>();
    for (const Ref<MothershipTurret>& turret : MothershipWeapons) {
        turret->SetupWeapon(this);
    }
    Fireable = Get<FireableObjects>();
    if (LandingGroup) LandingWay = LandingGroup->Children();
    if (UIGroup) UILandingWaypoints = UIGroup->Children();
}

void Mothership::SetLandingShip(Ref<VehShip> vehicle) {
    Get<relay::View>()->Call(&Mothership::SetLandingShip_MP, relay::To::All,
                             ValueList{vehicle ? vehicle->NetView()->ViewId() : 0}, "");
}

void Mothership::SetLandingShip_MP(const ValueList& values, const std::string&) {
    // A malformed packet leaves the present landing as it is, whereas an id with no view clears
    // the ship and ends the stage.
    if (values.empty() || !values[0].Is(Value::Kind::Int)) return;
    const Ref<relay::View> view = relay::View::Find(values[0].AsInt());
    if (!view) log::Info("NULL");
    LandingShip = view ? view->Get<VehShip>() : nullptr;
    SetLandingStage(static_cast<bool>(LandingShip));
}

void Mothership::SetLandingStage(bool stage) {
    LandingStage = stage;
    if (stage) ClearControls();
}

void Mothership::SetLandedShip(Ref<VehShip> vehicle) {
    // LandedShip takes over as LandingShip is dropped, so EmptyLanding() stays false. No remote
    // call is made, so other devices do not learn of it here.
    LandingShip = nullptr;
    LandedShip = vehicle;
    LandingStage = false;
}

void Mothership::ClearMyLandedShip(Ref<VehShip> vehicle) {
    if (!LandedShip || LandedShip != vehicle) return;
    LandedShip = nullptr;
    log::Info("Cleared!");
}

void Mothership::AIGenerateDestPoint() {
    destination = {Random().Range(-kWanderReach, kWanderReach),
                   _dontChangeAltitude ? 0 : Random().Range(kLowestHeight, kHighestHeight),
                   Random().Range(-kWanderReach, kWanderReach)};
}

void Mothership::UpdateAI() {
    if (!LandingStage && SteerToDestination(Object())) AIGenerateDestPoint();
}

void Mothership::CreateTargetList() {
    const List<Ref<Targetable>>& targets = GameMode::instance->Targets;
    // Takes the first match, not the nearest: with a range of 300, a hostile at 280 listed ahead
    // of one at 50 is chosen, and one at exactly 300 is out.
    const auto found = std::find_if(targets.begin(), targets.end(), [this](const Ref<Targetable>& target) {
        return target && IsHostile(*target) &&
               math::Distance(target->Object().Position(), Object().Position()) < static_cast<float>(AttackDistance);
    });
    Target = found == targets.end() ? nullptr : *found;
}

void Mothership::UpdateTurrets() {
    for (const Ref<MothershipTurret>& turret : MothershipWeapons) {
        if (turret) turret->UpdateTurret(Target);
    }
}

void Mothership::StateMissiles(bool state) {
    SwitchTurrets(*this, MothershipTurretClass::Missiles, state);
}

void Mothership::StateRailgun(bool state) {
    SwitchTurrets(*this, MothershipTurretClass::Reilgun, state);
}

void Mothership::DamageMothership(float damage) {
    log::Info("Cruiser Is Damaged: " + strings::FromFloat(damage));
    // Only the owner counts the damage, so a hit handled on several clients is not added by each
    // of them.
    if (Fireable && Get<relay::View>()->IsMine()) Fireable->AddDamage(Object(), damage);
}

void Mothership::Death() {
    log::Info("Cruiser Is Death");
}

void Mothership::WriteState(ValueList& packet) {
    packet.emplace_back(Object().Position());
    packet.emplace_back(Object().Rotation());
}

void Mothership::ReadState(const List<Value>& packet, const relay::CallInfo&) {
    // Reads the values in the order WriteState put them. The position waits in a local until the
    // rotation is converted, so if either conversion throws, the old pose stays whole.
    const Vec3 position = packet[0].AsVector();
    correctPlayerRot = packet[1].AsRotation();
    correctPlayerPos = position;
}

}  // namespace vantorra
