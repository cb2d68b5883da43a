#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class InputHandler;

// Finds the way from the middle of the screen to the nearest target within a radius of pixels.
class AimingHelper {
public:
    explicit AimingHelper(float radius = 0) : _autoAimRadius(radius) {}

    // A unit vector, or zero when nothing is near.
    Vec2 CalculateAutoaim() const;
    static Vec2 DirectionToRect(Vec2 point, const Rect& rect);

private:
    float _autoAimRadius;
};

// Aims a turret, a yaw node that carries a pitch node, from the battle input's aiming vector.
class AimingControl : public Component {
public:
    Ref<SceneObject> _azimuthNode;
    Ref<SceneObject> _elevationNode;
    float _elevetaionMinimumDegress = 0;
    float _elevetaionMaximumDegress = 0;
    // The share of the remaining turn made in each frame.
    float _smoothSpeed = 1;
    // An input of this size is doubled.
    float _accelerationBase = 30;
    // As a share of the screen's width.
    float _autoAimingRadius = 0;
    float _autoAimingSpeed = 0;
    float AimingSpeedFactor = 1;

    void Reset();

    static void Describe(Type<AimingControl>& type);

private:
    void OnCreate() override { Reset(); }
    void OnStart() override;
    void OnFrame() override;
    void UpdateTargetRotation();
    void ApplyRotation();

    // Yaw and pitch.
    Vec2 _targetRotationEuler;
    Vec2 _currentRotationEuler;
    Ref<InputHandler> _input;
    AimingHelper _autoAiming;
};

}  // namespace vantorra
