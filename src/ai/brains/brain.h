/*
 * Turns found targets into orders and keeps one order current for the derived brain to steer by. A
 * routine that repeats every few seconds refills the shared target list and picks the nearest
 * entry; a change of target reaches the derived class through OnChangeCurrentTarget, which may
 * issue an order. UpdateBehaviour asks for a new order when the list runs dry, or at intervals for
 * a bot, and ProcessAssigments then drops finished orders and makes the front one current. Derived
 * brains act on that order in UpdateControl.
 */
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "vehicles/vehicles_fwd.h"

namespace vantorra {
namespace nav {
class Agent;
}
class AritifitialInteligenceAssigment;
class KillReward;
class Player;
class SceneBehaviour;
class Targetable;

enum class AritifitialInteligencePreset { EASY, MEDIUM, HARD };
DESCRIBE_ENUM(AritifitialInteligencePreset, EASY, MEDIUM, HARD);
enum class AritifitialInteligenceType { AIR, GROUND, WATER };
DESCRIBE_ENUM(AritifitialInteligenceType, AIR, GROUND, WATER);
enum class AritifitialInteligenceBehaviour { NOTHING_TO_DO, PATROL_AND_ATTACK, PATROL, ESCAPE };
DESCRIBE_ENUM(AritifitialInteligenceBehaviour, NOTHING_TO_DO, PATROL_AND_ATTACK, PATROL, ESCAPE);
enum class AritifitialInteligenceMovementType { DEFAULT, NAVMESH };
DESCRIBE_ENUM(AritifitialInteligenceMovementType, DEFAULT, NAVMESH);
enum class AritifitialInteligenceObstacleAvoidanceType { SHOOTRAY_SIMPLY, NOTHING };
DESCRIBE_ENUM(AritifitialInteligenceObstacleAvoidanceType, SHOOTRAY_SIMPLY, NOTHING);
enum class AritifitialInteligenceSearchTargetsMode { NOTHING, FULL_SEARCH };
DESCRIBE_ENUM(AritifitialInteligenceSearchTargetsMode, NOTHING, FULL_SEARCH);

// What every computer-driven unit shares: a list of orders that a standing behaviour refills, a periodic search for
// the nearest target, a look ahead for obstacles, and its death. Steering is left to the derived brains.
class AritifitialInteligence : public Component {
public:
    using Order = std::shared_ptr<AritifitialInteligenceAssigment>;
    // The unit's turrets hold this very list, and see it refilled.
    using SharedTargets = std::shared_ptr<TargetList>;

    // A bot's timer has to pass this many seconds before it gets a fresh order; other units ignore
    // it.
    static constexpr float UPDATE_TIME = 2;
    // A target can vanish during this pause and still be listed, so each record needs a HasTarget
    // check before use.
    static constexpr float SEARCH_TARGETS_TIME = 3;

    AritifitialInteligencePreset _preset = AritifitialInteligencePreset::HARD;
    AritifitialInteligenceType _type = AritifitialInteligenceType::AIR;
    // Read when a unit that is not a bot has no orders left; a bot chooses by Hesitating instead.
    AritifitialInteligenceBehaviour _behaviour = AritifitialInteligenceBehaviour::PATROL_AND_ATTACK;
    AritifitialInteligenceMovementType _movementType = AritifitialInteligenceMovementType::DEFAULT;
    AritifitialInteligenceObstacleAvoidanceType _obstacleAvoidance =
        AritifitialInteligenceObstacleAvoidanceType::SHOOTRAY_SIMPLY;
    // NOTHING skips the search without clearing the list, so records added by hand stay in it.
    AritifitialInteligenceSearchTargetsMode _searchTargetsMode = AritifitialInteligenceSearchTargetsMode::FULL_SEARCH;
    // With this off, an attack order no longer ends because of its age.
    bool _detectLongTimeAssigments = true;
    bool _controlMovement = true;
    bool _controlWeapon = true;
    float _movementPatrolSceneSizeScale = 1;
    float _movementTargetReachRadius = 20;
    float _attackTargetReachRadius = 40;
    int _destroyObjectAfterDeathDelay = 0;
    Ref<SceneObject> _deathEffect;
    Ref<KillReward> _rewardFromKill;

    // The coming death is a collision, which earns nobody a reward.
    bool collisionDead = false;
    // A bot's slow phase: it patrols instead of attacking.
    bool Hesitating = false;

    Order CurrentAssigment() const { return _currentAssigment; }
    // Lasts until the next ProcessAssigments, which takes the front of the list again.
    void SetCurrentAssigment(Order order) { _currentAssigment = std::move(order); }
    virtual Order GetCurrentAssigment() const { return _currentAssigment; }
    const List<Order>& Assigments() const { return _assigmentsList; }
    // The current order stays set until ProcessAssigments runs.
    void ClearAssigmentsList() { _assigmentsList.clear(); }

    // With `force` the order replaces all others and becomes the current one at once.
    void Order_AttackTarget(TargetRecord target, bool force);
    void Order_MoveToRandomRange(bool force);
    void Order_MoveToExit(bool force);
    bool HaveAssigmentsWithThisTarget(const TargetRecord& target) const;
    // Runs inside the order's own update, possibly before the order is in the list. An override
    // may issue forced orders from here.
    virtual void OnAssigmentCompleted(AritifitialInteligenceAssigment& /*order*/) {}
    virtual Vec3 GeneratePatrolPointAroundSceneSizes() const;

    TargetRecord CurrentTarget() const { return _currentTargetible; }
    void SetCurrentTarget(TargetRecord target);
    SharedTargets GetTargetList() const { return _targetiblesList; }
    void AddTarget(TargetRecord target) { _targetiblesList->Add(std::move(target)); }
    // Takes effect at the next search; a record already listed stays until then.
    void AddInIgroneTargetList(Ref<Targetable> target) { _ignoreTargetable.Add(target); }
    bool IsIgnoreTarget(Ref<Targetable> target) const { return _ignoreTargetable.Contains(target); }
    void SearchTargets();
    TargetRecord GetTargetByNear() const;

    Ref<nav::Agent> NavMesh();
    void SetNavMesh(Ref<nav::Agent> agent) { _navMesh = agent; }
    AritifitialInteligencePreset GetPreset() const { return _preset; }
    bool ForwardPathIsFree() const { return _obstacleAvoidanceForwardPathIsFree; }
    bool IsDead() const { return _isDead; }

    // Messages from the unit's hit points.
    void Damage();
    void Death();

    static void Describe(Type<AritifitialInteligence>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

    virtual void UpdateBehaviour();
    virtual void UpdateControl() {}
    virtual void OnChangeCurrentTarget(const TargetRecord& /*target*/) {}
    // The search itself adds nothing: an override has to call AddTarget.
    virtual void OnTargetFounded(Targetable& /*target*/) {}
    // Runs after the refill and before the nearest target is picked, so changes to the list still
    // count.
    virtual void OnTargetsSearchComplete() {}
    virtual void OnDeath() {}
    virtual void DestroyObject();

    bool IsBot() const;
    // False for a vehicle that is dead or out of its pilot's hands.
    static bool IsWorthAttacking(const Targetable& target);

    Ref<Player> _player;

private:
    void IssueOrderOf(AritifitialInteligenceBehaviour behaviour, bool force);
    void IssueMoveOrder(Vec3 destination, bool force);
    void ProcessAssigments();

    void StartSearchingIfDue();
    Routine WatchForTargets();
    Routine WatchForObstacles();
    bool IsPathFreeTo(Vec3 destination) const;

    Ref<SceneBehaviour> _scene;
    Ref<nav::Agent> _navMesh;
    List<Order> _assigmentsList;
    Order _currentAssigment;
    // Clear and refill this list but never replace it, or the turrets would go on holding the old
    // one.
    SharedTargets _targetiblesList = std::make_shared<TargetList>();
    List<Ref<Targetable>> _ignoreTargetable;
    TargetRecord _currentTargetible;
    float WaitingTimer = 0;
    bool _isSearching = false;
    bool _isDead = false;
    bool _obstacleAvoidanceForwardPathIsFree = true;
};

}  // namespace vantorra
