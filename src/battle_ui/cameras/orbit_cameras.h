#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// What all orbiting cameras share.
namespace orbit {
// Turns an axis times a speed into degrees for one frame.
inline constexpr float kAxisStep = 0.02F;

// Takes one whole turn off an angle beyond a whole turn, and then clamps it.
float ClampAngle(float angle, float min, float max);
float ZoomByWheel(float distance, float min, float max);
// Takes the angles from the camera as it stands, and keeps physics from turning it.
void Begin(SceneObject& camera, float& yaw, float& pitch);
}  // namespace orbit

// Orbits a target under the keyboard's axes. x is the yaw and y the pitch.
class CameraOrbit : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10;
    float xSpeed = 240;
    float ySpeed = 60;
    int yMinLimit = -20;
    int yMaxLimit = 80;
    float x = 0;
    float y = 0;

    static void Describe(Type<CameraOrbit>& type);

private:
    void OnStart() override { orbit::Begin(Object(), x, y); }
    void OnAfterFrame() override;
};

// Orbits a target while the right mouse button is held, and drifts slowly otherwise. An obstacle pulls it in for good.
class CameraOrbitMouse : public Component {
public:
    Ref<SceneObject> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5F;
    float distanceMax = 15;
    float localForce_x = 0.02F;
    float x = 0;
    float y = 0;

    static void Describe(Type<CameraOrbitMouse>& type);

private:
    void OnStart() override { orbit::Begin(Object(), x, y); }
    void OnAfterFrame() override;
    void Steer();

    float xf = 0;
    float yf = 0;
    float ref_xf = 0;
    float ref_yf = 0;
};

// A parallax layer: it moves sideways by `Scale` tenths of the main camera's movement.
class FollowCamera : public Component {
public:
    int Scale = 1;

    static void Describe(Type<FollowCamera>& type);

private:
    void OnAfterFrame() override;

    Vec3 prevPos;
};

}  // namespace vantorra
