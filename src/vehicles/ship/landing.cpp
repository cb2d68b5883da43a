/*
 * Flies a ship onto a carrier and off again. CheckMotherships offers a landing near a carrier, and
 * SetLandingProcess starts or ends it. UpdateLanding then advances it on each call: a pull to the
 * first point of LandingWay, a flight on the engine towards the last one, and touchdown, where the
 * ship becomes a child of the carrier. A take-off request raises landingUpping, and a delayed
 * ReleaseLanding ends the process six seconds later. The stages are told apart by landingProcess,
 * landingComplete, landingUpping and the two target links, so these have to stay in step.
 */
#include "ai/carrier/mothership.h"
#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/camera_animation_control.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/effects/aircraft_tile_control.h"
#include "battle_ui/effects/effect_streak.h"
#include "battle_ui/overlay/radar_system.h"
#include "core/helpers/utilities.h"
#include "platform/input/input.h"
#include "profile/customizer/customizer.h"
#include "profile/economy/reward_tracker.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_parts.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr input::Key kLandingKey = input::Key::C;
constexpr input::Key kTakeOffKey = input::Key::Space;

constexpr float kZoneRadius = 100;
constexpr float kAttachDistance = 15;
constexpr float kTouchDownDistance = 1;
constexpr float kApproachTurnRate = 1.5F;
constexpr float kMaxPullSpeed = 999;
constexpr float kMaxApproachSpeed = 99;
constexpr float kTouchDownVolume = 0.5F;
constexpr float kBlockSeconds = 2;
constexpr float kTakeOffSeconds = 6;
constexpr const char* kReleaseCall = "ReleaseLanding";

void SetRadarEnabled(const VehShip& vehicle, bool enabled) {
    if (vehicle._radarSystem) vehicle._radarSystem->SetEnabled(enabled);
}

void ShowMoveEffects(const VehShip& vehicle, bool shown) {
    if (vehicle.cameraControl) vehicle.cameraControl->StateMoveEffects(shown);
}

void OrbitCamera(const VehShip& vehicle, bool orbits) {
    if (vehicle.cameraControl) vehicle.cameraControl->StateOrbitCamera(vehicle.Object(), orbits);
}

void SetLandingConfiguration(const VehShip& vehicle, bool isLanding) {
    if (vehicle._ship && vehicle._ship->GetLandingGearStatus() != isLanding) vehicle._ship->LandingGear(isLanding);
    if (vehicle._tileControl) vehicle._tileControl->EnableTile = !isLanding;
    ShowMoveEffects(vehicle, !isLanding);
}

void TouchDown(VehShip& vehicle) {
    log::Info("Landed!");
    vehicle.landingComplete = true;
    if (const Ref<Mothership> carrier = vehicle.LandingMothership) {
        vehicle.FaceLike(carrier->Object());
        vehicle.Object().SetRotation(carrier->Object().Rotation());
        vehicle.Object().SetParent(carrier->Object());
        carrier->SetLandedShip(vehicle);
    }
    PlayAtCamera(vehicle.LandingCompleteSnd, kTouchDownVolume);
    vehicle.OnLandingComplete();
}

void Approach(VehShip& vehicle) {
    SceneObject& object = vehicle.Object();
    const Vec3 toDeck = vehicle.LandingTargetAim->Position() - object.Position();
    // A fraction of the remaining angle is turned per call: with a delta of 0.02 s it is 1.5 *
    // 0.02 = 0.03, so the turn slows as the nose nears the target.
    object.SetRotation(math::Slerp(object.Rotation(), math::LookRotation(toDeck), kApproachTurnRate * time::Delta()));
    if (math::Length(toDeck) <= kTouchDownDistance) TouchDown(vehicle);
}

void PullToFirstPoint(VehShip& vehicle) {
    SceneObject& object = vehicle.Object();
    object.SetPosition(math::SmoothDamp(object.Position(), vehicle.LandingTargetTranslate->Position(),
                                        vehicle.landingTargetTranslateRef, vehicle.LandingSmoothTranslateToFirts,
                                        time::Delta(), kMaxPullSpeed));
}

void RunOnEngine(VehShip& vehicle) {
    if (vehicle.landingComplete) {
        // After touchdown the engine factor runs down to 0, and once landingUpping is set it
        // climbs back to 1. LandingSmoothEngineDown is a rate per second: at 0.5 a full change
        // takes two seconds.
        vehicle.LandingEngine = math::MoveTowards(vehicle.LandingEngine, vehicle.landingUpping ? 1 : 0,
                                                  vehicle.LandingSmoothEngineDown * time::Delta());
    }
    const float cruise = vehicle._ship->prop_forwardMax;
    const float wanted = std::abs(cruise * vehicle._forwardSpeed + cruise * vehicle._forsageSpeed);
    // The pilot's input can't push the speed below cruise, so it is LandingEngine that brings the
    // ship to rest. With cruise 40, _forwardSpeed 0.5 and no forsage, wanted is 20 and is raised
    // to 40; a LandingEngine of 0.5 then halves that to 20.
    const float speed = math::Clamp(wanted, cruise, kMaxApproachSpeed) * vehicle.LandingEngine;
    vehicle.Object().Translate(math::kForward * speed * time::Delta());
}

}  // namespace

void VehShip::CheckMotherships() {
    if (theMothership.empty()) return;
    for (const Ref<Mothership>& carrier : theMothership) {
        if (!carrier || carrier->LandingWay.empty()) continue;
        const bool isNear = math::Distance(carrier->LandingWay.front()->Position(), Object().Position()) < kZoneRadius;
        // A landing under way or a block makes this false, so when one carrier starts a landing,
        // those after it in the list are given nullptr.
        _landingDetected = isNear && !landingProcess && !landingBlock && _controlRollStates == 0;
        carrier->SetLandingDetected(_landingDetected ? this : nullptr);
        if (_landingDetected && (_landingPresed || input::KeyPressed(kLandingKey))) SetLandingProcess(carrier, true);
    }
    _landingPresed = false;
}

// Starts a landing on mother, or ends the current one. With status true, mother must be non-null
// and have a non-empty LandingWay, which CheckMotherships has checked. With status false, mother
// may be null: the old carrier is released through LandingMothership.
void VehShip::SetLandingProcess(Ref<Mothership> mother, bool status) {
    log::Info("Call Landing: " + Value(status).ToText());
    status ? OnLandingStart() : OnLandingEnd();
    ReloadCamera();
    landingProcess = status;
    ResetLanding();

    // Clearing comes before the new link because both calls may go to the same carrier, and
    // because LandingMothership still names the old one here.
    if (LandingMothership) LandingMothership->ClearMyLandedShip(this);
    if (mother) mother->SetLandingShip(status ? this : nullptr);
    LandingMothership = mother;
    LandingTargetAim = status ? mother->LandingWay.back() : nullptr;
    LandingTargetTranslate = status ? mother->LandingWay.front() : nullptr;

    JoltCamera();
    if (status) PlayAtCamera(DogfightEnterSnd);
    if (StreakCmp) StreakCmp->UseOverheavy();
}

void VehShip::ResetLanding() {
    landingComplete = false;
    landingUpping = false;
    LandingEngine = 1;
    Object().SetParent(nullptr);
    if (Aero) Aero->SetLocalEuler({LandingOrientDefaultX, 0, 0});
    if (_ship && Aero) _ship->Object().SetLocalEuler({kModelPitch, 0, 0});
}

void VehShip::UpdateLanding() {
    if (LandingTargetAim && !landingComplete) {
        Approach(*this);
    } else if (input::KeyPressed(kTakeOffKey) || _controlMoveForsage == 1 || _controlMoveForward == 1) {
        RequestTakeOff();
    }
    // Until the first point is reached the ship is pulled and the engine adds nothing; clearing
    // LandingTargetTranslate below hands movement to RunOnEngine from the next call.
    LandingTargetTranslate ? PullToFirstPoint(*this) : RunOnEngine(*this);

    if (!landingComplete && !landingUpping && input::KeyPressed(kLandingKey)) {
        SetLandingProcess(LandingMothership, false);
        // The same key starts and breaks off a landing, so without this block CheckMotherships
        // could take the same press as a new request.
        SetLandingTimeBlock(true);
    }
    if (LandingTargetTranslate &&
        math::Distance(LandingTargetTranslate->Position(), Object().Position()) <= kAttachDistance) {
        log::Info("Attaching complete");
        LandingTargetTranslate = nullptr;
    }
}

void VehShip::RequestTakeOff() {
    // Ignored before touchdown and after the first request, so held controls do not schedule a
    // second release.
    if (!landingComplete || landingUpping) return;
    landingUpping = true;
    OnLandingUp();
}

void VehShip::OnLandingStart() {
    SetLandingConfiguration(*this, true);
    if (_cameraAnimationControl) _cameraAnimationControl->OnLandingStart();
}

void VehShip::OnLandingEnd() {
    SetLandingConfiguration(*this, false);
    // A landing that is broken off must give the camera back as well.
    if (_cameraAnimationControl) _cameraAnimationControl->OnLandingEnd();
    OrbitCamera(*this, false);
}

void VehShip::OnLandingComplete() {
    if (_cameraAnimationControl) _cameraAnimationControl->OnLandingEnd();
    OrbitCamera(*this, true);
    _fireable->Repair(math::CeilToInt(_fireable->GetHealthMax()));
    Vehicle_ReloadAllAmmo();
    Vehicle_ReloadAbility();
    Vehicle_ReloadShipAbility();
    JoltCamera();
    if (_rewardTracker) _rewardTracker->AddReward(RewardTracker::REWARD_LANDING, 1, true);
    ShowMoveEffects(*this, false);
    SetRadarEnabled(*this, false);
}

void VehShip::OnLandingUp() {
    JoltCamera();
    if (landingProcess) PlayAtCamera(DogfightEnterSnd);
    if (StreakCmp) StreakCmp->UseOverheavy();
    // The ship stays a child of the carrier and landingProcess stays true until this call runs;
    // meanwhile RunOnEngine brings the engine back up.
    CallLater(
        kTakeOffSeconds, [this] { ReleaseLanding(); }, kReleaseCall);
    OrbitCamera(*this, false);
    ShowMoveEffects(*this, true);
}

void VehShip::ReleaseLanding() {
    AbandonLanding();
    FaceLike(Object());
}

// Ends a landing at any stage. The pending release is cancelled first; left alone, it could fire
// later and break off a new landing. The radar, switched off at touchdown, comes back on.
void VehShip::AbandonLanding() {
    CancelCalls(kReleaseCall);
    SetLandingProcess(nullptr, false);
    SetRadarEnabled(*this, true);
}

// Places the ship as already landed, without the approach and without OnLandingComplete, so this
// path gives no repair, reload or reward. With landingComplete set, UpdateLanding goes straight to
// waiting for take-off.
void VehShip::FastLandingToMothership(Ref<Mothership> mothership, Ref<SceneObject> point, bool enableOrbitCamera) {
    LandingMothership = mothership;
    LandingTargetAim = mothership->LandingWay.back();
    landingProcess = true;
    landingComplete = true;
    // Opens the gear at once. The position it sets is replaced by that of point just below, so
    // this call has to come first.
    UpdateChassingStateFast(true, LandingTargetAim->Position(), false);
    Object().SetPosition(point->Position());
    Object().SetRotation(point->Rotation());
    Object().SetParent(mothership->Object());
    if (enableOrbitCamera) OrbitCamera(*this, true);
    ShowMoveEffects(*this, false);
    SetRadarEnabled(*this, false);
}

void VehShip::SetLandingTimeBlock(bool useTime) {
    landingBlock = true;
    if (useTime) CallLater(kBlockSeconds, [this] { UnlockLandingBlock(); });
}

void VehShip::UpdateChassingStateFast(bool force, Vec3 currentPosition, bool changeRotate) {
    if (!force && !Utilities::IsMainMenu()) return log::Error("Not menu");
    if (!_ship) return log::Info("ship is null");
    const Ref<ShipChassing> gear = _ship->Chassing;
    if (!gear) return log::Info("Chassing is null");

    gear->OpenFast();
    const Ref<KS_Customizer> customizer = KS_Customizer::instance;
    // A zero vector stands for no position given, so the default is used; the exact origin cannot
    // be requested.
    if (currentPosition == math::kZero) currentPosition = customizer->GetDefaultAircraftPosition();
    Object().SetPosition(currentPosition + gear->AircraftLandingGearHeight);
    // Measured from the turntable, which the close-up views turn back to its start.
    Object().SetLocalEuler(customizer->GetDefaultAircraftRotation());
    if (changeRotate) Object().Rotate(gear->AircraftLandingGearOrientation);
}

void VehShip::ToogleChassing() {
    if (_ship) _ship->LandingGear(!_ship->GetLandingGearStatus());
}

}  // namespace vantorra
