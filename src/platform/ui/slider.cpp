/*
 * Keeps a value between `min` and `max` and shows it by setting anchors once a frame. Presses,
 * drags and nudges all end in SetValue, which limits the value and reports changes. `readOnly`
 * stops those three but not SetValue, so code can still move a progress bar.
 */
#include "platform/ui/slider.h"

#include "platform/scene/type.h"
#include "platform/ui/detail/frames.h"

namespace vantorra::ui {
namespace {

constexpr float kNudgeShare = 0.1F;

}  // namespace

REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(ScrollBar);

void Slider::Describe(Type<Slider>& type) {
    type.Base<Control>();
    // After the list that a scroll bar follows.
    type.Order(1001);
    type.Field("value", &Slider::_value);
    DESCRIBE_FIELDS(bar, handle, min, max, wholeNumbers, vertical, readOnly, onChanged);
    DESCRIBE_OPERATIONS(SetValue);
}

void ScrollBar::Describe(Type<ScrollBar>& type) {
    type.Base<Slider>();
    DESCRIBE_FIELDS(share);
}

void Slider::SetValue(float value) {
    // NaN differs even from itself, so storing it would raise onChanged at every call.
    if (std::isnan(value)) return;
    value = math::Clamp(wholeNumbers ? math::Round(value) : value, min, max);
    if (std::exchange(_value, value) != value) onChanged.Raise(value);
}

float Slider::Fraction() const {
    return math::InverseLerp(min, max, _value);
}

bool Slider::Nudge(int direction) {
    if (!readOnly) SetValue(_value + static_cast<float>(direction) * (wholeNumbers ? 1 : (max - min) * kNudgeShare));
    return !readOnly;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (readOnly || !IsInteractable()) return;
    const Frame track = FrameOf(handle ? *handle->Object().Parent() : Object());
    const float length = track.rect.Size()[Axis()];
    if (length <= 0 || HandleShare() >= 1) return;
    const float along = (track.toScreen.Undo(event.position) - track.rect.Min())[Axis()] / length;
    // Puts the handle's middle under the pointer: with a share of 0.2, 0.1 along the track gives
    // `min` and 0.9 gives `max`.
    SetValue(math::Lerp(min, max, (along - HandleShare() / 2) / (1 - HandleShare())));
}

void Slider::OnAfterFrame() {
    if (bar) bar->at.anchorMax[Axis()] = Fraction();
    if (!handle) return;
    // The reverse of OnDrag: half way, a share of 0.2 spans 0.4 to 0.6.
    handle->at.anchorMin[Axis()] = Fraction() * (1 - HandleShare());
    handle->at.anchorMax[Axis()] = handle->at.anchorMin[Axis()] + HandleShare();
}

}  // namespace vantorra::ui
