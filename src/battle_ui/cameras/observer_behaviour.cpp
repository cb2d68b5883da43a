/*
 * Sorts the observer cameras into three lists by type and keeps the chosen one switched on.
 * OnCreate fills the lists and turns the cameras off. The methods that start or switch a view lead
 * to SetObserverCamera, which turns the others off, starts the new camera and records it;
 * StopObserve returns to no camera at all.
 */
#include "battle_ui/cameras/observer_behaviour.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/observer_kill_camera.h"
#include "platform/math/random.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(ObserverBehaviour);

void ObserverBehaviour::Describe(Type<ObserverBehaviour>& type) {
    DESCRIBE_FIELDS(StartObserverMode, StartObserverIndex, SwitchSound);
    DESCRIBE_OPERATIONS(StartObserver, StartRandomObserve, SetObserverByIndex, StartAnimObserve);
    DESCRIBE_OPERATIONS(NextObserve, PrevObserve, NextPlayerObserver, StopObserve);
    DESCRIBE_PROPERTIES(CurrentObserveIndex, _isObserved);
}

void ObserverBehaviour::OnCreate() {
    ObserverCams.clear();
    for (const Ref<ObserverCamera>& camera : FindAll<ObserverCamera>()) {
        CamerasOf(camera->ObserverType).Add(camera);
    }
    StopObserve();
}

void ObserverBehaviour::StartObserver() {
    // The configured mode holds only for the first call after OnStart, which sets the flag. Later
    // calls, and one made before OnStart, choose at random.
    if (std::exchange(_firstInitialized, false) && StartObserverMode == StartObserverModeEnum::ByIndex) {
        SetObserverByIndex(StartObserverIndex);
    } else {
        StartRandomObserve();
    }
}

void ObserverBehaviour::StartRandomObserve() {
    SetObserverCamera(Random().Range(0, ObserverCams.Count() - 1), false, ObserverCameraType::STANDART);
}

void ObserverBehaviour::SetObserverByIndex(int index) {
    // Stored before the switch, so that NextObserve gets past an empty slot: if slot 1 is refused,
    // the next call still tries slot 2.
    CurrentObserveIndex = index;
    SetObserverCamera(index, true, ObserverCameraType::STANDART);
}

void ObserverBehaviour::StartAnimObserve() {
    SetObserverCamera(0, true, ObserverCameraType::ANIMATION);
}

void ObserverBehaviour::NextObserve() {
    // Wraps at the end: with three cameras the order is 0, 1, 2, 0.
    SetObserverByIndex(ObserverCams.HasIndex(CurrentObserveIndex + 1) ? CurrentObserveIndex + 1 : 0);
}

void ObserverBehaviour::NextPlayerObserver() {
    log::Info(fmt::format("Next observe player : {}", ObserverKillCamList.Count()));
    if (ObserverKillCamList.empty()) return;
    if (!CanStartKillCam()) return log::Info("Cant enable kill camera");
    // The kill camera used is the first in the list; going on to another player happens inside it,
    // through NextPlayerTarget.
    SetObserverCamera(0, true, ObserverCameraType::KILLCAMERA);
}

bool ObserverBehaviour::CanStartKillCam() const {
    // front() needs a filled list, which NextPlayerObserver checks before it calls this.
    if (!ObserverKillCamList.front()) throw NullReferenceError("No kill cam");
    return ObserverKillCamList.front()->Get<ObserverKillCameraBehaviour>()->CanEnableKillCamera();
}

void ObserverBehaviour::StopObserve() {
    DisableAllCameras();
    _currentCamera = {};
    _isObserved = false;
}

void ObserverBehaviour::DisableAllCameras() {
    for (const auto* cameras : {&ObserverCams, &ObserverAnimationCameraList, &ObserverKillCamList}) {
        for (const Ref<ObserverCamera>& camera : *cameras) {
            if (camera) camera->StopObserve();
        }
    }
}

// index must lie within the list for type. An empty list or an empty slot is refused before
// anything changes, so the camera in use keeps running.
void ObserverBehaviour::SetObserverCamera(int index, bool usesound, ObserverCameraType type) {
    if (CamerasOf(type).empty()) return log::Error("No observer cameras!");
    const Ref<ObserverCamera> camera = CamerasOf(type)[index];
    if (!camera) return log::Info("No observer Camera");

    // Off before on: choosing the current camera again must leave it running.
    DisableAllCameras();
    camera->StartObserve();
    const Ref<ObserverKillCameraBehaviour> orbiting = camera->Get<ObserverKillCameraBehaviour>();
    if (type == ObserverCameraType::KILLCAMERA && orbiting) orbiting->NextPlayerTarget();

    _currentCamera = camera;
    if (const Ref<Animator> animator = camera->Get<Animator>()) animator->Trigger(camera->GetAnimationTriggerName());
    if (usesound && camera->GetCamera()) KS_AudioSys::instance->Play(SwitchSound, camera->Object());
    // Counts within the list for type. The animation and kill cameras are started with 0, so a
    // NextObserve after them tries standard camera 1.
    CurrentObserveIndex = index;
    _isObserved = true;
}

List<Ref<ObserverCamera>>& ObserverBehaviour::CamerasOf(ObserverCameraType type) {
    if (type == ObserverCameraType::ANIMATION) return ObserverAnimationCameraList;
    return type == ObserverCameraType::KILLCAMERA ? ObserverKillCamList : ObserverCams;
}

}  // namespace vantorra
