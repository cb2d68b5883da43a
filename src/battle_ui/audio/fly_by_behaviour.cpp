/*
 * Polls the distance from this object to the main camera and plays a random sound when the object
 * comes near. OnStart leaves out the local player's own aircraft; for the rest Watch waits for a
 * camera, then checks until that camera is gone or the main menu is up.
 */
#include "battle_ui/audio/fly_by_behaviour.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/camera_control.h"
#include "core/helpers/utilities.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kCheckSeconds = 0.1F;
constexpr float kPassingDistance = 60;
constexpr float kPitchSpread = 0.05F;

}  // namespace

REGISTER_COMPONENT(FlyByBehaviour);

void FlyByBehaviour::Describe(Type<FlyByBehaviour>& type) {
    DESCRIBE_FIELDS(_vehicle, _flyBySound);
}

void FlyByBehaviour::OnStart() {
    if (!_vehicle || !_vehicle->_isGlobalPlayer) StartRoutine(Watch());
}

// One pass sounds once: a wingman who stays near would otherwise shake the view without end.
Routine FlyByBehaviour::Watch() {
    while (!Camera::Main()) {
        co_await NextFrame();
    }
    _camera = Camera::Main();
    _cameraControl = _camera->Get<CameraControl>();

    // Beginning as near keeps an aircraft that starts within 60 of the camera silent until it has
    // left and come back.
    for (bool wasNear = true; _camera && !Utilities::IsMainMenu();) {
        const bool isNear = math::Distance(_camera->Object().Position(), Object().Position()) <= kPassingDistance;
        const bool isOthers = !_vehicle || (!_vehicle->_isGlobalPlayer && !_vehicle->Vehicle_Death);
        // A new pass also stays silent while the source of the last one still exists.
        if (isNear && !wasNear && isOthers && !_currentFlyBy) PlayFlyBy();
        wasNear = isNear;
        co_await Seconds(kCheckSeconds);
    }
}

void FlyByBehaviour::PlayFlyBy() {
    if (_flyBySound.empty()) return;
    const Asset<Sound> clip = _flyBySound[Random().Range(0, _flyBySound.Count())];
    _currentFlyBy = PlayAtCamera(clip, 1, Random().Range(1 - kPitchSpread, 1 + kPitchSpread));
    if (_cameraControl) _cameraControl->Shake(1, 2);
}

}  // namespace vantorra
