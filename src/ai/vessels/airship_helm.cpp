/*
 * Turns a destination into control values and those into smoothed rotation and forward motion.
 * SteerToDestination sets the controls that UpdateMovement reads, so it should come first in a
 * frame. The angles build up in _orient from call to call.
 */
#include "ai/vessels/airship_helm.h"

#include "core/helpers/utilities.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace vantorra {
namespace {

constexpr float kSteepestPitch = 25;
constexpr float kFastestChange = 999;

float Smooth(float current, float target, float& velocity, float seconds) {
    return math::SmoothDamp(current, target, velocity, seconds, time::Delta(), kFastestChange);
}

}  // namespace

bool AirshipHelm::SteerToDestination(SceneObject& hull) {
    const Vec3 angles = Utilities::GetAngleToTarget(hull, destination);
    _controlMoveForward = 1;
    // Half a turn is full control: a target 90 degrees off gives 0.5.
    _controlOrientY = math::Clamp(angles.x / 180, -1, 1);
    _controlOrientX = math::Clamp(angles.y / 180, -1, 1);
    return math::Distance(hull.Position(), destination) < static_cast<float>(WaypointReached);
}

void AirshipHelm::UpdateMovement(SceneObject& hull) {
    const float speed = Smooth(_forwardSpeed, 0, _forwardSpeedSmoothRef, _vehicleForwardSpeedSmooth);
    // Smoothing from 0 yields this frame's increment, while the velocity carries over in its own
    // slot of _orient_ref.
    _orient.x += Smooth(0, _controlOrientY * _orientSpeed, _orient_ref.y, _vehicleOrientSpeedSmooth);
    _orient.x = math::Clamp(_orient.x, -kSteepestPitch, kSteepestPitch);
    _orient.y += Smooth(0, _controlOrientX * _orientSpeed, _orient_ref.x, _vehicleOrientSpeedSmooth);
    // Banks against the yaw control: 0.5 aims for -7.5 with the default maximum of 15.
    _orient.z = Smooth(_orient.z, -_orientZAngleMax * _controlOrientX, _orient_ref.z, _vehicleOrientZSpeedSmooth);

    hull.Translate(math::kForward * speed * time::Delta());
    // Replaces the local rotation outright, so a turn applied elsewhere is lost.
    hull.SetLocalEuler(_orient);
}

void AirshipHelm::ClearControls() {
    _controlMoveForward = 0;
    _controlOrientX = 0;
}

}  // namespace vantorra
