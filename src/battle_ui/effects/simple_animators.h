#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Turns its object by `RotateAngle` x `RotateSpeed` degrees a second.
class Rotate : public Component {
public:
    Vec3 RotateAngle;
    float RotateSpeed = 10;

    static void Describe(Type<Rotate>& type);

private:
    void OnFrame() override { Object().Rotate(RotateAngle * RotateSpeed * time::Delta()); }
};

// Turns its object by so many degrees a second.
class RotateOverTime : public Component {
public:
    float angleX = 0;
    float angleY = 0;
    float angleZ = 0;

    static void Describe(Type<RotateOverTime>& type);

private:
    void OnFrame() override { Object().Rotate(Vec3(angleX, angleY, angleZ) * time::Delta()); }
};

// Turns its object by so many degrees a frame.
class Turnable : public Component {
public:
    Vec3 vec;

    static void Describe(Type<Turnable>& type);

private:
    void OnFrame() override { Object().Rotate(vec); }
};

// Nudges its object along three waves every frame, so that it bobs.
class SinusMovement : public Component {
public:
    Vec3 Speed = math::kOne;
    Vec3 Force = math::kOne;
    Vec3 RotateForce = math::kOne;
    bool Rotate = false;

    static void Describe(Type<SinusMovement>& type);

private:
    void OnAfterFrame() override;
};

}  // namespace vantorra
