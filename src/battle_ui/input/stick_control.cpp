/*
 * Turns one finger into a stick value. Each frame `HandleTouch` claims a finger that lands in the
 * zone, remembers where it landed, and stores its offset from there in `ControlValue`, which
 * `InputHandler` reads; `Draw` then places the images. `_touchId` ties these steps together and
 * stays set after a lift until `Release` clears it, possibly after a delay. The value is kept up
 * to date even while the stick is hidden.
 */
#include "battle_ui/input/stick_control.h"

#include "battle_ui/input/input_handler.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/box.h"
#include "platform/ui/gui.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kReferenceDpi = 150;
constexpr float kLeastSlideMagnitude = 0.01F;
constexpr Vec2 kDebugSize{200, 20};
constexpr float kDebugPitch = 30;

void ShowDebugLine(int line, Vec2 value) {
    const Vec2 corner =
        Vec2(Screen::Width() / 2, Screen::Height() / 2) + Vec2(0, static_cast<float>(line) * kDebugPitch);
    gui::Box({corner.x, corner.y, kDebugSize.x, kDebugSize.y}, fmt::format("({:.1f}, {:.1f})", value.x, value.y));
}

}  // namespace

// With a lower anchor of (0.5, 0) and an upper one of (0.5, 1) on a 1000 by 500 screen, the corner
// is (500, 0) and the size 500 by 500: the right half.
Rect TouchZoneOf(const ui::Box& element) {
    const Vec2 screen(Screen::Width(), Screen::Height());
    const Vec2 corner = element.at.anchorMin * screen;
    const Vec2 size = element.at.anchorMax * screen;
    return {corner.x, corner.y, size.x, size.y};
}

REGISTER_COMPONENT(StickControl);

void StickControl::Describe(Type<StickControl>& type) {
    type.Order(VehShip::kFrameOrder - 6);
    DESCRIBE_FIELDS(_stick, _socle, onlyInTouchMode, _slideMode, _debug, _deadZone, _screenHeightRelativeMaxTravel,
                    _sensivity, _slideSmoothing, needToWaitDelayBeforeReset, resetStickPositionDelay);
    DESCRIBE_PROPERTIES(ControlValue);
}

void StickControl::OnStart() {
    _uiTransform = Get<ui::Box>();
    // A screen that reports 0 dpi gets a neutral factor instead of a division by zero; 300 dpi
    // gives 0.5.
    _dpiSensivityModifier = Screen::Dpi() == 0 ? 1 : kReferenceDpi / Screen::Dpi();
    MeasureScreen();
}

// Done anew for every touch, since a window can be resized.
void StickControl::MeasureScreen() {
    _absoluteMaxStickTravel = static_cast<float>(Screen::Height()) * _screenHeightRelativeMaxTravel;
    inputZone = TouchZoneOf(*_uiTransform);
}

void StickControl::SetupJoystick(const InputHandler& input) {
    // Asks the settings, not `input`, because `InputHandler::Init` calls this before it has stored
    // its own scheme.
    const bool isTouchScheme = Settings::Instance().ControlType() == Settings::ControlTypeEnum::Touch;
    _isEnabled = input.IsEnabled() && (isTouchScheme || !onlyInTouchMode);
}

void StickControl::OnFrame() {
    if (!input::Touches().empty()) MeasureScreen();
    for (const input::Touch& touch : input::Touches()) {
        HandleTouch(touch);
    }
    Draw();
}

void StickControl::HandleTouch(const input::Touch& touch) {
    const bool isInZone = inputZone.Contains(touch.position);
    if (touch.phase == input::TouchPhase::Began && isInZone && _touchId == kNoFinger) {
        _touchId = touch.fingerId;
        _touchOrigin = touch.position;
        resetPositionCoroutine.Stop();
    } else if (touch.fingerId != _touchId) {
        return;
    } else if (touch.IsOver()) {
        // Tested before the zone, so a lift outside it still lets the stick go. Stopping the old
        // routine first leaves at most one release pending.
        resetPositionCoroutine.Stop();
        if (!needToWaitDelayBeforeReset) return Release();
        resetPositionCoroutine = StartRoutine(ReleaseAfter(resetStickPositionDelay));
    } else if (isInZone) {
        // During the delay a new touch with the same finger id ends up here: it cancels the
        // release, which would otherwise drop it, and carries on from the old origin. Outside the
        // zone the last value is held.
        resetPositionCoroutine.Stop();
        ControlValue = RelativeValue(touch.position);
    }
}

// With a travel of 100 pixels, an offset of (30, 40) gives (0.3, 0.4), and (300, 400) is cut to
// (60, 80) and gives (0.6, 0.8). The dead zone is in pixels and is not subtracted: with 10, an
// offset of 9 gives 0 and one of 10 gives 0.1. A travel of 0 yields no movement.
Vec2 StickControl::RelativeValue(Vec2 position) const {
    const Vec2 offset = position - _touchOrigin;
    if (_absoluteMaxStickTravel == 0 || math::Length(offset) < _deadZone) return {};
    return math::ClampLength(offset, _absoluteMaxStickTravel) / _absoluteMaxStickTravel;
}

Routine StickControl::ReleaseAfter(float seconds) {
    co_await Seconds(seconds);
    Release();
}

void StickControl::Release() {
    _touchId = kNoFinger;
    ControlValue = {};
}

const input::Touch* StickControl::CaughtTouch() const {
    for (const input::Touch& touch : input::Touches()) {
        if (touch.fingerId == _touchId) return &touch;
    }
    return nullptr;
}

void StickControl::Draw() {
    if (!_stick || !_socle) return;
    const bool isVisible = _touchId != kNoFinger && !_slideMode && _isEnabled;
    _stick->SetActive(isVisible);
    _socle->SetActive(isVisible);
    if (!isVisible) return;

    _socle->Get<ui::Box>()->SetScreenPosition(_touchOrigin);
    // After a lift there may be no touch to follow; the stick's image then stays where it was last
    // put until the release hides it.
    if (const input::Touch* touch = CaughtTouch()) {
        const Vec2 offset = math::ClampLength(touch->position - _touchOrigin, _absoluteMaxStickTravel);
        _stick->Get<ui::Box>()->SetScreenPosition(_touchOrigin + offset);
    }
}

// Rescales the finger's movement from the touch's own time step to the frame's, then damps sudden
// changes of speed. With `_slideSmoothing` 1, going from 10 to 30 is a change of 20, divided by 20
// / 10 + 1, so the slide counts as about 16.7.
Vec2 StickControl::GetSlideControlValue(const input::Touch& touch) {
    if (touch.deltaTime == 0) return {};
    const Vec2 slide = touch.delta * time::Delta() * DELTA_BASIC_MODIFIER / touch.deltaTime;
    const float magnitude = math::Length(slide);
    float smoothing = 1;
    if (magnitude != 0) {
        // Stands in for a previous slide of 0, which would be divided by below.
        const float previous = _previousSlideMagnitude != 0 ? _previousSlideMagnitude : kLeastSlideMagnitude;
        const float change = magnitude - previous;
        smoothing = (previous + change / (std::abs(change) / previous * _slideSmoothing + 1)) / magnitude;
    }
    // The undamped length is kept, so damping does not build up from call to call.
    _previousSlideMagnitude = magnitude;
    return slide * _sensivity * smoothing * _dpiSensivityModifier;
}

void StickControl::OnGui() {
    if (!_debug) return;
    ShowDebugLine(0, ControlValue);
    if (const input::Touch* touch = CaughtTouch()) ShowDebugLine(1, touch->delta);
}

}  // namespace vantorra
