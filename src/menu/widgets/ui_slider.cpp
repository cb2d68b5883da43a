/*
 * Moves the bar smoothly towards _value each frame, while the label and its colour are set from
 * the current fields without any glide.
 */
#include "menu/widgets/ui_slider.h"

#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(UiSlider);

void UiSlider::Describe(Type<UiSlider>& type) {
    DESCRIBE_FIELDS(_slider, _valueText, _highlight, _showMaximumInText, _highlightColor, _value);
}

void UiSlider::OnCreate() {
    if (!_slider) _slider = Get<ui::Slider>();
    _defaultColor = _valueText->color;
}

void UiSlider::OnFrame() {
    // _realValueRef carries the speed of the glide from one frame to the next, so it must not be
    // reset or shared.
    _realValue = math::SmoothDamp(_realValue, _value, _realValueRef, SLIDERS_SMOOTH_SPEED, time::Delta());
    _slider->SetValue(_realValue);
    if (!_valueText) return;
    _valueText->SetText(strings::FromFloat(_value) +
                        (_showMaximumInText ? "/" + strings::FromFloat(_slider->max) : ""));
    _valueText->color = _highlight ? _highlightColor : _defaultColor;
}

}  // namespace vantorra
