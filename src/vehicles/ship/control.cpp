/*
 * Turns the pilot's input into speeds, heading and weapon use on each Vehicle_Control call. Speeds
 * come first because turning, banking and the push point all read them; the ability updates come
 * last. Landing, a control switch in progress or _aero_BackSide ends the call after the speeds.
 * The helpers keep their state on the vehicle, where each smoothed value has its own velocity
 * field, which SmoothDamp needs from one call to the next.
 */
#include "battle_ui/effects/effect_streak.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The models give their smoothing times in hundredths of a second.
constexpr float kHundredth = 0.01F;
constexpr float kMaxSmoothingSpeed = 999;

constexpr float kAfterburnerDecay = 0.8F;
constexpr float kAfterburnerOff = 0.03F;
constexpr float kClimbResponse = 0.6F;

constexpr float kAfterburnerTurnDrag = 5;
constexpr float kTurnSmoothingUnit = 0.018F;
constexpr float kMaxPitch = 45;
constexpr float kOrbitRollDecay = 0.9F;
constexpr float kAutoAimRate = 2;

constexpr float kDeflectionSmoothing = 0.05F;
constexpr float kPushDeflection = 0.6F;
constexpr float kPushAfterburner = 0.5F;
constexpr float kPushRearmAfterburner = 0.1F;

float Smooth(float current, float target, float& velocity, float smoothTime) {
    return math::SmoothDamp(current, target, velocity, smoothTime, time::Delta(), kMaxSmoothingSpeed);
}

// This device's pilot has the throttle written by the participant and the afterburner by the battle input.
void FollowRequestedSpeeds(VehShip& vehicle) {
    const Ship& model = *vehicle._ship;
    const auto request = static_cast<float>(vehicle._controlMoveForsage);
    const bool isCruising = vehicle._controlMoveForward == 1;
    // While cruising, a request of 0 still gives prop_forwardMin, so the aircraft keeps moving.
    // Otherwise the throttle may fall to 0 and reaches at most twice prop_forwardMed.
    const float throttle = isCruising ? math::Clamp(request, model.prop_forwardMin, 1)
                                      : math::Clamp(request, 0, 2 * model.prop_forwardMed);
    const float smoothTime = (isCruising ? 2.0F : 1.0F) * vehicle._vehicleForwardSpeedSmooth * time::Delta();
    vehicle._forwardSpeed =
        math::SmoothDamp(vehicle._forwardSpeed, throttle, vehicle._forwardSpeedSmoothRef, smoothTime, time::Delta());
    vehicle._forsageSpeed = Smooth(vehicle._forsageSpeed, request, vehicle._forsageSpeedSmoothRef,
                                   vehicle._vehicleForsageSpeedSmooth * kHundredth);
}

void UpdateSpeeds(VehShip& vehicle) {
    if (!vehicle._isGlobalPlayer) FollowRequestedSpeeds(vehicle);
    // The afterburner fades without further input: a frame of 0.02 seconds takes off 0.8 * 0.02,
    // or 1.6%. Such a fade only approaches 0, hence the cut-off that follows.
    vehicle._forsageSpeed = math::Lerp(vehicle._forsageSpeed, 0, kAfterburnerDecay * time::Delta());
    if (vehicle._forsageSpeed < kAfterburnerOff) vehicle._forsageSpeed = 0;
    vehicle._cur_vertical_direction =
        math::Lerp(vehicle._cur_vertical_direction, vehicle._vertical_direction, kClimbResponse * time::Delta());
    vehicle._rlstraifSpeed = Smooth(vehicle._rlstraifSpeed, static_cast<float>(vehicle._controlMoveRLStraif),
                                    vehicle._rlstraifSpeedSmoothRef, vehicle._ship->prop_rlStrailSmooth * kHundredth);
}

// The step starts from 0 in every frame; only the velocity carries the rate of turn over.
float TurnStep(const VehShip& vehicle, float input, float& velocity) {
    // Afterburner makes the aircraft sluggish: at a _forsageSpeed of 1 the agility is divided by
    // 6.
    const float agility = vehicle.maneuverability / (1 + kAfterburnerTurnDrag * vehicle._forsageSpeed);
    const float target = VehShip::GetTargetOrientParam(input, agility, vehicle._forwardSpeed);
    return Smooth(0, target, velocity, vehicle._vehicleOrientSpeedSmooth * kTurnSmoothingUnit);
}

void Bank(VehShip& vehicle) {
    const Ship& model = *vehicle._ship;
    const float pace = 0.5F * vehicle._forwardSpeed + 0.5F * vehicle._forsageSpeed;
    // The two waves together stay within 17 degrees either way. Pace scales them, so at half pace
    // the sway stays within 8.5, and at standstill the target roll is level.
    const float wobble = -10 * std::sin(2 * time::Now()) - 7 * std::cos(time::Now());
    // The sign is reversed, so a positive turn input leans the aircraft towards negative roll.
    const float roll = pace * wobble - pace * model.prop_angleZMax * vehicle._controlOrientX;
    vehicle._orient.z = Smooth(vehicle._orient.z, roll, vehicle._orient_ref.z, model.prop_angleZSmooth * kHundredth);
}

void Steer(VehShip& vehicle) {
    Vec3& orient = vehicle._orient;
    // In this mode pitch and yaw hold still, and the roll loses a tenth on each call.
    if (vehicle.GetCameraOrientationMode()) {
        orient.z *= kOrbitRollDecay;
        return;
    }
    orient.x += TurnStep(vehicle, vehicle._controlOrientY, vehicle._orient_ref.x);
    // The aiming help is added after this limit, so it can carry the pitch slightly past 45 until
    // the next call.
    orient.x = math::Clamp(orient.x, -kMaxPitch, kMaxPitch);
    orient.y += TurnStep(vehicle, vehicle._controlOrientX, vehicle._orient_ref.y);
    Bank(vehicle);
    // An aiming offset of 10 in a frame of 0.02 seconds turns the aircraft by 2 * 0.02 * 10 = 0.4.
    orient.x += kAutoAimRate * time::Delta() * vehicle._aimingControlVector3.x;
    orient.y += kAutoAimRate * time::Delta() * vehicle._aimingControlVector3.y;
}

void MeasureDeflection(VehShip& vehicle) {
    const float x = 0.5F * vehicle._controlOrientX;
    const float y = 0.5F * vehicle._controlOrientY;
    // This one measures strength and the next keeps the sign: inputs of 1 and -1 aim for 1 here
    // but for 0 there.
    vehicle._orientAX =
        Smooth(vehicle._orientAX, std::abs(x) + std::abs(y), vehicle._orientAX_ref, kDeflectionSmoothing);
    vehicle._orientAXInverse =
        Smooth(vehicle._orientAXInverse, x + y, vehicle._orientAXInverse_ref, kDeflectionSmoothing);
}

// A hard turn under afterburner counts once in each burst, and keeps the aircraft from landing until that has died
// down.
void UpdatePushPoint(VehShip& vehicle) {
    // For inputs between -1 and 1, one axis alone reaches only 0.5, so both must be deflected to
    // pass 0.6. The gap between 0.5 and the 0.1 that rearms it keeps a wavering speed from
    // counting twice.
    if (vehicle._orientAX > kPushDeflection && vehicle._forsageSpeed > kPushAfterburner && !vehicle.usedPushpoit) {
        if (vehicle.StreakCmp) vehicle.StreakCmp->UseOverheavy();
        vehicle._controlRollStates = vehicle._controlOrientX > 0 ? -1 : 1;
        vehicle.usedPushpoit = true;
    } else if (vehicle._forsageSpeed < kPushRearmAfterburner) {
        vehicle._controlRollStates = 0;
        vehicle.usedPushpoit = false;
    }
}

}  // namespace

void VehShip::Vehicle_Control() {
    if (!_ship || !NeedControllLocal()) return;
    // Flushed before the speeds are updated, so that they already work from cleared input in this
    // frame.
    if (control_chatBlock) Vehicle_FlushInput();
    UpdateSpeeds(*this);
    if (landingProcess) return;
    if (_switchControlTimer > 0 || _aero_BackSide) {
        // The timer also runs down while _aero_BackSide is set and may go below 0, which counts as
        // finished.
        _switchControlTimer -= time::Delta();
        return;
    }
    Steer(*this);
    MeasureDeflection(*this);
    UpdatePushPoint(*this);
    UpdateAbility();
    UpdateShipAbility();
    UpdateConsumables();
}

float VehShip::GetTargetOrientParam(float controlOrient, float maneuver, float forwardSpeed) {
    // Slow flight turns harder. With an input of 1 and a maneuver of 2, the result is 2 at a
    // forward speed of 1, 2.5 at 0.5 and 3 at 0.
    return controlOrient * maneuver + controlOrient * maneuver * 0.5F * (1 - forwardSpeed);
}

void VehShip::SetControlFireSecodary(bool fire) {
    ControlFireSecodary = fire;
    // Letting go does not clear this flag, so a short press stays on record after the trigger is
    // released.
    if (fire) _controlFireSecodaryNetCall = true;
}

void VehShip::Vehicle_Control_Forsage(int state) {
    if (control_chatBlock) return;
    // Compared before the new state is stored, so that the sound is called for on a change and not
    // on each repeat.
    if (state != _controlMoveForsage) Vehicle_Sound_OverPower(state);
    _controlMoveForsage = state;
}

void VehShip::Vehicle_FlushInput() {
    // The other clients must hear of it, or their copies would keep the bay open.
    if (_controlSpecialWeapon) Vehicle_ToogleSpecial_MP(false);
    _controlFirePrimary = false;
    ControlFireSecodary = false;
    _controlAbilityUse = false;
    _controlSpecialWeapon = false;
    _controlCameraView = 0;
    _controlConsumableUse = 0;
    _controlMoveForward = 0;
    _controlMoveForsage = 0;
    _controlMoveRLStraif = 0;
    _controlRollStates = 0;
}

void VehShip::ResetLook() {
    // Only the pitch is levelled; yaw and roll stay as they are.
    _orient.x = 0;
    _controlOrientX = 0;
    _controlOrientY = 0;
}

}  // namespace vantorra
