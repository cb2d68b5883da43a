/*
 * Animates an element's scale and rotation frame by frame, with an optional delay.
 */
#include "menu/widgets/pose_animations.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(UIAnimationScale);
REGISTER_COMPONENT(UIAnimationRotate);

void UIAnimationScale::Describe(Type<UIAnimationScale>& type) {
    DESCRIBE_FIELDS(ScaleMin, ScaleMax, ScaleSpeed, Delay, Style);
    DESCRIBE_OPERATIONS(Reset);
}

void UIAnimationScale::Reset(bool updateScale) {
    IsCompleted = false;
    curValue = ScaleMin;
    NextDelay = time::Now() + Delay;
    if (updateScale) UpdateScale();
}

void UIAnimationScale::UpdateScale() {
    Object().SetLocalScale(Vec3(curValue));
}

void UIAnimationScale::OnFrame() {
    if (IsCompleted || time::Now() < NextDelay) return;
    if (Style == TweenStyle::PinPong) {
        // Follows the clock rather than curValue, so Reset does not restart the pulse. With a
        // range of 1 to 1.2 and a speed of 1, it gives 1.1 at 0.5 seconds and 1.2 at 1 second.
        curValue = ScaleMin + math::PingPong(time::Now() * ScaleSpeed, 1) * (ScaleMax - ScaleMin);
        UpdateScale();
        return;
    }

    curValue = math::MoveTowards(curValue, ScaleMax, ScaleSpeed * time::RealDelta());
    UpdateScale();
    // MoveTowards lands exactly on its target, so the exact comparison works.
    if (curValue != ScaleMax) return;
    if (Style == TweenStyle::Loop) {
        // The scale is not redrawn here, so the element stays at its largest until the delay is
        // over.
        Reset(false);
    } else {
        IsCompleted = true;
    }
}

void UIAnimationRotate::Describe(Type<UIAnimationRotate>& type) {
    DESCRIBE_FIELDS(Speed, Axis, Delay);
}

void UIAnimationRotate::OnFrame() {
    constexpr float kDegreesPerUnit = 10;
    if (time::Now() < NextDelay) return;
    NextDelay = time::Now() + Delay;
    // A speed of 10 gives 100 degrees a second, or 2 degrees in a frame of 0.02 seconds.
    Object().SetRotation(math::Euler(Axis * (Speed * kDegreesPerUnit * time::Delta())) * Object().Rotation());
}

}  // namespace vantorra
