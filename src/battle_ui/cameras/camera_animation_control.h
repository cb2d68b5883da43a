#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Animator;
class CameraControl;
class VehShip;

// Hangs the chase camera under the vehicle's animated camera root while the vehicle lands on a carrier.
class CameraAnimationControl : public Component {
public:
    void Initialization(Ref<CameraControl> cameraControl, Ref<VehShip> veh, Ref<Animator> anim);
    void OnLandingStart();
    void OnLandingEnd();

    static void Describe(Type<CameraAnimationControl>& type);

private:
    void OnFrame() override;
    void PinToRoot();

    Ref<CameraControl> _cameraControl;
    Ref<VehShip> _vehicle;
    Ref<Animator> _animator;
    bool _animationIsPlayed = false;
};

}  // namespace vantorra
