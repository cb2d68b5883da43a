#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Box;
class ScrollView;
}  // namespace ui

// Scrolls the horizontal scroll view on its object to an item.
class ScrollRectEnsureVisible : public Component {
public:
    float AnimTime = 0.15F;
    bool Log = true;
    Ref<ui::Box> MaskTransform;

    // `offset` is a share of the scroll range.
    void CenterOnItemHorizontal(Ref<ui::Box> target, float offset);
    static float Transtale01RangeToMinus11Range(float value) { return value - (1 - value); }
    static void Describe(Type<ScrollRectEnsureVisible>& type);
};

// An arrow at the edge of a horizontal scroll view. It fades as that end comes near, and a click glides towards it.
class ScrollRectIndicator : public Component {
public:
    enum class IndicatorOrientation { None, Left, Right };

    float FADE_OFFSET = 0.1F;
    float ALPHA_MULTIPLER = 10;
    float ON_CLICK_OFFSET = 0.01F;
    float ON_CLICK_VELOCITY = 1500;
    Ref<ui::ScrollView> Scroll;
    IndicatorOrientation Orientation = IndicatorOrientation::None;

    float GetAlpha() const;
    float GetOnClickOffset() const { return Direction() * ON_CLICK_OFFSET; }
    float GetOnClickVelocity() const { return -Direction() * ON_CLICK_VELOCITY; }
    void OnIndicatorClick();
    static void Describe(Type<ScrollRectIndicator>& type);

private:
    void OnFrame() override;
    float Direction() const;
};

DESCRIBE_ENUM(ScrollRectIndicator::IndicatorOrientation, None, Left, Right);

}  // namespace vantorra
