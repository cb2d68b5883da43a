/*
 * Places cameras around a target from a yaw, a pitch and a distance, and shifts parallax layers
 * along with the main camera. Both orbiting components take their starting angles from the camera
 * in orbit::Begin, change them from input in OnAfterFrame, and hand them to PlaceOnOrbit, which
 * writes rotation and position together. Without a target they leave the camera where it is.
 */
#include "battle_ui/cameras/orbit_cameras.h"

#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kWholeTurn = 360;
constexpr float kZoomPerWheel = -5;
constexpr float kDragFrames = 10;
constexpr float kSpinKept = 0.96F;
constexpr float kParallaxPerScale = 0.1F;

// At yaw 0 and pitch 0, a distance of 10 puts the camera at the target's position plus (0, 0,
// -10). One rotation turns both this offset and the camera, so the camera keeps facing the target.
void PlaceOnOrbit(SceneObject& camera, const SceneObject& target, float yaw, float pitch, float distance) {
    const Quat rotation = math::Euler(pitch, yaw, 0);
    camera.SetRotation(rotation);
    camera.SetPosition(rotation * Vec3(0, 0, -distance) + target.Position());
}

}  // namespace

REGISTER_COMPONENT(CameraOrbit);
REGISTER_COMPONENT(CameraOrbitMouse);
REGISTER_COMPONENT(FollowCamera);

// 370 becomes 10 before the clamp, but 800 becomes only 440 and so ends at max.
float orbit::ClampAngle(float angle, float min, float max) {
    if (angle < -kWholeTurn) angle += kWholeTurn;
    if (angle > kWholeTurn) angle -= kWholeTurn;
    return math::Clamp(angle, min, max);
}

float orbit::ZoomByWheel(float distance, float min, float max) {
    // A wheel axis of 0.1 takes 0.5 off the distance, so 5 becomes 4.5.
    return math::Clamp(distance + input::Axis("Mouse ScrollWheel") * kZoomPerWheel, min, max);
}

void orbit::Begin(SceneObject& camera, float& yaw, float& pitch) {
    yaw = camera.Euler().y;
    pitch = camera.Euler().x;
    if (const Ref<physics::Body> body = camera.Get<physics::Body>()) body->freezeRotation = true;
}

void CameraOrbit::Describe(Type<CameraOrbit>& type) {
    DESCRIBE_FIELDS(target, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit);
}

void CameraOrbit::OnAfterFrame() {
    if (!target) return;
    x -= input::Axis("Horizontal") * xSpeed * orbit::kAxisStep;
    y += input::Axis("Vertical") * ySpeed * orbit::kAxisStep;
    y = orbit::ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    PlaceOnOrbit(Object(), *target, x, y, distance);
}

void CameraOrbitMouse::Describe(Type<CameraOrbitMouse>& type) {
    DESCRIBE_FIELDS(target, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit, distanceMin, distanceMax, localForce_x);
}

void CameraOrbitMouse::OnAfterFrame() {
    if (!target) return;
    Steer();
    distance = orbit::ZoomByWheel(distance, distanceMin, distanceMax);
    if (const auto hit = physics::CastLine(target->Position(), Object().Position())) distance -= hit->distance;
    PlaceOnOrbit(Object(), *target, x, y, distance);
}

void CameraOrbitMouse::Steer() {
    if (input::KeyHeld(input::MouseButton(1))) {
        const float step = time::Delta();
        xf = math::SmoothDamp(xf, input::Axis("Mouse X") * distance, ref_xf, step * kDragFrames, step);
        yf = math::SmoothDamp(yf, -(input::Axis("Mouse Y") * distance), ref_yf, step * kDragFrames, step);
    } else {
        x -= localForce_x;
    }
    x += xf;
    y = orbit::ClampAngle(y + yf, yMinLimit, yMaxLimit);
    // The spin outlives the button: it is added on every frame and loses 4 percent each time,
    // which halves it in about 17 frames.
    xf *= kSpinKept;
    yf *= kSpinKept;
}

void FollowCamera::Describe(Type<FollowCamera>& type) {
    DESCRIBE_FIELDS(Scale);
}

void FollowCamera::OnAfterFrame() {
    const Vec3 camera = Camera::Main()->Object().Position();
    // With a Scale of 3, a camera that moves 10 along x shifts the layer by 3. Height is left
    // alone.
    const Vec3 shift = (camera - prevPos) * static_cast<float>(Scale) * kParallaxPerScale;
    Object().SetPosition(Object().Position() + Vec3(shift.x, 0, shift.z));
    prevPos = camera;
}

}  // namespace vantorra
