/*
 * Hands the camera to an animator for the length of a landing and takes it back afterwards.
 * OnLandingStart hangs the camera under the animator's object, blocks CameraControl's own
 * translation and starts the animation; OnLandingEnd detaches the camera, lifts the block and
 * stops it. In between, OnFrame pins the camera again every frame. Initialization must come before
 * either landing call, as both use its references without a check.
 */
#include "battle_ui/cameras/camera_animation_control.h"

#include "battle_ui/cameras/camera_control.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr std::string_view kLandingFlag = "Landing";

}  // namespace

REGISTER_COMPONENT(CameraAnimationControl);

void CameraAnimationControl::Describe(Type<CameraAnimationControl>& type) {
    DESCRIBE_OPERATIONS(OnLandingStart, OnLandingEnd);
    DESCRIBE_PROPERTIES(_animationIsPlayed);
}

void CameraAnimationControl::Initialization(Ref<CameraControl> cameraControl, Ref<VehShip> veh, Ref<Animator> anim) {
    _cameraControl = cameraControl;
    _vehicle = veh;
    _animator = anim;
    _animator->SetEnabled(false);
}

void CameraAnimationControl::OnLandingStart() {
    _cameraControl->Object().SetParent(_animator->Object());
    _cameraControl->_blockTranslate = true;
    // Pinned at once, so that the landing's first picture does not wait for the next OnFrame.
    PinToRoot();
    _animator->SetEnabled(true);
    _animator->SetFlag(kLandingFlag, true);
    _animationIsPlayed = true;
}

void CameraAnimationControl::OnLandingEnd() {
    _cameraControl->Object().SetParent({});
    _cameraControl->_blockTranslate = false;
    _animator->SetFlag(kLandingFlag, false);
    _animator->SetEnabled(false);
    _animationIsPlayed = false;
}

void CameraAnimationControl::OnFrame() {
    if (_animationIsPlayed) PinToRoot();
}

void CameraAnimationControl::PinToRoot() {
    _cameraControl->Object().SetLocalPosition(math::kZero);
    _cameraControl->Object().SetLocalRotation(math::kIdentity);
}

}  // namespace vantorra
