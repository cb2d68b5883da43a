/*
 * Turns the local player's touch sticks, gamepad or keyboard and mouse into the steering fields of
 * the vehicle, once a frame. Whatever the device, a reader hands back an aim point in screen
 * pixels, and Steer turns it into an offset from the screen's centre. The desktop readers also set
 * throttle and sideways input on their way, and the mouse the triggers. On mobile, Steer derives
 * throttle and sideways input from the smoothed aim point instead.
 */
#include "battle_ui/input/input_handler.h"
#include "net/player.h"
#include "platform/input/input.h"
#include "platform/input/pointer_lock.h"
#include "platform/render/screen.h"
#include "platform/ui/pointer.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kSmoothingRate = 1.5F;
constexpr float kGamepadDeadZone = 0.3F;
constexpr float kReverseSpeed = -0.6F;
// A stick reaches this share of the screen's height, and the pitch then answers this much stronger than the turn.
constexpr float kStickHeightShare = 0.7F;
constexpr float kPitchGain = -1.5F;

// Goes a share of the remaining way each frame: with a frame of 0.02 s the share is 0.03, so a
// value at 0 with target 1 becomes 0.03, then about 0.059.
void Smooth(float& value, float target) {
    value = math::Lerp(value, target, time::Delta() * kSmoothingRate);
}

Vec2 HalfScreen() {
    return Vec2(Screen::Width(), Screen::Height()) / 2.0F;
}

// On a screen of 1000 by 500, a stick at (1, 1) gives the point (1000, 425), which Steer reads
// back as the offset (1, 0.7).
Vec2 PointOfStick(Vec2 stick) {
    return HalfScreen() + HalfScreen() * Vec2(stick.x, stick.y * kStickHeightShare);
}

float GamepadAxis(std::string_view name) {
    const float value = input::ActionMap::OfPlayer(0)->Axis(name);
    return std::abs(value) > kGamepadDeadZone ? value : 0;
}

float KeyAxis(input::Key positive, input::Key negative, float negativeValue) {
    if (input::KeyHeld(positive)) return 1;
    return input::KeyHeld(negative) ? negativeValue : 0;
}

}  // namespace

void Player::OnFrame() {
    if (!_enableControl || !Vehicle || !IsGlobalPlayer) return;
    // A launch lasts one frame, unless the mouse's button renews it.
    Vehicle->SetControlFireSecodary(false);
    if (MobileControls) {
        Steer(ReadTouchSticks());
    } else {
        Steer(input::GamepadCount() > 0 ? ReadGamepad() : ReadKeyboardAndMouse());
    }
    Vehicle->_controlCameraView = Vehicle->AnyTargetLocked() && Vehicle->InFireRange() ? 1 : 0;
}

Vec2 Player::ReadTouchSticks() {
    return PointOfStick(_inputHandler->Movement);
}

Vec2 Player::ReadGamepad() {
    Smooth(Vehicle->_forwardSpeed, GamepadAxis("Move Y"));
    Smooth(Vehicle->_leftRight, GamepadAxis("Move X"));
    return PointOfStick(_inputHandler->Aiming);
}

Vec2 Player::ReadKeyboardAndMouse() {
    using input::Key;
    const float throttle = KeyAxis(Key::W, Key::S, kReverseSpeed);
    Smooth(Vehicle->_forwardSpeed, throttle);
    if (throttle == 0) Vehicle->_forwardSpeed = math::Clamp(Vehicle->_forwardSpeed, -1, 1);
    Smooth(Vehicle->_leftRight, KeyAxis(Key::D, Key::A, -1));

    const bool isMouseFree = !ui::IsMouseOverWindow();
    if (isMouseFree && !Vehicle->Vehicle_Death && Vehicle->_enableControl) input::SteerWithPointer();
    Vehicle->_controlFirePrimary = isMouseFree && input::KeyHeld(input::MouseButton(0));
    Vehicle->SetControlFireSecodary(isMouseFree && input::KeyHeld(input::MouseButton(1)));
    // Over a window the centre stands in for the pointer. Steer sees no offset there, so the turn
    // eases out while the player uses the window.
    return isMouseFree ? input::MousePosition() : HalfScreen();
}

void Player::Steer(Vec2 aimPoint) {
    const Vec2 offset = (aimPoint - HalfScreen()) / HalfScreen();
    Smooth(InputVelocityX, math::Clamp(offset.x, -1, 1));
    Smooth(InputVelocityY, math::Clamp(offset.y, -1, 1) * kPitchGain);
    Vehicle->CenterFlying = false;

    if (MobileControls) {
        const Vec2 aiming = _inputHandler->Aiming;
        // The pitch gain takes InputVelocityY beyond 1 and flips its sign. A stick at y = 1
        // settles at -1.05, which the minus and the clamp turn into full speed ahead.
        Vehicle->_forwardSpeed = math::Clamp(-InputVelocityY, -1, 1);
        Vehicle->_leftRight = math::Clamp(InputVelocityX, -1, 1);
        Vehicle->_controlOrientX = aiming.x;
        Vehicle->_controlOrientY = invertControls ? aiming.y : -aiming.y;
    } else {
        Vehicle->_controlOrientX = InputVelocityX;
        Vehicle->_controlOrientY = invertControls ? -InputVelocityY : InputVelocityY;
    }
}

}  // namespace vantorra
