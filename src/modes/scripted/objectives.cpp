/*
 * Runs single mission steps: while an objective is active and not completed, its frame update
 * calls MissionUpdate, where the derived types test their own condition and report through
 * SetCompleted. Completion is only a flag here; KS_Mission polls it, switches the objective off
 * and activates the next. The marker is drawn from the GUI callback for as long as the objective
 * is active.
 */
#include "modes/scripted/objectives.h"

#include "battle_ui/older/text_feed.h"
#include "battle_ui/overlay/ks_gui.h"
#include "modes/cinematic/cinematic.h"
#include "modes/scripted/mission_runner.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr float kFeedSeconds = 2;
constexpr float kFreeDelay = 5;
// From the marker.
constexpr Rect kLabel{-25, 18, 100, 30};

}  // namespace

REGISTER_COMPONENT(KS_MissionObjectiveBase);
REGISTER_COMPONENT(KS_Mission_DestroyObjects);
REGISTER_COMPONENT(KS_Mission_MoveToPoint);

void KS_MissionObjectiveBase::Describe(Type<KS_MissionObjectiveBase>& type) {
    DESCRIBE_FIELDS(ObjectiveName, ObjectiveDesc, CinematicName, Actor, ActivateActors, DebugDrawTexture, delayTimer,
                    isCompleted, isActive, freeOnComplete, isVisualizate);
    DESCRIBE_OPERATIONS(SetCompleted);
}

// Only activation has side effects. The text feed may be absent, but an objective that names a
// cinematic needs KS_Mission::instance to be set.
void KS_MissionObjectiveBase::SetActive(bool state) {
    isActive = state;
    if (!state) return;
    if (GUIText_Watcher::instance) GUIText_Watcher::instance->AddString(ObjectiveName, kFeedSeconds, 1, 1, 1, 1);
    for (const Ref<SceneObject>& actor : ActivateActors) {
        if (actor) actor->Send("Activate");
    }
    if (!CinematicName.empty()) KS_Mission::instance->StartCinematic(CinematicName);
}

// isActive is left alone, since the mission runner clears it when it notices the completion.
void KS_MissionObjectiveBase::SetCompleted(bool state) {
    isCompleted = state;
    if (!state || !freeOnComplete) return;
    log::Info("SetCompleted 1!");
    Free();
}

// The delay keeps the object alive while the mission runner still reads its flag and counts down
// its timer. The default pause of 3 seconds fits within these 5.
void KS_MissionObjectiveBase::Free() {
    Destroy(Object(), kFreeDelay);
}

Ref<SceneObject> KS_MissionObjectiveBase::GetObjectiveLocation() {
    return isActive ? &Object() : nullptr;
}

void KS_MissionObjectiveBase::OnFrame() {
    if (isActive && !isCompleted) MissionUpdate();
}

void KS_MissionObjectiveBase::OnGui() {
    if (isActive) DebugDraw();
}

void KS_MissionObjectiveBase::DebugDraw() {
    if (KS_Cinematic::instance->_kS_Cinematic || !isVisualizate) return;
    const Vec3 onScreen = Camera::Main()->WorldToScreen(Object().Position());
    // A point behind the camera has no usable projection, so the marker keeps its last position.
    // The height is subtracted because the GUI counts y downwards: on a screen 1080 high, 300
    // becomes 780.
    if (onScreen.z > 0) _targetPosition = {onScreen.x, static_cast<float>(Screen::Height()) - onScreen.y};

    KS_GUI::instance->SetCustomColor(0, 1, 0, 1);
    KS_GUI::instance->DrawElement(DebugDrawTexture, math::TruncateToInt(_targetPosition.x),
                                  math::TruncateToInt(_targetPosition.y), 1);
    gui::Label({_targetPosition.x + kLabel.x, _targetPosition.y + kLabel.y, kLabel.width, kLabel.height},
               text::HasTerm(ObjectiveName) ? text::Translate(ObjectiveName) : ObjectiveName);
}

void KS_Mission_DestroyObjects::Describe(Type<KS_Mission_DestroyObjects>& type) {
    type.Base<KS_MissionObjectiveBase>();
    DESCRIBE_FIELDS(killActors);
}

// The first entry that still exists, in list order, so the pointer moves to the next target when
// one is destroyed.
Ref<SceneObject> KS_Mission_DestroyObjects::GetObjectiveTarget() const {
    for (const Ref<SceneObject>& actor : killActors) {
        if (actor) return actor;
    }
    return {};
}

void KS_Mission_DestroyObjects::MissionUpdate() {
    // An empty list has no target left either, so such an objective completes on its first check.
    if (Actor && !GetObjectiveTarget()) SetCompleted(true);
}

void KS_Mission_MoveToPoint::Describe(Type<KS_Mission_MoveToPoint>& type) {
    type.Base<KS_MissionObjectiveBase>();
    DESCRIBE_FIELDS(Radius);
}

void KS_Mission_MoveToPoint::MissionUpdate() {
    // The limit itself is outside: with a Radius of 100, a distance of 99.9 completes the
    // objective and 100 does not.
    if (Actor && math::Distance(Actor->Position(), Object().Position()) < static_cast<float>(Radius)) {
        SetCompleted(true);
    }
}

}  // namespace vantorra
