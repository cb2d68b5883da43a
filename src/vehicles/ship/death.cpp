/*
 * Carries a vehicle from its fatal blow to the end of its wait for a respawn. Death decides which
 * client may announce it, and Death_MP then splits the work: the simulating client halts the
 * aircraft, switches the player's interface and starts the timer, while a copy elsewhere gets
 * little more than effects. Vehicle_UpdateDeath runs the timer down and hands over, by round type,
 * to a bot's respawn, the human's chooser or the end of the battle. Vehicle_Death keeps the
 * sequence from running twice, and Killer is what the kill camera looks at until FreeKiller drops
 * it.
 */
#include "ai/bots/bot_equip.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/hud/hud_system_controller.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/overlay/hud.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/math/random.h"
#include "platform/scene/scene.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/chunk.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kWreckScatter = 3000;
constexpr float kWreckRoll = 2500;
// Measured from this client's own vehicle. A copy that dies at exactly this distance no longer
// causes a jolt.
constexpr float kNearbyDeath = 60;
// A death this soon after a hit is put down to that hit.
constexpr float kFatalHitSeconds = 0.75F;

// A bottom of -kWreckScatter lets the wreck go either way along an axis, while a bottom of 0 keeps
// it from being thrown downwards.
float Scatter(int bottom) {
    return static_cast<float>(Random().Range(bottom, kWreckScatter));
}

// The wreck is spawned without a parent at the vehicle's pose, so it stays when the vehicle itself
// is destroyed later in the same call. Its forward push grows with the model's top speeds: a
// prop_forwardMax of 10 and a prop_forsageMax of 5 give 10 * 500 + 5 * 300 = 6500.
void ThrowWreck(const VehShip& vehicle) {
    const Ref<Ship> model = vehicle._ship;
    if (!model || !model->Chunk) return;
    const Vec3 push{Scatter(-kWreckScatter), Scatter(0), model->prop_forwardMax * 500 + model->prop_forsageMax * 300};
    const Vec3 spin{Scatter(-kWreckScatter), Scatter(-kWreckScatter), kWreckRoll};
    Instantiate(model->Chunk, vehicle.Object().Position(), vehicle.Object().Rotation())->Get<Chunk>()->Push(push, spin);
}

void HideMarker(const VehShip& vehicle) {
    const Ref<Targetable> targetable = vehicle.Get<Targetable>();
    // The exchange hides the marker and reads its old state in one step. Death_MP has already
    // turned back a dead vehicle by now, so a marker found hidden was hidden elsewhere or never
    // shown again.
    if (targetable && std::exchange(targetable->_hudInfo.Hide, true)) log::Warning("Death_MP called two times?");
}

void Halt(VehShip& vehicle) {
    vehicle._forsageSpeed = 0;
    vehicle._forwardSpeed = 0;
    if (vehicle._alertDetector) vehicle._alertDetector->ClearRockets();
    vehicle._controlFirePrimary = false;
    vehicle._vertical_direction = 0;
    vehicle._cur_vertical_direction = 0;
    vehicle._controlOrientX = 0;
    vehicle._controlOrientY = 0;
    // The input handler is one shared instance for the client, so clearing it for a bot would wipe
    // the player's own controls.
    if (!vehicle._isGlobalPlayer) return;
    if (const Ref<InputHandler> input = InputHandler::Instance) input->Aiming = input->Movement = Vec2();
    vehicle.Pilot->Reset();
}

// Dying alone in an online room is practice.
void CountDeath(const VehShip& vehicle) {
    // InRoom has to be asked first, because the room is dereferenced straight after it. A room of
    // two counts the death; a room of one counts it only in survival.
    const bool hasCompany = Relay().InRoom() && Relay().CurrentRoom()->PlayerCount() > 1;
    if (!hasCompany && !IsDefaultMode(RoundType::KS_SURVIVAL)) return;
    if (vehicle._statTracker) vehicle._statTracker->AddStatisticValue(StatisticTracker::DEATH_STAT, 1);
    AnalyticsBehaviour::Report(AnalyticsBehaviour::ANALYTICS_DEATH_EVENT,
                               {{"UsedShip", vehicle._ship ? vehicle._ship->_shipDisplayName : ""}});
}

// The object is hidden and stopped but not destroyed, because Vehicle_UpdateDeath still needs it
// to run the timer. Everything below the player check touches this client's own screen and
// statistics, so a bot must not get that far.
void DieAsSimulated(VehShip& vehicle) {
    vehicle.DeathLocal();
    if (vehicle.GetLanding()) vehicle.AbandonLanding();
    vehicle.DisableOwnCollider();
    vehicle.Vehicle_FlushWeapons();
    vehicle.Vehicle_StreakFxEnable(true);
    vehicle._vehicle_Death_timer = vehicle.Vehicle_RespawnTimer;
    if (!vehicle._isGlobalPlayer) return;

    if (Hud::instance) Hud::instance->SetEnableDraw(false, true, true);
    if (vehicle.cameraControl) vehicle.cameraControl->SetEnableShake(false);
    vehicle.ReloadCamera();
    CountDeath(vehicle);
}

void DieAsCopy(VehShip& vehicle) {
    // It counts down only once this client has become the master.
    if (vehicle.Pilot->isBot) vehicle._vehicle_Death_timer = vehicle.Vehicle_RespawnTimer;
    const Ref<VehShip> own = GameMode::LocalVehicle();
    if (own && math::Distance(own->Object().Position(), vehicle.Object().Position()) < kNearbyDeath)
        vehicle.JoltCamera();
    // A copy flown by a network player stays in the scene; the others are removed.
    if (!vehicle.Pilot->IsNetPlayer) Destroy(vehicle.Object());
}

void MarkOutOfAircraft(const VehShip& vehicle) {
    if (const relay::PlayerRef player = vehicle.PilotNetPlayer()) {
        SetProperty(player, CustomProperties::ALL_HELICOPTERS_DEAD, 1);
    }
}

void ContinueBot(const VehShip& vehicle) {
    BotEquip& equipment = *vehicle.Pilot->botEquip;
    // The mark is set by whichever client's timer has run out, but only the master respawns the
    // bot, so that it does not come back once per client.
    if (!equipment.BotCanRespawn()) {
        log::Info("Bot Can't Respawn");
        MarkOutOfAircraft(vehicle);
    } else if (Relay().IsMaster()) {
        equipment.RespawnBot();
    }
}

// While an aircraft is left, the respawn chooser takes it from here.
void ContinueHuman(VehShip& vehicle) {
    const Ref<UiBattleHelicopterSelector> chooser = UiBattleHelicopterSelector::Instance;
    // Without a chooser in the scene the player counts as out of aircraft, and the battle ends for
    // them.
    if (chooser && chooser->IsThereAnyHelicopterPlayerCanRespawn()) return;
    MarkOutOfAircraft(vehicle);
    vehicle.PlayerFailedPVP();
}

}  // namespace

// A local bot dies by a direct call, as its death concerns this client alone. Otherwise only the
// controlling client sends the call, and the rest wait to receive it.
void VehShip::Death() {
    if (isLocalBot()) {
        Death_MP();
    } else if (NeedControllLocal()) {
        _view->Call(&VehShip::Death_MP, relay::To::All, "");
    }
}

void VehShip::Death_MP(const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    // This comes before the check for an earlier death, so a repeated call still clears the
    // vehicle from the targets.
    Vehicle_TargetControl_DeleteMeFromTargets();
    if (Vehicle_Death) return;
    // A state packet that crossed a hit on the way gives this copy hit points back, so it can outlive the fatal hit.
    // Where the fatal hit has named a killer, the shots that followed it must not kill a second time.
    const bool wasJustHit = _lastHit.shooter && time::Now() - _lastHit.time < kFatalHitSeconds;
    // A hit at 10.0 s settles a death at 10.5 s, but not one at 10.8 s.
    if (!NeedControllLocal() && wasJustHit && !Killer) SettleKill();

    Vehicle_Death = true;
    RenderStatus(false);
    BlockPilons(true);
    Vehicle_DeathEffect();
    HideMarker(*this);
    ThrowWreck(*this);
    if (Pilot) Pilot->OnDeath();
    // A local bot leaves before the score table and the timer: both steps below are for vehicles
    // that take part through the network view.
    if (isLocalBot()) return Destroy(Object());

    // Adds one death. OnKIllEvent fills the same arguments with 1, 0 and the reward for a kill.
    Hashtable_AddValue(_view->ViewId(), 0, 1, 0);
    NeedControllLocal() ? DieAsSimulated(*this) : DieAsCopy(*this);
}

void VehShip::DeathLocal() {
    Halt(*this);
    // LocalPlayer is this client's own player, so resetting these for a bot would take the
    // player's power-ups away.
    if (_isGlobalPlayer) {
        Relay().LocalPlayer()->SetProperties(
            {{ToString(CustomProperties::DOUBLE_DAMAGE), 0}, {ToString(CustomProperties::DEFENCE), 0}});
    }
    if (doubleDamageGo) doubleDamageGo->SetActive(false);
    if (defenceGo) defenceGo->SetActive(false);
}

// Also levels the nose, which DeathLocal does not; the heading in _orient.y is kept.
void VehShip::Freeze() {
    Halt(*this);
    _orient.x = 0;
}

void VehShip::Vehicle_DeathEffect() {
    if (_ship && _ship->engineHeat) _ship->engineHeat->SetActive(false);
    TakeAt(EffectDeath, Object());
}

void VehShip::Vehicle_UpdateDeath() {
    if (!Vehicle_Death || _vehicle_Death_timer <= 0) return;
    _vehicle_Death_timer -= time::Delta();
    if (_vehicle_Death_timer > 0) return;
    // Written before the hand-over, so that a wait started during it is not overwritten.
    _vehicle_Death_timer = kNoDeathTimer;

    switch (Utilities::GetRoundType()) {
        case RoundType::KS_DEATHMATCH:
        case RoundType::KS_TEAMDEATHMATCH:
        case RoundType::KS_SURVIVAL: return Pilot->isBot ? ContinueBot(*this) : ContinueHuman(*this);
        case RoundType::KS_MISSION: return PlayerFailedMissionOrSurvival();
        default: return;
    }
}

void VehShip::PlayerFailedPVP() {
    LeaveBattleOnce(false);
}

void VehShip::PlayerFailedMissionOrSurvival() {
    // The mission's end is reported only when LeaveBattleOnce returns true.
    if (LeaveBattleOnce(false) && AnalyticsBehaviour::Instance)
        AnalyticsBehaviour::Instance->MissionEnd(MissionResult::dead);
}

// Killer must be set before this is called, since it is read here without a check.
void VehShip::SetCameraToKiller() {
    if (!cameraControl) return;
    cameraControl->ChangeCustom(Killer->KillRoot, Killer->Object());
    if (HudSystem && !IsBattleEnding()) HudSystem->ShowKillCamera(true, Killer->NetView());
    cameraControl->Shake(1, 0);
}

void VehShip::FreeKiller() {
    constexpr float kChaseSmoothness = 6;
    if (!_isGlobalPlayer) return;
    // The camera is also taken back from a killer who has left the room since.
    if (cameraControl && (Killer || cameraControl->killCam)) {
        cameraControl->AssignLook(Frontal);
        cameraControl->AssignToObject(_cameraViewObject[0], true, kChaseSmoothness);
    }
    // SettleKill switched this off on the killer. It has to be restored before the reference is
    // dropped on the next line.
    if (Killer) Killer->_Optimize = true;
    Killer = nullptr;
    StopCamera();
}

void VehShip::StopCamera() {
    if (HudSystem) HudSystem->ShowKillCamera(false, nullptr);
}

}  // namespace vantorra
