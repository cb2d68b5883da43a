/*
 * Turns the arrow on each physics step towards a scene object, which GetTarget also hands out. A
 * mission, once found, takes precedence and supplies its current objective; otherwise the target
 * list is searched. With nothing to point at, the arrow's child parts are hidden.
 */
#include "battle_ui/hud/vehicle_navigator.h"

#include "modes/game_mode.h"
#include "modes/scripted/mission_runner.h"
#include "modes/scripted/objectives.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"

namespace vantorra {

REGISTER_COMPONENT(VehicleNavigator);

void VehicleNavigator::Describe(Type<VehicleNavigator>& type) {
    DESCRIBE_FIELDS(target, isActivated, Mission);
    DESCRIBE_OPERATIONS(Activate, DeleteSelf);
}

void VehicleNavigator::Activate(bool state) {
    isActivated = state;
    for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>()) {
        renderer->SetEnabled(state);
        // Only colliders that sit on the same object as a renderer are switched.
        if (const Ref<physics::Collider> collider = renderer->Get<physics::Collider>()) collider->SetEnabled(state);
    }
}

void VehicleNavigator::DeleteSelf() {
    Destroy(Object());
}

void VehicleNavigator::OnPhysicsStep() {
    // The vehicle comes from a template, which cannot name the scene's mission.
    if (!Mission) Mission = KS_Mission::instance;
    // The comparison relies on the order of the mode values: without a mission, those after
    // KS_TEAMDEATHMATCH are skipped.
    if (!isActivated || (!Mission && GameMode::GetCurrentMode() > GameMode::KS_TEAMDEATHMATCH)) return;
    if (Mission) {
        const Ref<KS_MissionObjectiveBase> objective = Mission->GetCurrentObjective();
        g = objective ? objective->GetObjectiveLocation() : nullptr;
    } else {
        FindOtherTarget();
    }
    if (g) Object().LookAt(g->Position());
    for (const Ref<SceneObject>& part : Object().Children()) {
        part->SetActive(static_cast<bool>(g));
    }
}

void VehicleNavigator::FindOtherTarget() {
    for (const Ref<Targetable>& other : GameMode::instance->Targets) {
        // Passes over empty entries and the carrier's own target. The first one left wins,
        // whatever its distance.
        if (!other || other == target) continue;
        g = other->Object();
        return;
    }
}

}  // namespace vantorra
