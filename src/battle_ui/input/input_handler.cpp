/*
 * Fills `Movement` and `Aiming` each frame from the sticks, the tilt or the gamepad, as
 * `controlType` directs, while button handlers write straight into the aircraft's control fields.
 * `Init` prepares both sticks and takes the tilt baseline, so it has to run before the readings
 * mean anything; `OnStart` sees to that. The aircraft arrives through `SetupVehicle`, and writes
 * to it are skipped until then. Double taps are watched under each scheme and end in
 * `OnChangeForsageSpeed`, as the gamepad's afterburner button does.
 */
#include "battle_ui/input/input_handler.h"

#include "battle_ui/input/remap_input_helper.h"
#include "battle_ui/input/stick_control.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using ControlType = Settings::ControlTypeEnum;

constexpr Vec2 kTiltGain{3, 2.5F};
constexpr float kDoubleTapSeconds = 1;
constexpr int kBackupRoll = 2;

}  // namespace

REGISTER_COMPONENT(InputHandler);

void InputHandler::Describe(Type<InputHandler>& type) {
    // Sits between the sticks, which use `kFrameOrder - 6`, and the aircraft, so that a stick's
    // value is passed on in the frame it was made.
    type.Order(VehShip::kFrameOrder - 5);
    DESCRIBE_FIELDS(_left, _right, PressTolandingButton, lockTapElements, minMovement);
    DESCRIBE_OPERATIONS(Init, ShootState, MissilesState, OnMissilesFire, OnFlaresFire, OnBackupFire, ControlUp,
                        ControlDown, OnLandingPressed, ResetAiming, OnChangeForsageSpeed);
    DESCRIBE_PROPERTIES(Movement, Aiming, controlType);
}

// Tilt only takes over once the player has said how the device is held.
void InputHandler::OnStart() {
    Init();
    // Only this first start turns tilt into touch; a later `Init` keeps whatever scheme is stored.
    if (controlType == ControlType::Acceleration) controlType = ControlType::Touch;
}

void InputHandler::Init() {
    _left->SetupJoystick(*this);
    _right->SetupJoystick(*this);
    startAccelerationZ = input::Acceleration().z;
    controlType = Settings::Instance().ControlType();
}

void InputHandler::SetupVehicle(Ref<VehShip> vehicle) {
    _vehice = vehicle;
}

void InputHandler::SetIsEnabled(bool enabled) {
    isEnabled = enabled;
    ChangeEnableSticks();
}

void InputHandler::ChangeEnableSticks() {
    _left->OnInputControllerEnableStateChange(isEnabled);
    _right->OnInputControllerEnableStateChange(isEnabled);
}

void InputHandler::OnFrame() {
    CheckTaps();
    switch (controlType) {
        case ControlType::Touch: ReadTouch(); break;
        case ControlType::Acceleration: ReadTilt(); break;
        case ControlType::Gamepad: ReadGamepad(); break;
    }
    if (_vehice && PressTolandingButton) PressTolandingButton->Object().SetActive(_vehice->_landingDetected);
}

// Follows one finger at a time, from landing to lift. A first tap lifted at 10.0 s stores that
// time; a second lifted at 10.4 s is 0.4 s later and lights the afterburner, while one at 11.2 s
// only becomes the new first tap.
void InputHandler::CheckTaps() {
    for (const input::Touch& touch : input::Touches()) {
        if (touch.phase == input::TouchPhase::Began && swipeID == kNoFinger) {
            swipeID = touch.fingerId;
            startPos = touch.position;
            continue;
        }
        if (touch.fingerId != swipeID) continue;
        if (touch.phase == input::TouchPhase::Moved && math::Distance(touch.position, startPos) > minMovement) {
            // A finger that has strayed this far is dragging, so it is let go and its lift will
            // not count as a tap.
            swipeID = kNoFinger;
        }
        if (!touch.IsOver()) continue;

        swipeID = kNoFinger;
        if (touch.tapCount < 2 || time::Now() - buttonCooler >= kDoubleTapSeconds) {
            buttonCooler = time::Now();
        } else if (IsInLockZone(touch.position)) {
            return;
        } else {
            OnChangeForsageSpeed(1);
        }
    }
}

bool InputHandler::IsInLockZone(Vec2 position) const {
    return std::any_of(lockTapElements.begin(), lockTapElements.end(),
                       [&](const Ref<ui::Box>& element) { return TouchZoneOf(*element).Contains(position); });
}

void InputHandler::ReadTouch() {
    Movement = _left->ControlValue;
    Aiming = math::ClampLength(_right->ControlValue, 1);
}

// Only z is measured from the baseline; x is used as it comes. With a baseline of -0.5, a reading
// of x 0.2 and z -0.3 gives (0.2, 0.2), which the gain makes (0.6, 0.5).
void InputHandler::ReadTilt() {
    const Vec3 gravity = input::Acceleration();
    Movement = _left->ControlValue;
    Aiming = math::ClampLength(Vec2(gravity.x, gravity.z - startAccelerationZ) * kTiltGain, 1);
}

// The on-screen sticks are added to the gamepad's axes, so both work together, and the clamp keeps
// two full pushes from exceeding length 1. `RemapInputHelper::Instance` must be set by now.
void InputHandler::ReadGamepad() {
    const input::ActionMap& player = RemapInputHelper::Instance->Player();
    Movement = math::ClampLength(Vec2(player.Axis("Move X"), player.Axis("Move Y")) + _left->ControlValue, 1);
    Aiming = math::ClampLength(Vec2(player.Axis("Camera X"), player.Axis("Camera Y")) + _right->ControlValue, 1);
    // The lines below assign the ability and primary fire whether pressed or not. Without a
    // gamepad they would overwrite with false what the HUD's buttons had set.
    if (!_vehice || input::GamepadCount() < 1) return;

    _vehice->_controlAbilityUse = player.Pressed("Flayers");
    _vehice->_controlFirePrimary = player.Held("Shoot");
    // The participant takes this back once the aircraft has seen it. Doing so here would swallow the special weapon's
    // shot.
    if (player.Pressed("LaunchRocket")) OnMissilesFire();
    OnChangeForsageSpeed(player.Pressed("Forsage") ? 1 : 0);
}

void InputHandler::ShootState(bool state) {
    if (_vehice) _vehice->_controlFirePrimary = state;
}

void InputHandler::MissilesState(bool state) {
    if (_vehice) _vehice->SetControlFireSecodary(state);
}

void InputHandler::OnMissilesFire() {
    MissilesState(true);
}

void InputHandler::OnFlaresFire() {
    if (_vehice) _vehice->_controlAbilityUse = true;
}

void InputHandler::OnBackupFire() {
    if (_vehice) _vehice->_controlRollStates = kBackupRoll;
}

void InputHandler::ControlUp(bool state) {
    up = state;
    ApplyVerticalDirection();
}

void InputHandler::ControlDown(bool state) {
    down = state;
    ApplyVerticalDirection();
}

// While both controls are held, the one that came first stays in force.
void InputHandler::ApplyVerticalDirection() {
    // Up gives 1, down -1 and neither 0. Holding up, adding down and then releasing up goes 1,
    // still 1, then -1.
    if (_vehice && !(up && down)) _vehice->_vertical_direction = static_cast<float>(up) - static_cast<float>(down);
}

void InputHandler::OnLandingPressed() {
    if (_vehice) _vehice->_landingPresed = true;
}

void InputHandler::ResetAiming() {
    // Lasts only until the next `OnFrame` reads the controls again, whereas the flag stays up for
    // the aircraft.
    Aiming = {};
    requireResetLook = true;
}

// A stage above 0 asks for take-off even if the afterburner is already lit. The speed is written
// only while it is 0, so a later call with 0 does not put the afterburner out.
void InputHandler::OnChangeForsageSpeed(int stage) {
    if (!_vehice || _vehice->Vehicle_Death) return;
    if (stage > 0) _vehice->RequestTakeOff();
    if (_vehice->_forsageSpeed == 0) _vehice->_forsageSpeed = static_cast<float>(stage);
}

}  // namespace vantorra
