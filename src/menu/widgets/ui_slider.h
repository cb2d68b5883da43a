#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// A bar that glides to its value, with a label that shows the value at once.
class UiSlider : public Component {
public:
    static constexpr float SLIDERS_SMOOTH_SPEED = 0.3F;

    Ref<ui::Slider> _slider;
    Ref<ui::Text> _valueText;
    bool _highlight = false;
    bool _showMaximumInText = false;
    Color _highlightColor = colors::kGreen;

    float GetValue() const { return _value; }
    void SetValue(float value) { _value = value; }

    static void Describe(Type<UiSlider>& type);

private:
    void OnCreate() override;
    void OnFrame() override;

    float _realValue = 0;
    float _realValueRef = 0;
    Color _defaultColor;
    float _value = 0;
};

}  // namespace vantorra
