/*
 * Switches the tagged AI vessels on and off in a repeating cycle of calm and attack. The master
 * client advances two timers and streams them with the attack flag; SetAtacked applies a change of
 * that flag on master and receivers alike.
 */
#include "ai/vessels/attack_cycle.h"

#include "ai/vessels/vessel.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kCalmSeconds = 35;
constexpr float kAttackSeconds = 50;

}  // namespace

REGISTER_COMPONENT(Server_Mothership);

void Server_Mothership::Describe(Type<Server_Mothership>& type) {
    DESCRIBE_PROPERTIES(_matchTime, _attackTime, atacked);
}

void Server_Mothership::OnStart() {
    for (const Ref<SceneObject>& object : FindAllWithTag("VehicleAI")) {
        // Kept in a list, so that vessels can be reached again once they are inactive.
        if (const Ref<VehicleAI> vessel = object->Get<VehicleAI>()) theAIVehicles.Add(vessel);
    }
    // Called directly, because SetAtacked(false) would return early while the flag is still false.
    EnableVehicle(false);
}

void Server_Mothership::OnFrame() {
    if (Relay().InRoom() && Relay().IsMaster()) ServerUpdate();
}

void Server_Mothership::ServerUpdate() {
    _matchTime += time::Delta();
    if (atacked) _attackTime += time::Delta();
    // The attack starts after 35 seconds and ends about 50 later, so a cycle takes roughly 85.
    // Both timers must be reset: a _matchTime left above 35 would restart the attack in the next
    // frame.
    if (_matchTime > kCalmSeconds) SetAtacked(true);
    if (_attackTime > kAttackSeconds) {
        _matchTime = 0;
        _attackTime = 0;
        SetAtacked(false);
    }
}

void Server_Mothership::SetAtacked(bool isAttacking) {
    if (isAttacking == atacked) return;
    EnableVehicle(isAttacking);
    atacked = isAttacking;
}

void Server_Mothership::EnableVehicle(bool enable) {
    log::Info(enable ? "attackedTrue" : "attackedFalse");
    for (const Ref<VehicleAI>& vessel : theAIVehicles) {
        vessel->Object().SetActive(enable);
    }
}

void Server_Mothership::WriteState(ValueList& values) {
    values.emplace_back(_matchTime);
    values.emplace_back(_attackTime);
    values.emplace_back(atacked);
}

void Server_Mothership::ReadState(const List<Value>& values, const relay::CallInfo& /*info*/) {
    const auto matchTime = static_cast<float>(values[0].AsDouble());
    const auto attackTime = static_cast<float>(values[1].AsDouble());
    const bool isAttacking = values[2].AsBool();
    // Receivers store the times too, so one that becomes master carries on from there.
    _matchTime = matchTime;
    _attackTime = attackTime;
    SetAtacked(isAttacking);
}

}  // namespace vantorra
