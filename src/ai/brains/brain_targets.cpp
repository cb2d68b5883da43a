/*
 * Finds targets for a brain and picks the nearest. One endless routine repeats three steps in
 * order: refill the shared list, let the derived brain look at the result, then set the current
 * target. The derived brain decides in OnTargetFounded which candidates enter the list.
 */
#include <limits>

#include "ai/brains/brain.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/relay/client.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

// Only the master flies a bot, and any client may become the master.
void AritifitialInteligence::StartSearchingIfDue() {
    if (_isSearching || (IsBot() && !Relay().IsMaster())) return;
    // Stays set once the routine has started, so repeated calls start just one loop; a bot refused
    // for want of a master can try again later.
    _isSearching = true;
    StartRoutine(WatchForTargets());
}

Routine AritifitialInteligence::WatchForTargets() {
    for (;;) {
        SearchTargets();
        OnTargetsSearchComplete();
        SetCurrentTarget(GetTargetByNear());
        co_await Seconds(SEARCH_TARGETS_TIME);
    }
}

void AritifitialInteligence::SearchTargets() {
    if (_searchTargetsMode != AritifitialInteligenceSearchTargetsMode::FULL_SEARCH) return;
    if (!GameMode::instance) throw NullReferenceError("Cant search targets, beacuse game mode is null!");

    _targetiblesList->clear();
    // Loops over a copy, so a hook that changes the game mode's list cannot disturb the iteration.
    for (const Ref<Targetable>& target : List(GameMode::instance->Targets)) {
        if (!target || &target->Object() == &Object() || IsIgnoreTarget(target)) continue;
        const Ref<VehShip> vehicle = target->GetVehicle();
        if (vehicle && !vehicle->isLocalBot()) OnTargetFounded(*target);
    }
}

bool AritifitialInteligence::IsWorthAttacking(const Targetable& target) {
    const Ref<VehShip> vehicle = target.Get<VehShip>();
    return !vehicle || (!vehicle->Vehicle_GetDeathStatus() && vehicle->_enableControl);
}

TargetRecord AritifitialInteligence::GetTargetByNear() const {
    TargetRecord nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const TargetRecord& record : *_targetiblesList) {
        if (!HasTarget(record)) continue;
        const float distance = math::Distance(record->Target()->Object().Position(), Object().Position());
        // On a tie the later record wins: distances of 120, 80 and 80 select the third.
        if (distance <= nearestDistance) {
            nearest = record;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void AritifitialInteligence::SetCurrentTarget(TargetRecord target) {
    if (target == _currentTargetible) return;
    // Stored before the hook runs, so the hook already finds the new value in CurrentTarget().
    _currentTargetible = target;
    OnChangeCurrentTarget(target);
}

}  // namespace vantorra
