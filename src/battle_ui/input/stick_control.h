#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class InputHandler;
namespace input {
struct Touch;
}

// The screen pixels of a HUD element's touch zone. Its upper anchors give the zone's size, not its far corner.
Rect TouchZoneOf(const ui::Box& element);

// A floating stick. It catches a finger that lands in its zone and turns the finger's way from there into a value of
// length 0 to 1, which it holds for a moment after the finger lifts.
class StickControl : public Component {
public:
    static constexpr float DELTA_BASIC_MODIFIER = 0.9F;

    Ref<SceneObject> _stick;
    Ref<SceneObject> _socle;
    bool onlyInTouchMode = false;
    bool _slideMode = false;
    bool _debug = false;
    float _deadZone = 0;
    float _screenHeightRelativeMaxTravel = 0;
    Vec2 _sensivity;
    float _slideSmoothing = 0;
    bool needToWaitDelayBeforeReset = true;
    float resetStickPositionDelay = 0.11F;

    Vec2 ControlValue;

    // Only decides whether the stick is drawn.
    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    void SetupJoystick(const InputHandler& input);
    void OnInputControllerEnableStateChange(bool enabled) { _isEnabled = enabled; }
    Vec2 GetSlideControlValue(const input::Touch& touch);

    static void Describe(Type<StickControl>& type);

private:
    static constexpr int kNoFinger = -1;

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override { Release(); }
    void OnGui() override;

    void MeasureScreen();
    void HandleTouch(const input::Touch& touch);
    Vec2 RelativeValue(Vec2 position) const;
    const input::Touch* CaughtTouch() const;
    Routine ReleaseAfter(float seconds);
    void Release();
    void Draw();

    Ref<ui::Box> _uiTransform;
    int _touchId = kNoFinger;
    Vec2 _touchOrigin;
    float _previousSlideMagnitude = 0;
    float _dpiSensivityModifier = 1;
    float _absoluteMaxStickTravel = 0;
    bool _isEnabled = true;
    RoutineHandle resetPositionCoroutine;
    Rect inputZone;
};

}  // namespace vantorra
