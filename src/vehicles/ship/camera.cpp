/*
 * Ties the main camera to the vehicle and moves it on each Vehicle_CameraUpdate. CameraControl
 * follows one of the _cameraViewObject anchors first; in the free orbit mode UpdateCameraOrient
 * then overrides the camera's position and rotation, so it has to run second. In the other modes
 * CameraOrientStop keeps the orbit angles on the vehicle's own heading, which is where the next
 * orbit begins.
 */
#include "battle_ui/cameras/camera_control.h"

#include "battle_ui/audio/audio_sys.h"
#include "platform/input/pointer_lock.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kFreeOrbitMode = 3;
constexpr float kOrbitDriftDecay = 0.99F;
constexpr float kSwitchVolume = 0.5F;
// More than the camera takes, so its shake is at full strength.
constexpr float kFullShake = 10;
constexpr float kRollResetSmoothing = 50;

}  // namespace

void VehShip::EnableCameraControl() {
    // Needs a main camera and at least one entry in _cameraViewObject; neither is checked.
    cameraControl = Camera::Main()->Get<CameraControl>();
    cameraControl->SetEnabled(true);
    cameraControl->ObjectPrefab = Object();
    cameraControl->Vehicle = this;
    cameraControl->TranslateTargetObject = _cameraViewObject[0];
    cameraControl->FrontalVeiwObject = Frontal;
}

void VehShip::CameraInitial() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vec3 angles = camera->Object().Euler();
    // The axes cross over: a turn about the vertical y axis is the orbit's horizontal angle, and a
    // turn about x its vertical one.
    camOrbit_x = angles.y;
    camOrbit_y = angles.x;
    if (const Ref<physics::Body> body = camera->Get<physics::Body>()) body->angularDrag = INFINITY;
}

void VehShip::Vehicle_CameraUpdate() {
    if (!cameraControl) return;
    Vehicle_camera();
    cameraControl->SetTransSmAdd(1);
    if (_switchControlTimer <= 0 && !_aero_BackSide) {
        const float pace = 0.5F * _forwardSpeed + 0.5F * _forsageSpeed;
        // With full input of 1, no strafing and a forward speed of 1 without afterburner, the
        // shift is 0.1 * 0.5 = 0.05.
        cameraControl->SetTransX((_controlOrientX / 10 - _rlstraifSpeed / 10) * pace);
    }
    _cameraViewMode == kFreeOrbitMode ? UpdateCameraOrient() : CameraOrientStop();
    OnOrientCameraChange();
}

void VehShip::Vehicle_camera() {
    cameraControl->CameraTranslate();
}

void VehShip::Vehicle_CameraSetViewMode(int mode, bool repos, float smooth, float /*fov*/) {
    // Asking for the current mode again returns before the switch sound is played.
    if (mode == _cameraViewMode || !cameraControl) return;
    cameraControl->AssignToObject(_cameraViewObject[mode], repos, smooth);
    _cameraViewMode = mode;
    PlayAtCamera(_SwitchSound, kSwitchVolume);
}

void VehShip::UpdateCameraOrient() {
    cameraOrientEnabled[0] = true;
    input::SetPointerLocked(true);
    camOrbit_x += camOrbit_xf;
    // The decay applies per call, so after 100 calls about 37% of the drift is left.
    camOrbit_xf *= kOrbitDriftDecay;
    camOrbit_y = ClampAngle(camOrbit_y + camOrbit_yf, yMinLimit, yMaxLimit);
    camOrbit_yf *= kOrbitDriftDecay;

    SceneObject& camera = Camera::Main()->Object();
    if (const auto hit = physics::CastLine(Object().Position(), camera.Position())) distance -= hit->distance;
    const Quat rotation = math::Euler(camOrbit_y, camOrbit_x, 0);
    camera.SetRotation(rotation);
    // Stepping back along the view direction keeps the vehicle in the centre of the picture.
    camera.SetPosition(Object().Position() - rotation * math::kForward * distance);
}

void VehShip::CameraOrientStop() {
    // The pointer is released only on the call that ends an orbit, so later calls leave its lock
    // alone.
    if (std::exchange(cameraOrientEnabled[0], false)) input::SetPointerLocked(false);
    camOrbit_x = _orient.y;
    camOrbit_y = SignedAngle(_orient.x);
    camOrbit_xf = 0;
    camOrbit_yf = 0;
}

void VehShip::OnOrientCameraChange() {
    // This runs last, so until here the second flag still holds the state of the previous update.
    cameraOrientEnabled[1] = cameraOrientEnabled[0];
}

float VehShip::ClampAngle(float angle, float min, float max) {
    // Takes off one full turn at most, so 370 becomes 10 but 800 becomes 440 and is then cut to
    // the maximum.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return math::Clamp(angle, min, max);
}

void VehShip::ReloadCamera() {
    if (!cameraControl) return;
    cameraControl->Shake(0, 0);
    cameraControl->SetTurnZ(0, kRollResetSmoothing);
}

void VehShip::JoltCamera() const {
    if (cameraControl) cameraControl->Shake(kFullShake, 0);
}

}  // namespace vantorra
