/*
 * Drives boats and ground units from a found target to movement and fire. A vehicle that is fit to
 * attack and not on the unit's own side goes into the shared list, which is handed to the turrets;
 * a change of current target queues an attack order. UpdateControl reads the current order and
 * sends the navigation agent to the target or the patrol point. When an attack order completes,
 * OnAssigmentCompleted can replace it with a forced patrol move.
 */
#include "ai/brains/surface_brains.h"

#include "ai/brains/orders.h"
#include "ai/team_tag.h"
#include "ai/turrets/ai_turret.h"
#include "net/player.h"
#include "platform/nav/agent.h"
#include "platform/render/animation/animator.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using AttackOrder = AritifitialInteligenceAssigmentAttackTarget;

const AttackOrder* AsAttack(const AritifitialInteligenceAssigment& order) {
    return dynamic_cast<const AttackOrder*>(&order);
}

}  // namespace

REGISTER_COMPONENT(BoatAritifitialInteligence);
REGISTER_COMPONENT(GroundUnitArtifitialIntelegence);

void SurfaceUnitBrain::Describe(Type<SurfaceUnitBrain>& type) {
    type.Base<AritifitialInteligence>();
    DESCRIBE_FIELDS(_turretList, _engineParticleSystems);
}

void SurfaceUnitBrain::OnStart() {
    AritifitialInteligence::OnStart();
    Setup();
}

void SurfaceUnitBrain::Setup() {
    for (const Ref<TurretAritifitialInteligence>& turret : _turretList) {
        // A turret can be a target in its own right; ignoring it keeps SearchTargets from offering
        // the unit its own guns.
        if (turret) AddInIgroneTargetList(turret->Get<Targetable>());
    }
}

void SurfaceUnitBrain::OnFrame() {
    AritifitialInteligence::OnFrame();
    if (IsDead()) return;
    UpdateTurrets();
    UpdateEngine();
}

void SurfaceUnitBrain::UpdateTurrets() {
    if (GetTargetList()->empty()) return;
    for (const Ref<TurretAritifitialInteligence>& turret : _turretList) {
        if (turret) turret->SetCurrentTargets(GetTargetList());
    }
}

void SurfaceUnitBrain::UpdateEngine() {
    const Ref<nav::Agent> agent = NavMesh();
    // DEFAULT counts as moving at all times, while NAVMESH needs an enabled agent with some speed.
    // The state checks below keep an effect from being started again each frame.
    const bool isMoving = _movementType == AritifitialInteligenceMovementType::DEFAULT ||
                          (agent && agent->IsEnabled() && math::Length(agent->Velocity()) > 0);
    for (const Ref<ParticleEmitter>& effect : _engineParticleSystems) {
        if (isMoving && effect->IsStopped()) effect->Play();
        if (!isMoving && effect->IsPlaying()) effect->Stop();
    }
}

void SurfaceUnitBrain::SteerTo(Vec3 destination) {
    if (const Ref<nav::Agent> agent = NavMesh()) agent->SetDestination(destination);
}

void SurfaceUnitBrain::SteerBelow(const Targetable& target) {
    const Vec3 position = target.Object().Position();
    // For a target at (40, 120, -10) and a unit at height 2, the agent is sent to (40, 2, -10).
    SteerTo({position.x, Object().Position().y, position.z});
}

void SurfaceUnitBrain::OnChangeCurrentTarget(const TargetRecord& target) {
    // Queued, not forced, so a move already under way is finished first. An empty record can
    // complete while the order is being set up, and OnAssigmentCompleted then runs at once.
    Order_AttackTarget(target, false);
}

void SurfaceUnitBrain::OnTargetFounded(Targetable& target) {
    if (IsWorthAttacking(target) && !IsOnOwnSide(target)) AddTarget(MakeTargetRecord(target.Get<VehShip>(), target, 1));
}

void SurfaceUnitBrain::OnDeath() {
    for (const Ref<TurretAritifitialInteligence>& turret : _turretList) {
        if (turret) turret->Death();
    }
    DestroyObject();
}

void BoatAritifitialInteligence::Describe(Type<BoatAritifitialInteligence>& type) {
    type.Base<SurfaceUnitBrain>();
    DESCRIBE_FIELDS(_team, _BoatAnimator, _shadow);
}

void BoatAritifitialInteligence::UpdateControl() {
    const Order order = GetCurrentAssigment();
    if (IsDead() || !order) return;

    // A boat chases a target under either movement type but follows a plain destination only with
    // NAVMESH.
    if (const AttackOrder* attack = AsAttack(*order)) {
        if (const Ref<Targetable> target = attack->LiveTarget()) SteerBelow(*target);
    } else if (_movementType == AritifitialInteligenceMovementType::NAVMESH) {
        SteerTo(order->GetDestiny());
    }
}

void BoatAritifitialInteligence::OnAssigmentCompleted(AritifitialInteligenceAssigment& order) {
    // An attack order that merely grew old is marked done without this call, and the next order in
    // the list takes over.
    if (AsAttack(order) != nullptr) Order_MoveToRandomRange(true);
}

bool BoatAritifitialInteligence::IsOnOwnSide(const Targetable& target) const {
    const Ref<Player> pilot = target.Get<Player>();
    return pilot && pilot->Team == _team;
}

void BoatAritifitialInteligence::OnDeath() {
    SurfaceUnitBrain::OnDeath();
    if (_BoatAnimator) _BoatAnimator->SetFlag("Death", true);
    if (_shadow) _shadow->SetActive(false);
}

void GroundUnitArtifitialIntelegence::Describe(Type<GroundUnitArtifitialIntelegence>& type) {
    type.Base<SurfaceUnitBrain>();
    DESCRIBE_FIELDS(_teamHolder);
}

void GroundUnitArtifitialIntelegence::UpdateControl() {
    const Order order = GetCurrentAssigment();
    if (IsDead() || !order) return;

    const AttackOrder* attack = AsAttack(*order);
    if (attack == nullptr) {
        SteerTo(order->GetDestiny());
    } else if (const Ref<Targetable> target = attack->LiveTarget()) {
        SteerBelow(*target);
    }
    // The exchange stores the new order and returns the previous one, so the log is written only
    // on a change. Holding the pointer also keeps the old order alive, so a new one cannot get the
    // same address and be missed.
    if (order != std::exchange(_loggedOrder, order)) LogOrder(*order);
}

void GroundUnitArtifitialIntelegence::LogOrder(const AritifitialInteligenceAssigment& order) {
    const AttackOrder* attack = AsAttack(order);
    log::Error(attack != nullptr ? "AritifitialInteligenceAssigmentAttackTarget"
                                 : "AritifitialInteligenceAssigmentMove");
    if (attack == nullptr) return;
    log::Error("YES");
    if (const Ref<Targetable> target = attack->LiveTarget()) log::Error("SET DESTINY " + target->Object().Name());
}

void GroundUnitArtifitialIntelegence::OnAssigmentCompleted(AritifitialInteligenceAssigment& order) {
    if (AsAttack(order) != nullptr && _behaviour == AritifitialInteligenceBehaviour::PATROL_AND_ATTACK) {
        Order_MoveToRandomRange(true);
    }
}

bool GroundUnitArtifitialIntelegence::IsOnOwnSide(const Targetable& target) const {
    // The pilot's team decides when there is a pilot; the tag is asked only without one, and a
    // target with neither counts as foreign.
    if (const Ref<Player> pilot = target.Get<Player>()) return pilot->Team == _teamHolder->GetTeam();
    const Ref<ArtifitialIntelegenceTeam> tag = target.Get<ArtifitialIntelegenceTeam>();
    return tag && tag->GetTeam() == _teamHolder->GetTeam();
}

}  // namespace vantorra
