/*
 * Runs the frame of a computer-controlled vehicle and its death. Each frame looks for targets if a
 * search is due, then updates the behaviour, which settles the orders, and last lets the subclass
 * write the controls. Beside this, a routine started in OnStart casts a ray towards the current
 * destination at intervals and stores the result, which steering reads between casts.
 */
#include "ai/brains/brain.h"

#include "ai/brains/orders.h"
#include "modes/game_mode.h"
#include "modes/scene_behaviour.h"
#include "net/player.h"
#include "platform/nav/agent.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"
#include "vehicles/damage/kill_reward.h"
#include "vehicles/power_ups/power_up_manager.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The obstacle ray stops short of the destination, which is often something solid.
constexpr float kRayShortfall = 15;
constexpr float kLongestRay = 300;
constexpr int kIgnoreRayLayer = 2;

}  // namespace

REGISTER_COMPONENT(AritifitialInteligence);

void AritifitialInteligence::Describe(Type<AritifitialInteligence>& type) {
    // The vehicle acts on the controls in the frame in which they are written.
    type.Order(VehShip::kFrameOrder - 1);
    DESCRIBE_FIELDS(_preset, _type, _behaviour, _movementType, _obstacleAvoidance, _searchTargetsMode,
                    _detectLongTimeAssigments, _controlMovement, _controlWeapon, _movementPatrolSceneSizeScale,
                    _movementTargetReachRadius, _attackTargetReachRadius, _destroyObjectAfterDeathDelay, _deathEffect,
                    _rewardFromKill);
    DESCRIBE_OPERATIONS(Damage, Death);
    DESCRIBE_PROPERTIES(Hesitating, _isDead, ForwardPathIsFree);
}

void AritifitialInteligence::OnStart() {
    if (_movementType == AritifitialInteligenceMovementType::NAVMESH && !NavMesh()) {
        log::Error("Required NAVMESH AGENT for : " + Object().Name());
    }
    _scene = Find<SceneBehaviour>();
    StartRoutine(WatchForObstacles());
    _player = Get<Player>();
    StartSearchingIfDue();
}

void AritifitialInteligence::OnFrame() {
    // The order matters: controls written before the behaviour has run would follow the orders of
    // the previous frame.
    StartSearchingIfDue();
    UpdateBehaviour();
    UpdateControl();
}

bool AritifitialInteligence::IsBot() const {
    return _player && _player->isBot;
}

Ref<nav::Agent> AritifitialInteligence::NavMesh() {
    if (!_navMesh) _navMesh = Get<nav::Agent>();
    return _navMesh;
}

Routine AritifitialInteligence::WatchForObstacles() {
    for (;;) {
        // Without an order, or in another avoidance mode, the last result simply stays.
        if (_obstacleAvoidance == AritifitialInteligenceObstacleAvoidanceType::SHOOTRAY_SIMPLY && _currentAssigment) {
            _obstacleAvoidanceForwardPathIsFree = IsPathFreeTo(_currentAssigment->GetDestiny());
        }
        co_await Seconds(UPDATE_TIME);
    }
}

bool AritifitialInteligence::IsPathFreeTo(Vec3 destination) const {
    const Vec3 way = destination - Object().Position();
    // A destination 100 away gives a ray of 85, one 500 away is cut to 300, and one 10 away still
    // gets a length of 1 and not -5.
    const float length = math::Clamp(math::Length(way) - kRayShortfall, 1, kLongestRay);
    const auto hit = physics::CastRay(Object().Position(), way, length, ~physics::MaskOf(kIgnoreRayLayer));
    // A map trigger marks a zone and is nothing to crash into.
    return !hit || hit->collider->Object().Tag() == "MapTrigger";
}

void AritifitialInteligence::Damage() {
    if (IsBot() || _isDead) return;
    if (const Ref<VehShip> pilot = GameMode::LocalVehicle()) pilot->HitHighlight(Object(), 1);
}

void AritifitialInteligence::Death() {
    if (IsBot()) return;
    log::Info("<color=red>----!Death!----</color>");
    // Several hits may report the same death; the flag keeps the effect, reward and bonus to one
    // each.
    if (_isDead) return;
    _isDead = true;

    if (const Ref<nav::Agent> agent = NavMesh()) agent->SetEnabled(false);
    if (_deathEffect) Instantiate(_deathEffect, Object().Position(), Object().Rotation());
    Destroy(Get<Targetable>());
    // A death by collision earns no reward. The mark is cleared only below, after this test has
    // read it.
    if (_rewardFromKill && !collisionDead) _rewardFromKill->AddReward();
    PowerUpManager::Instance->SpawnBonus(Object().Position());
    collisionDead = false;
    OnDeath();
}

void AritifitialInteligence::DestroyObject() {
    // The delay leaves the wreck in the scene for a while after death.
    Destroy(Object(), static_cast<float>(_destroyObjectAfterDeathDelay));
}

}  // namespace vantorra
