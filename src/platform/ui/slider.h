#pragma once

#include "platform/ui/box.h"
#include "platform/ui/control.h"

namespace vantorra::ui {

// A value between two ends, shown by stretching `bar` and moving `handle` across their parents.
// With `readOnly` it is a progress bar.
class Slider : public Control, public DragListener {
public:
    Ref<Box> bar;
    Ref<Box> handle;
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    bool readOnly = false;
    Action<float> onChanged;

    float GetValue() const { return _value; }
    // Clamps it, and raises onChanged if it changed.
    void SetValue(float value);
    // The value as 0..1.
    float Fraction() const;

    bool SinksWhenPressed() const override { return false; }
    bool Nudge(int direction) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    static void Describe(Type<Slider>& type);

protected:
    int Axis() const { return vertical ? 1 : 0; }
    // The share of the track that the handle covers.
    virtual float HandleShare() const { return 0; }

private:
    void OnAfterFrame() override;

    float _value = 0;
};

// A slider from 0 to 1 whose handle has a length.
class ScrollBar : public Slider {
public:
    float share = 0.2F;

    static void Describe(Type<ScrollBar>& type);

private:
    float HandleShare() const override { return math::Clamp01(share); }
};

}  // namespace vantorra::ui
