#include "drive/autopilot.h"

#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/input/feed.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "vehicles/battle_support.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra::drive {
namespace {

using input::Key;

// An error of this many degrees asks for the full rate of turn.
constexpr float kFullTurnError = 50;
// The controls follow the mouse sluggishly, so it is moved further than the wanted deflection.
constexpr float kOverSteer = 8;
constexpr float kPitchGain = 1.5F;

constexpr float kLookAhead = 90;
constexpr float kClimbOverHeight = 120;
constexpr float kCeiling = 220;
constexpr float kAimedDegrees = 8;
constexpr float kHeadingDegrees = 35;
constexpr float kCloseInDistance = 230;
constexpr float kBackOffDistance = 70;
// How long the aircraft coasts once the throttle is released.
constexpr float kCoastSeconds = 0.7F;

void Hold(Key key, bool down) {
    if (input::KeyHeld(key) != down) input::FeedKey(key, down);
}

// Both from -1 to 1, about the middle of the screen.
void MoveMouse(Vec2 deflection) {
    const Vec2 middle = Vec2(Screen::Width(), Screen::Height()) / 2.0F;
    input::FeedMouseMove(middle + middle * glm::clamp(deflection, -0.99F, 0.99F));
}

// Answers with the degrees that are still to be turned.
float SteerAt(const VehShip& vehicle, Vec3 point) {
    const Vec3 heading = math::ToEuler(math::LookRotation(point - vehicle.Object().Position()));
    const Vec2 error{math::DeltaAngle(vehicle._orient.y, heading.y), math::DeltaAngle(vehicle._orient.x, heading.x)};
    const Player& pilot = *vehicle.Pilot;
    const Vec2 wanted = glm::clamp(error / kFullTurnError, -1.0F, 1.0F) * Vec2(1, pilot.invertControls ? -1 : 1);
    const Vec2 push = wanted + kOverSteer * (wanted - Vec2(pilot.InputVelocityX, pilot.InputVelocityY));
    MoveMouse({push.x, -push.y / kPitchGain});
    return math::Length(error);
}

bool IsSceneryBetween(Vec3 from, Vec3 to) {
    return physics::CastLine(from, to, physics::MaskOf(kSceneryLayer)).has_value();
}

// A point above the way there, for getting over what is in between.
Vec3 OverTheTop(Vec3 from, Vec3 to) {
    return from + math::ClampLength((to - from) * Vec3(1, 0, 1), kClimbOverHeight) + math::kUp * kClimbOverHeight;
}

bool IsAboutToCrash(const SceneObject& aircraft) {
    return IsSceneryBetween(aircraft.Position(), aircraft.Position() + aircraft.Forward() * kLookAhead);
}

bool IsEnemyOf(const VehShip& own, const Targetable& target) {
    if (&target.Object() == &own.Object() || target._isAllyForLocalPlayer || !target.IsLive()) return false;
    const Ref<VehShip> vehicle = target.GetVehicle();
    return !vehicle || (!vehicle->Vehicle_Death && vehicle->_enableControl && vehicle->Pilot->Team != own.Pilot->Team);
}

// The target that is locked stays the target: the aircraft turns towards it by itself.
std::optional<Vec3> NearestEnemy() {
    const VehShip& own = *GameMode::LocalVehicle();
    if (const TargetRecord locked = own.GetFirstTarget(); locked && own.InFireRange()) {
        return locked->target->Object().Position();
    }
    const auto distanceTo = [&](Vec3 point) { return math::Distance(own.Object().Position(), point); };
    std::optional<Vec3> nearest;
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        if (!target || !IsEnemyOf(own, *target)) continue;
        const Vec3 position = target->Object().Position();
        if (!nearest || distanceTo(position) < distanceTo(*nearest)) nearest = position;
    }
    return nearest;
}

}  // namespace

Autopilot Autopilot::Attacking(Guns guns) {
    return {NearestEnemy, guns};
}

Autopilot Autopilot::FlyingTo(Destination destination) {
    return {std::move(destination), std::nullopt};
}

void Autopilot::LetGo() {
    MoveMouse({});
    for (const Key key : {Key::W, Key::S, Key::F, Key::MouseLeft, Key::MouseRight}) {
        Hold(key, false);
    }
}

void Autopilot::Fly() {
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    const bool isFlying = vehicle && !vehicle->Vehicle_Death && !vehicle->GetLanding() && !IsBattleEnding();
    const std::optional<Vec3> goal = isFlying ? _destination() : std::nullopt;
    // It lets go only once, so that a script can use the mouse while the aircraft is dead or parked.
    if (!goal && _hasControls) LetGo();
    _hasControls = goal.has_value();
    if (goal) _guns ? Attack(*vehicle, *goal) : Travel(*vehicle, *goal);
}

void Autopilot::Attack(const VehShip& vehicle, Vec3 target) const {
    const Vec3 position = vehicle.Object().Position();
    const float distance = math::Distance(position, target);
    const bool isHidden = IsSceneryBetween(position, target);
    const float error = SteerAt(vehicle, isHidden ? OverTheTop(position, target) : target);
    const bool wantsCloser = isHidden || distance > kCloseInDistance;
    Hold(Key::W, wantsCloser && error < kHeadingDegrees && !IsAboutToCrash(vehicle.Object()));
    // A target far below is steeper than the nose can point.
    const bool isTooSteep = std::abs(target.y - position.y) > distance * 0.68F;
    Hold(Key::S, !isHidden && (distance < kBackOffDistance || isTooSteep));
    // Backing off with the nose down also climbs, which keeps a target as steep as it was and ends at the map's roof.
    const bool isFarAbove = isTooSteep && position.y - target.y > kClimbOverHeight;
    Hold(Key::F, !isHidden && (isFarAbove || position.y > kCeiling));

    const bool isAimed = !isHidden && error < kAimedDegrees && vehicle.AnyTargetLocked();
    Hold(Key::MouseLeft, _guns->cannon && isAimed && vehicle.InFireRange());
    Hold(Key::MouseRight, _guns->missiles && isAimed && vehicle.InFireRange());
}

void Autopilot::Travel(const VehShip& vehicle, Vec3 goal) {
    const Vec3 position = vehicle.Object().Position();
    const float distance = math::Distance(position, goal);
    if (distance < kArrivalDistance) return LetGo();
    Hold(Key::F, false);
    const float error = SteerAt(vehicle, IsSceneryBetween(position, goal) ? OverTheTop(position, goal) : goal);
    const float coasting = vehicle._forwardSpeed * vehicle.speedMax * 0.12F * kCoastSeconds;
    Hold(Key::W, distance > coasting && error < 2 * kHeadingDegrees);
}

}  // namespace vantorra::drive
