#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Makes an element grow or pulse.
class UIAnimationScale : public Component {
public:
    enum class TweenStyle { Once = 0, Loop = 1, PinPong = 3 };

    float ScaleMin = 1;
    float ScaleMax = 1.2F;
    float ScaleSpeed = 1;
    float Delay = 0;
    TweenStyle Style = TweenStyle::PinPong;
    bool IsCompleted = false;

    void Reset(bool updateScale);
    void UpdateScale();
    static void Describe(Type<UIAnimationScale>& type);

private:
    void OnEnable() override { Reset(false); }
    void OnStart() override { Reset(false); }
    void OnFrame() override;

    float curValue = 0;
    float NextDelay = 0;
};

DESCRIBE_ENUM(UIAnimationScale::TweenStyle, Once, Loop, PinPong);

// Turns an element: smoothly, or with a `Delay` by one frame's step at a time.
class UIAnimationRotate : public Component {
public:
    // In tens of degrees a second.
    float Speed = 10;
    Vec3 Axis{0, 0, -1};
    float Delay = 0;

    static void Describe(Type<UIAnimationRotate>& type);

private:
    void OnStart() override { NextDelay = time::Now() + Delay; }
    void OnFrame() override;

    float NextDelay = 0;
};

}  // namespace vantorra
