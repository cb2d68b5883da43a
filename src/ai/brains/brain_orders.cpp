/*
 * Creates the orders a brain works through and moves its list forward. A standing behaviour
 * becomes an attack or a move order, which checks itself once while it is being set up and may
 * therefore finish, and call back into the brain, before it is in the list. Forced orders clear
 * the list first and are processed at once; others wait behind those already there.
 */
#include "ai/brains/brain.h"
#include "ai/brains/orders.h"
#include "ai/spawn_points.h"
#include "modes/scene_behaviour.h"
#include "platform/math/random.h"
#include "vehicles/targeting/vehicel_targetibles.h"

namespace vantorra {

using Behaviour = AritifitialInteligenceBehaviour;

void AritifitialInteligence::UpdateBehaviour() {
    if (IsBot()) {
        // A bot gets past this timer only when more than two seconds have gathered, so between
        // those moments neither a new order nor ProcessAssigments runs from here.
        WaitingTimer += time::Delta();
        if (WaitingTimer <= UPDATE_TIME) return;
        WaitingTimer = 0;
        IssueOrderOf(Hesitating ? Behaviour::PATROL : Behaviour::PATROL_AND_ATTACK, true);
    } else if (_assigmentsList.empty()) {
        IssueOrderOf(_behaviour, false);
    }
    ProcessAssigments();
}

void AritifitialInteligence::IssueOrderOf(Behaviour behaviour, bool force) {
    switch (behaviour) {
        case Behaviour::PATROL_AND_ATTACK: Order_AttackTarget(_currentTargetible, force); break;
        case Behaviour::PATROL: Order_MoveToRandomRange(force); break;
        case Behaviour::ESCAPE: Order_MoveToExit(false); break;
        case Behaviour::NOTHING_TO_DO: break;
    }
}

void AritifitialInteligence::ProcessAssigments() {
    _assigmentsList.RemoveIf([](const Order& order) { return !order || order->IsCompleted(); });
    _currentAssigment = _assigmentsList.empty() ? nullptr : _assigmentsList.front();
    // Its completion may replace both the list and the current order, so hold on to it meanwhile.
    if (const Order order = _currentAssigment) order->UpdateAssigment();
}

void AritifitialInteligence::Order_AttackTarget(TargetRecord target, bool force) {
    if (force) ClearAssigmentsList();
    if (HaveAssigmentsWithThisTarget(target)) return;

    const auto order = std::make_shared<AritifitialInteligenceAssigmentAttackTarget>(*this);
    // With no live target, SetTarget completes the order here if the game is offline or this is
    // the master. A boat answers with a forced patrol move, so the list already holds that move
    // when this finished order is added behind it; the next ProcessAssigments removes the finished
    // one and the move stays current.
    order->SetTarget(std::move(target));
    order->Initialize();
    _assigmentsList.Add(order);
    if (force) ProcessAssigments();
}

void AritifitialInteligence::Order_MoveToRandomRange(bool force) {
    IssueMoveOrder(GeneratePatrolPointAroundSceneSizes(), force);
}

void AritifitialInteligence::Order_MoveToExit(bool force) {
    log::Info("Order_MoveToExit");
    const SpawnPointRecord exit = SpawnPointSystem::Instance->GetRespawnPoint(SpawnPointType::CARAVAN_END);
    IssueMoveOrder(exit.transform->Position(), force);
}

void AritifitialInteligence::IssueMoveOrder(Vec3 destination, bool force) {
    if (force) ClearAssigmentsList();
    const auto order = std::make_shared<AritifitialInteligenceAssigmentMove>(*this);
    order->SetDestiny(destination);
    order->Initialize();
    _assigmentsList.Add(order);
    if (force) ProcessAssigments();
}

bool AritifitialInteligence::HaveAssigmentsWithThisTarget(const TargetRecord& target) const {
    if (!HasTarget(target)) return false;
    return std::any_of(_assigmentsList.begin(), _assigmentsList.end(), [&](const Order& order) {
        const auto* attack = dynamic_cast<const AritifitialInteligenceAssigmentAttackTarget*>(order.get());
        return attack != nullptr && attack->LiveTarget() == target->Target();
    });
}

Vec3 AritifitialInteligence::GeneratePatrolPointAroundSceneSizes() const {
    const Vec3 size = _scene ? _scene->GetSceneSizes() : math::kZero;
    Vec3 point = _scene ? _scene->GetSceneCenter() : math::kZero;
    for (int axis = 0; axis < 3; ++axis) {
        // A size of 1000 and a scale of 0.5 give an offset between -250 and 250 from the centre;
        // without a scene the point is the origin.
        point[axis] += Random().Range(-size[axis] / 2, size[axis] / 2) * _movementPatrolSceneSizeScale;
    }
    if (_scene && _type == AritifitialInteligenceType::AIR) point.y += _scene->SceneHeightError;
    return point;
}

}  // namespace vantorra
