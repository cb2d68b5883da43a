/*
 * Decides when an order is done. A move ends within the owner's reach radius, an attack when its
 * target is gone or its age passes the limit. The setters update the order at once, so it can
 * complete before Initialize has stamped it.
 */
#include "ai/brains/orders.h"

#include "ai/brains/brain.h"
#include "platform/relay/client.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/targeting/vehicel_targetibles.h"

namespace vantorra {

void AritifitialInteligenceAssigment::Initialize() {
    _timeStamp = time::Now();
    _isInitialized = true;
}

void AritifitialInteligenceAssigment::UpdateTimeStamp() {
    if (!_aritifitialInteligence._detectLongTimeAssigments || !_isInitialized) return;
    // An order stamped at 5 is still good at 15 and expires just after. Time spent waiting behind
    // other orders counts too.
    if (time::Now() - _timeStamp > AI_ASSIGMENTS_TIME_EXPIRED_MAX) OnTimeExpired();
}

void AritifitialInteligenceAssigment::Complete() {
    if (_isCompleted) return;
    // Set before the owner is told, so a second Complete from inside that call returns at once.
    _isCompleted = true;
    _aritifitialInteligence.OnAssigmentCompleted(*this);
}

void AritifitialInteligenceAssigmentMove::SetDestiny(Vec3 destiny) {
    _destiny = destiny;
    UpdateAssigment();
}

void AritifitialInteligenceAssigmentMove::UpdateAssigment() {
    UpdateTimeStamp();
    _distanceToTarget = math::Distance(_aritifitialInteligence.Object().Position(), _destiny);
    if (_distanceToTarget <= _aritifitialInteligence._movementTargetReachRadius) Complete();
}

Ref<Targetable> AritifitialInteligenceAssigmentAttackTarget::LiveTarget() const {
    return _target ? _target->Target() : nullptr;
}

void AritifitialInteligenceAssigmentAttackTarget::SetTarget(TargetRecord target) {
    _target = std::move(target);
    UpdateAssigment();
}

Vec3 AritifitialInteligenceAssigmentAttackTarget::GetDestiny() {
    // The last position is kept, so a lost target still yields a destination.
    if (const Ref<Targetable> target = LiveTarget()) _destiny = target->Object().Position();
    return _destiny;
}

void AritifitialInteligenceAssigmentAttackTarget::UpdateAssigment() {
    // While connected, only the master ages or completes attack orders.
    if (Relay().IsConnected() && !Relay().IsMaster()) return;
    UpdateTimeStamp();
    if (const Ref<Targetable> target = LiveTarget()) {
        _distanceToTarget = math::Distance(_aritifitialInteligence.Object().Position(), target->Object().Position());
    } else {
        Complete();
    }
}

}  // namespace vantorra
