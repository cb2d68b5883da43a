/*
 * Moves a vehicle from its throttle, strafe, climb and heading values, plays its rolls and reports
 * its speed. Vehicle_Forces works only on the controlling client and gives way to a landing;
 * otherwise it flies the vehicle as the player's, with smoothing and a camera to bring along, or
 * as the computer's, straight from the values. A roll is announced by Vehicle_AeroRoll and started
 * on each client by Vehicle_AeroRoll_MP, which raises a flag; Vehicle_AeroUpdate must keep running
 * afterwards to clear it and undo its effects.
 */
#include "battle_ui/audio/aircraft_voice_computer.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/effects/effect_streak.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "net/player.h"
#include "platform/render/animation/animator.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kClimbSpeed = 10;
constexpr float kBotSpeedFactor = 2.4F;
// A rate per second, multiplied by the frame time: at 0.02 s a frame closes 25 * 0.02 = 0.5 of the
// turn still left.
constexpr float kTurnResponse = 25;

constexpr float kFullThrottleTilt = 20;
constexpr float kTiltLead = 70;
constexpr float kTiltResponse = 3;
constexpr float kFullStrafeBank = 32;
constexpr float kBankLead = 100;
constexpr float kBankResponse = 25;

constexpr float kCameraClimbSpeed = 13;
constexpr float kCameraAimDrift = 3;
constexpr float kLowAltitude = -100;

// These numbers travel as the state in Vehicle_AeroRoll_MP, so all clients must agree on them. 0
// is kept for no roll.
constexpr int kRollRight = -1;
constexpr int kRollLeft = 1;
constexpr int kBackSide = 2;

Quat Heading(const VehShip& vehicle) {
    return math::Euler(vehicle._orient.x, vehicle._orient.y, 0);
}

// `velocity` is along the vehicle's own axes.
void Move(VehShip& vehicle, Vec3 velocity) {
    vehicle.Object().Translate(velocity * time::Delta());
}

// Sideways, up and forward, in that order. A climb value of 0.5 gives 0.5 * 10 = 5 units a second.
Vec3 HoverVelocity(const VehShip& vehicle, float forwardSpeed) {
    return {vehicle._leftRight * VehShip::SIDE_SPEED_COEF, vehicle._cur_vertical_direction * kClimbSpeed, forwardSpeed};
}

// `Aero` and the model each rest on a pole, where Euler angles cannot be read back. So their angles are read with that
// quarter turn taken off.
void TiltIntoFlight(VehShip& vehicle) {
    const Quat modelTurn = math::Euler(VehShip::kModelPitch, 0, 0);
    const float delta = time::Delta();
    if (const Ref<SceneObject> aero = vehicle.Aero) {
        const float tilt = math::LerpAngle(math::ToEuler(aero->Rotation() * modelTurn).x,
                                           vehicle._forwardSpeed * kFullThrottleTilt, kTiltLead * delta);
        const Quat tilted = math::Euler(tilt - VehShip::kModelPitch, vehicle._orient.y, 0);
        aero->SetRotation(math::Lerp(aero->Rotation(), tilted, kTiltResponse * delta));
    }
    SceneObject& model = vehicle._ship->Object();
    const float bank = math::LerpAngle(math::ToEuler(model.LocalRotation() * math::Inverse(modelTurn)).y,
                                       vehicle._leftRight * kFullStrafeBank, kBankLead * delta);
    const Quat banked = math::Euler(VehShip::kModelPitch, bank, 0);
    model.SetLocalRotation(math::Lerp(model.LocalRotation(), banked, kBankResponse * delta));
}

// The rig only trails the aircraft softly, and would fall far behind without this.
void CarryCameraAlong(const VehShip& vehicle, float forwardSpeed) {
    // Forward and sideways follow the rig's own axes, and only the climb follows the vehicle's. A
    // _controlCameraView of 1 takes 3 units a second off the sideways speed.
    SceneObject& rig = *vehicle.cameraControl->CameraObject;
    const float sideways = vehicle._leftRight * VehShip::SIDE_SPEED_COEF -
                           static_cast<float>(vehicle._controlCameraView) * kCameraAimDrift;
    const Vec3 velocity = rig.Forward() * forwardSpeed + rig.Right() * sideways +
                          vehicle.Object().Up() * vehicle._cur_vertical_direction * kCameraClimbSpeed;
    rig.SetPosition(rig.Position() + velocity * time::Delta());
}

void FlyAsPilot(VehShip& vehicle) {
    // The boost adds to the throttle in the direction of flight: 0.5 with a boost of 0.3 makes
    // 0.8, and -0.5 makes -0.8. With a speedMax of 100 the factor below is 12, so 0.8 becomes 9.6
    // units a second.
    const float thrust = vehicle._forwardSpeed + (vehicle._forwardSpeed > 0 ? 1.0F : -1.0F) * vehicle._forsageSpeed;
    const float forwardSpeed = thrust * (vehicle.speedMax / 10 * 1.2F);
    Move(vehicle, HoverVelocity(vehicle, forwardSpeed));
    TiltIntoFlight(vehicle);
    SceneObject& object = vehicle.Object();
    object.SetLocalRotation(math::Lerp(object.LocalRotation(), Heading(vehicle), kTurnResponse * time::Delta()));
    if (vehicle.cameraControl) CarryCameraAlong(vehicle, forwardSpeed);
}

// A bot hovers as a player does but gets no boost; any other computer pilot flies only straight
// ahead. With a prop_forwardMax of 20 and half throttle the cruise is 10, which a bot turns into
// 24.
void FlyAsComputer(VehShip& vehicle) {
    const Ship& model = *vehicle._ship;
    const float cruise = vehicle._forwardSpeed * model.prop_forwardMax;
    Move(vehicle, vehicle.Pilot->isBot ? HoverVelocity(vehicle, cruise * kBotSpeedFactor)
                                       : math::kForward * (cruise + model.prop_forsageMax * vehicle._forsageSpeed));
    // Set outright, without the smoothing that the player's aircraft gets.
    vehicle.Object().SetLocalRotation(Heading(vehicle));
}

Ref<ClipPlayer> FigurePlayer(const VehShip& vehicle) {
    return vehicle.Aero ? vehicle.Aero->Get<ClipPlayer>() : nullptr;
}

void SwingCameraToFront(const VehShip& vehicle) {
    if (!vehicle.cameraControl || !vehicle._ship) return;
    const Ship& model = *vehicle._ship;
    // The faster the aircraft, the smaller the value passed on: at a speed of 40 it is 60.
    vehicle.cameraControl->ChangeBackToFrontal(100 - vehicle._forwardSpeed * model.prop_forwardMax -
                                               model.prop_forsageMax * vehicle._forsageSpeed);
}

}  // namespace

void VehShip::Vehicle_Forces() {
    // The model is tested here for everything below, which reads _ship without asking again.
    if (_isObserver || !NeedControllLocal() || !_ship) return;
    if (landingProcess) {
        UpdateLanding();
        return;
    }
    if (!cameraControl) _orient.z = 0;
    _isGlobalPlayer ? FlyAsPilot(*this) : FlyAsComputer(*this);
}

void VehShip::Vehicle_AeroRoll(int state) {
    lastAeroRoll = time::Now();
    IsAIPlayer() ? Vehicle_AeroRoll_MP(state) : _view->Call(&VehShip::Vehicle_AeroRoll_MP, relay::To::All, state);
}

void VehShip::Vehicle_AeroRoll_MP(int state, const relay::CallInfo& info) {
    const Ref<ClipPlayer> figures = FigurePlayer(*this);
    // A figure that is still playing is not cut short, and a vehicle without Aero has no clips and
    // performs none.
    if (!IsFromSimulator(info) || state == 0 || !figures || figures->IsPlaying()) return;

    if (state == kRollRight || state == kRollLeft) {
        figures->Play(state == kRollRight ? "RollRight" : "RollLeft");
        _aero_Roll = true;
        // The aircraft cannot be hit from here until Vehicle_AeroUpdate sees the clip end. The
        // back side figure gives no such cover.
        Vehicle_SetCantHit(true);
    } else if (state == kBackSide) {
        figures->Play("BackSide");
        _aero_BackSide = true;
        if (_isGlobalPlayer) SwingCameraToFront(*this);
    }
    if (_isGlobalPlayer && StreakCmp) {
        StreakCmp->ChangeStage(1, true);
        Vehicle_Sound_OverPower(-1);
        JoltCamera();
        // Aero needs no test, because the clips found above came from it.
        Aero->SetLocalScale(math::kOne);
    }
}

void VehShip::Vehicle_AeroUpdate() {
    if (!_aero_Roll && !_aero_BackSide) return;
    if (const Ref<ClipPlayer> figures = FigurePlayer(*this); figures && figures->IsPlaying()) {
        if (_isGlobalPlayer) JoltCamera();
        return;
    }
    // The exchange clears the flag as it reads it, so each ending is handled once.
    if (std::exchange(_aero_Roll, false)) Vehicle_SetCantHit(false);
    if (std::exchange(_aero_BackSide, false) && _isGlobalPlayer) {
        // Makes the turn lasting once the clip is over: a heading of 30 with a pitch of 10 becomes
        // 210 with -10. Only the player's own client does this.
        _orient.y += 180;
        _orient.x = -_orient.x;
        if (cameraControl) cameraControl->ChangeBackToFrontal(10);
    }
}

void VehShip::UpdateAltitude() {
    const bool isLow = GetVehcileHeight() <= kLowAltitude;
    // Acts only on a change, so the warning is not repeated each frame. During a landing the last
    // status is kept, and a change is noticed afterwards. A height of exactly -100 counts as low.
    if (GetLanding() || isLow == lastAltitudeStatus) return;
    lastAltitudeStatus = isLow;
    if (isLow) {
        if (!_voiceComputer) return;
        _voiceComputer->AddVoice(_voiceComputer->GetVoice(AircraftVoiceComputer::VOICE_PULL_UP));
    }
    if (AircraftHud) AircraftHud->SetAltitudeWarning(isLow);
}

// With a throttle of 0.5 of 200 and a boost of 0.5 of 100 this gives 150. Fractions are cut off,
// and a landed aircraft reads 0 whatever its throttle.
int VehShip::GetSpeed() const {
    if (landingComplete || !_ship) return 0;
    return math::TruncateToInt(_forwardSpeed * _ship->prop_forwardMax + _forsageSpeed * _ship->prop_forsageMax);
}

// Counts the boost only while its control is held at 1, so a boost that is dying away is left out.
// Unlike GetSpeed it keeps fractions and does not look at the landing.
float VehShip::GetRealSpeed() const {
    if (!_ship) return 0;
    const float boost = _controlMoveForsage == 1 ? _forsageSpeed * _ship->prop_forsageMax : 0;
    return _forwardSpeed * _ship->prop_forwardMax + boost;
}

int VehShip::GetVehicleSpeedInMetrics() const {
    // Based on speedMax and not on the model's own top speeds: 0.25 and 0.5 with a speedMax of 100
    // give 75.
    return math::TruncateToInt((_forsageSpeed + _forwardSpeed) * speedMax);
}

}  // namespace vantorra
