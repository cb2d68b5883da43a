/*
 * Switches a cinematic's actors on and off. Each helper hides itself when it is created, and the
 * controller later activates one by its place in ActorsHelpers.
 */
#include "modes/cinematic/cinematic_actors.h"

#include "platform/physics/collider.h"
#include "platform/render/animation/animator.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(KS_CinematicHelper);
REGISTER_COMPONENT(KS_CinematicController);

void KS_CinematicHelper::Describe(Type<KS_CinematicHelper>& type) {
    DESCRIBE_OPERATIONS(ActivateHelper, DeactivateHelper);
    DESCRIBE_PROPERTIES(_activated);
}

void KS_CinematicHelper::ActivateHelper(bool state) {
    _activated = state;
    // `state` decides visibility here and in DeactivateHelper(); the two differ in whether the
    // clip is played or stopped.
    RenderStatus(state);
    Get<ClipPlayer>()->PlayDefault();
}

void KS_CinematicHelper::DeactivateHelper(bool state) {
    _activated = state;
    RenderStatus(state);
    Get<ClipPlayer>()->Stop();
}

void KS_CinematicHelper::RenderStatus(bool state) {
    for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>()) {
        renderer->SetEnabled(state);
        // Colliders are found through renderers, so one on an object without a renderer keeps its
        // state.
        if (const auto collider = renderer->Get<physics::Collider>()) collider->SetEnabled(state);
    }
}

void KS_CinematicController::Describe(Type<KS_CinematicController>& type) {
    DESCRIBE_FIELDS(ActorsHelpers);
    DESCRIBE_OPERATIONS(Cinematic_StartHelper);
}

void KS_CinematicController::Cinematic_StartHelper(int idx) {
    // Counts from 0; the entry must exist and carry a KS_CinematicHelper.
    ActorsHelpers[idx]->Get<KS_CinematicHelper>()->ActivateHelper(true);
}

}  // namespace vantorra
