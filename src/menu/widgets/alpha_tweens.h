#pragma once

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Group;
class Image;
class Text;
}  // namespace ui

// What the two alpha tweens share: the styles, and fading whichever text, image or group their object has.
class AlphaTween : public Component {
public:
    enum class TweenTargetType { Image, Text, CanvasGroup };
    // PinPong3 fades `PingPongIterationMax` times, and then leaves the element visible and removes the tween.
    enum class TweenStyle { Once, Loop, PinPong3, PinPong, Sin };

    TweenTargetType TweenTarget = TweenTargetType::Image;
    TweenStyle Style = TweenStyle::Once;
    float From = 1;
    float To = 0;
    float Speed = 0.3F;
    Color DefaultColor;
    int PingPongIterationMax = 10;
    int CurrentPingPongIterations = 0;
    bool IsCompleted = false;

    float CurrentValue() const { return curValue; }
    void SetCurrentValue(float value);

    static void Describe(Type<AlphaTween>& type);

protected:
    // A text is preferred to an image, and an image to whatever was chosen before.
    void ChooseGraphic();
    void Step(float frameTime);
    virtual void TurnRound() = 0;

    Ref<ui::Group> currentCanvasGroup;

private:
    void Arrive();

    Ref<ui::Image> curImage;
    Ref<ui::Text> currentText;
    float curValue = 0;
};

DESCRIBE_ENUM(AlphaTween::TweenTargetType, Image, Text, CanvasGroup);
DESCRIBE_ENUM(AlphaTween::TweenStyle, Once, Loop, PinPong3, PinPong, Sin);

// Fades a text, an image or a group in real time, after a delay.
class UIAnimationAlpha : public AlphaTween {
public:
    float Delay = 0;

    void Reset();
    static void Describe(Type<UIAnimationAlpha>& type);

private:
    void OnEnable() override { Reset(); }
    void OnStart() override;
    void OnFrame() override;
    void TurnRound() override { std::swap(From, To); }

    float NextDelay = 0;
    float baseFrom = 0;
    float baseTo = 0;
    bool resetValuesSaved = false;
};

// Fades a text or an image in game time. Its PinPong jumps back to the start rather than fading back.
class TweenAlpha_StandartGUI : public AlphaTween {
public:
    void Reset();
    static void Describe(Type<TweenAlpha_StandartGUI>& type);

private:
    void OnEnable() override { Reset(); }
    void OnStart() override;
    void OnFrame() override;
    void TurnRound() override { SetCurrentValue(From); }
};

}  // namespace vantorra
