#include "drive/autopilot.h"

#include "app/game.h"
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

// A newcomer's hand takes this long to move the mouse from the middle of the screen to its edge, and seldom goes
// further than this share of the way.
constexpr float kHandSeconds = 0.4F;
constexpr float kHandReach = 0.6F;
// It springs to a new place about this many times a second, and overshoots it by about a fifth.
constexpr float kHandHertz = 1.2F;
constexpr float kHandDamping = 0.45F;
// Its aim strays by about this much, and a stray lasts about that long.
constexpr float kWanderDegrees = 5;
constexpr float kWanderSeconds = 0.8F;
// It holds the cannon while the target looks this close to the sight.
constexpr float kTriggerDegrees = 12;
// After seeing a lock it clicks for a missile within this time, and thinks of the next only after a rest.
constexpr float kMissileThoughtSeconds[] = {0.2F, 1.2F};
constexpr float kMissileRestSeconds[] = {1, 3};
constexpr float kClickSeconds = 0.1F;

void Hold(Key key, bool down) {
    if (input::KeyHeld(key) != down) input::FeedKey(key, down);
}

// Both from -1 to 1, about the middle of the screen.
void MoveMouse(Vec2 deflection) {
    const Vec2 middle = Vec2(Screen::Width(), Screen::Height()) / 2.0F;
    input::FeedMouseMove(middle + middle * glm::clamp(deflection, -0.99F, 0.99F));
}

Vec2 ErrorTo(const VehShip& vehicle, Vec3 point) {
    const Vec3 heading = math::ToEuler(math::LookRotation(point - vehicle.Object().Position()));
    return {math::DeltaAngle(vehicle._orient.y, heading.y), math::DeltaAngle(vehicle._orient.x, heading.x)};
}

// The deflection of the mouse that asks for turning by that error, with the pilot's choice of inverted pitch.
Vec2 WantedFor(const VehShip& vehicle, Vec2 error) {
    return glm::clamp(error / kFullTurnError, -1.0F, 1.0F) * Vec2(1, vehicle.Pilot->invertControls ? -1 : 1);
}

// Deflections of the controls as the player's input holds them, on the mouse's axes.
void MoveMouseFor(Vec2 control) {
    MoveMouse({control.x, -control.y / kPitchGain});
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

Autopilot Autopilot::AsNewcomer(std::uint64_t seed) && {
    _newcomer.emplace(Newcomer{.random = RandomSource(seed)});
    return std::move(*this);
}

void Autopilot::Newcomer::Rest() {
    seen.clear();
    hand = {};
    handSpeed = {};
    wander = {};
    missileClick.reset();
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
    const std::optional<Intent> intent = !goal   ? std::nullopt
                                         : _guns ? Attack(*vehicle, *goal)
                                                 : Travel(*vehicle, *goal);
    // It lets go only once, so that a script can use the mouse while the aircraft is dead or parked.
    if (!intent && _hasControls) LetGo();
    _hasControls = intent.has_value();
    if (!intent) {
        // What it saw before is of no use once it has flown again, and the hand rests with the centred mouse.
        if (_newcomer) _newcomer->Rest();
        return;
    }
    _newcomer ? ObeyLate(*vehicle, *intent) : Obey(*vehicle, *intent);
}

Autopilot::Intent Autopilot::Attack(const VehShip& vehicle, Vec3 target) const {
    const Vec3 position = vehicle.Object().Position();
    const float distance = math::Distance(position, target);
    const bool isHidden = IsSceneryBetween(position, target);
    Intent intent{.error = ErrorTo(vehicle, isHidden ? OverTheTop(position, target) : target)};
    const bool wantsCloser = isHidden || distance > kCloseInDistance;
    intent.forward = wantsCloser && math::Length(intent.error) < kHeadingDegrees && !IsAboutToCrash(vehicle.Object());
    // A target far below is steeper than the nose can point.
    const bool isTooSteep = std::abs(target.y - position.y) > distance * 0.68F;
    intent.back = !isHidden && (distance < kBackOffDistance || isTooSteep);
    // Backing off with the nose down also climbs, which keeps a target as steep as it was and ends at the map's roof.
    const bool isFarAbove = isTooSteep && position.y - target.y > kClimbOverHeight;
    intent.down = !isHidden && (isFarAbove || position.y > kCeiling);
    intent.canFire = !isHidden && vehicle.AnyTargetLocked() && vehicle.InFireRange();
    return intent;
}

std::optional<Autopilot::Intent> Autopilot::Travel(const VehShip& vehicle, Vec3 goal) {
    const Vec3 position = vehicle.Object().Position();
    const float distance = math::Distance(position, goal);
    if (distance < kArrivalDistance) return std::nullopt;
    const Vec2 error = ErrorTo(vehicle, IsSceneryBetween(position, goal) ? OverTheTop(position, goal) : goal);
    const float coasting = vehicle._forwardSpeed * vehicle.speedMax * 0.12F * kCoastSeconds;
    return Intent{.error = error, .forward = distance > coasting && math::Length(error) < 2 * kHeadingDegrees};
}

// The controls follow the mouse sluggishly, so it moves the mouse further than it wants them to go.
void Autopilot::Obey(const VehShip& vehicle, const Intent& intent) const {
    const Player& pilot = *vehicle.Pilot;
    const Vec2 wanted = WantedFor(vehicle, intent.error);
    MoveMouseFor(wanted + kOverSteer * (wanted - Vec2(pilot.InputVelocityX, pilot.InputVelocityY)));
    Hold(Key::W, intent.forward);
    Hold(Key::S, intent.back);
    Hold(Key::F, intent.down);
    const bool isAimed = intent.canFire && math::Length(intent.error) < kAimedDegrees;
    Hold(Key::MouseLeft, _guns && _guns->cannon && isAimed);
    Hold(Key::MouseRight, _guns && _guns->missiles && isAimed);
}

// It acts on what it saw a moment ago, with a hand that aims where the error was and no better.
void Autopilot::ObeyLate(const VehShip& vehicle, const Intent& now) {
    Newcomer& person = *_newcomer;
    const float step = Game::kFrameSeconds;
    person.clock += step;
    person.seen.emplace_back(person.clock, now);
    while (person.seen.size() > 1 && person.seen[1].first <= person.clock - kReactionSeconds) {
        person.seen.pop_front();
    }
    const Intent& intent = person.seen.front().second;

    // A stray that drifts back towards the sight.
    const float pull = step / kWanderSeconds;
    const Vec2 kick(person.random.Range(-1.0F, 1.0F), person.random.Range(-1.0F, 1.0F));
    person.wander += -pull * person.wander + kWanderDegrees * std::sqrt(6 * pull) * kick;
    const Vec2 wanted = glm::clamp(WantedFor(vehicle, intent.error + person.wander), -kHandReach, kHandReach);
    // The hand springs towards where it wants the mouse, overshoots and settles, no faster than it can move.
    const float spring = std::pow(2 * math::kPi * kHandHertz, 2.0F);
    const float damping = 2 * kHandDamping * std::sqrt(spring);
    person.handSpeed += (spring * (wanted - person.hand) - damping * person.handSpeed) * step;
    person.handSpeed = math::ClampLength(person.handSpeed, 1 / kHandSeconds);
    person.hand += person.handSpeed * step;
    MoveMouseFor(person.hand);

    Hold(Key::W, intent.forward);
    Hold(Key::S, intent.back);
    Hold(Key::F, intent.down);
    const bool isAimed = intent.canFire && math::Length(intent.error) < kTriggerDegrees;
    Hold(Key::MouseLeft, _guns && _guns->cannon && isAimed);

    const auto between = [&](const float(&range)[2]) { return person.random.Range(range[0], range[1]); };
    if (_guns && _guns->missiles && isAimed && !person.missileClick && person.clock >= person.missileRest) {
        person.missileClick = person.clock + between(kMissileThoughtSeconds);
    }
    const bool isClicking = person.missileClick && person.clock >= *person.missileClick;
    Hold(Key::MouseRight, isClicking);
    if (isClicking && person.clock >= *person.missileClick + kClickSeconds) {
        person.missileClick.reset();
        person.missileRest = person.clock + between(kMissileRestSeconds);
    }
}

}  // namespace vantorra::drive
