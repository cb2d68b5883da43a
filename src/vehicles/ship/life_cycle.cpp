/*
 * Brings a vehicle into the battle, runs it frame by frame and takes it out again. OnCreate
 * gathers components, OnStart links the player and picks an aircraft, and OnFrame then runs life,
 * weapons and flight in that order. _isGlobalPlayer marks the device's own pilot, and
 * NeedControllLocal tells whether this device simulates the vehicle or merely shows a copy. Until
 * Activate sets _enableControl, the frames of a simulated vehicle are skipped. Hangar previews
 * leave both OnStart and OnFrame early.
 */
#include "ai/brains/brain.h"
#include "ai/carrier/mothership.h"
#include "battle_ui/audio/aircraft_voice_computer.h"
#include "battle_ui/cameras/camera_animation_control.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/hud_system_controller.h"
#include "battle_ui/hud/vehicle_navigator.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/overlay/hud.h"
#include "battle_ui/overlay/radar_system.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "core/round_type.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/campaign/campaign.h"
#include "modes/campaign/mission_manager.h"
#include "modes/game_mode_base.h"
#include "net/custom_properties.h"
#include "net/master_client_helper.h"
#include "net/player.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/render/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/reward_tracker.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// How long the shield stays off after the spawn protection, whatever the pilot's properties say.
constexpr float kShieldOffSeconds = 1;

template <class T>
void FindIfUnset(Ref<T>& link) {
    if (!link) link = Find<T>();
}

void LinkPilotToScene(VehShip& vehicle) {
    // Dropped first, because TakeFirstAircraft reads the round type soon after and must see that
    // of this scene.
    Utilities::DropRoundTypeCache();
    vehicle._gameModeBase = Find<GameModeBase>();
    vehicle._currencyBehaviour = CurrencyBehaviour::Instance;
    if (!vehicle._statTracker) vehicle._statTracker = StatisticTracker::Instance;
    if (!vehicle.AircraftHud) vehicle.AircraftHud = UiPlayerAcircrafthud::Instance;
    FindIfUnset(vehicle.HudSystem);
    FindIfUnset(vehicle._radarSystem);
    if (vehicle._radarSystem) vehicle._radarSystem->Player = vehicle.Object();
    if (const Ref<Camera> camera = Camera::Main()) {
        vehicle._lockSource = LoopSilentlyOn(vehicle._lockSound, camera->Object());
    }
    vehicle.masterClientHelper->Init(vehicle);
}

void MarkAsRespawned(Ref<KS_Item> aircraft) {
    const Ref<UiBattleHelicopterSelector> chooser = UiBattleHelicopterSelector::Instance;
    if (chooser) chooser->MarkHelicopterAsRespawned(Relay().LocalPlayer(), aircraft);
}

// The menu leaves an aircraft that was only being tried on in the load-out.
Ref<KS_Item> ChosenOwnAircraft() {
    KS_LodoutData& loadout = *KS_LodoutData::instance;
    const Ref<KS_Item> chosen = loadout.GetShip()->Get<KS_Item>();
    return PlayerInventory::Instance->HaveItem(chosen->GetDBidx()) ? chosen : loadout.DefaultShip->Get<KS_Item>();
}

void TakeMissionAircraft(VehShip& vehicle) {
    const Ref<CampaginManager> campaign = CampaginManager::Instance;
    if (!campaign || campaign->CurrentMission == nullptr) return;
    const bool found =
        MissionManager::ForBestAvailableShipForMission(*campaign->CurrentMission, [&](Ref<KS_Item> item) {
            log::Info("<color=green>Found best ship for this mission - " + item->GetDisplayName() + "</color>");
            vehicle.ChangeHelicopter(item);
        });
    if (!found) log::Info("<color=red>No available ship to start mission!</color>");
}

void RestoreAircraft(VehShip& vehicle) {
    // The name is passed as a copy because the callback clears shipToRestore while the lookup may
    // still be using its argument.
    PlayerInventory::Instance->ForShipFromHangarByDBX(std::string(vehicle.shipToRestore), [&](Ref<KS_Item> item) {
        vehicle.shipToRestore.clear();
        vehicle.ChangeHelicopter(item);
        MarkAsRespawned(item);
        if (IsCurrentMode(RoundType::KS_TEAMDEATHMATCH)) {
            // A remaining warm-up below 1 counts as a round that has begun: 0, or a missing
            // property, gives true and 5 gives false.
            vehicle.roundStartedEventCalled =
                GetPropertyAsIntDef(Relay().CurrentRoom(), CustomProperties::REMAINING_WARMUP_TIME, 0) < 1;
        }
    });
}

// Tells whether the pilot has more than one aircraft and must still pick one.
bool TakeFirstAircraft(VehShip& vehicle) {
    // Missions come first, then an aircraft to restore, then the hangar, and only the last can ask
    // for a pick. A set shipToRestore is therefore not looked at in a mission.
    if (Utilities::GetRoundType() == RoundType::KS_MISSION) {
        TakeMissionAircraft(vehicle);
        // A scripted mission prescribes no aircraft, and the vehicle has no model of its own.
        if (!vehicle._ship) vehicle.ChangeHelicopter(ChosenOwnAircraft());
        return false;
    }
    if (!vehicle.shipToRestore.empty()) {
        RestoreAircraft(vehicle);
        return false;
    }
    bool mustPick = false;
    // mustPick is a local captured by reference, so the callback has to run before this call
    // returns. With one aircraft there is nothing to choose and it is marked at once; with three
    // the pilot is asked.
    PlayerInventory::Instance->ForFirstShipFromHangar([&](Ref<KS_Item> item) {
        vehicle.ChangeHelicopter(item);
        mustPick = PlayerInventory::Instance->GetHowManyShipsInHangar() != 1;
        if (!mustPick) MarkAsRespawned(item);
    });
    return mustPick;
}

void StartFlying(VehShip& vehicle) {
    if (vehicle._AudioSoundEnable) {
        vehicle._engineSound = LoopSilentlyOn(vehicle._EngineSound, vehicle.Object());
        vehicle._forsageSound = LoopSilentlyOn(vehicle._ForsageSound, vehicle.Object());
    }
    if (const Ref<CameraControl> camera = vehicle.cameraControl) {
        if (Hud::instance) Hud::instance->Vehicle = vehicle;
        if (!vehicle._cameraAnimationControl) vehicle._cameraAnimationControl = camera->Get<CameraAnimationControl>();
        vehicle._cameraAnimationControl->Initialization(camera, vehicle, vehicle.CameraAnimarionRoot->Get<Animator>());
    }
    vehicle.Respawn();
    if (vehicle._voiceComputer) vehicle._voiceComputer->StartVoiceComputer(vehicle);
    vehicle.Vehicle_ReloadAllAmmo();
}

// The pilot counts as dead, with no timer, until the respawn chooser has been answered.
void WaitForChooser(VehShip& vehicle) {
    vehicle.Vehicle_TargetControl_DeleteMeFromTargets();
    vehicle.Vehicle_Death = true;
    vehicle._vehicle_Death_timer = VehShip::kNoDeathTimer;
    vehicle.RenderStatus(false);
    vehicle.BlockPilons(true);
    vehicle.DisableOwnCollider();
    vehicle.Vehicle_FlushWeapons();
    vehicle.Vehicle_StreakFxEnable(true);
    if (const Ref<Targetable> targetable = vehicle.Get<Targetable>()) targetable->_hudInfo.Hide = true;
}

// Death takes precedence over the other updates. A dead vehicle has its engine muted, and a local
// bot's death is not advanced here; while alive, just the device's own pilot has work in this
// step.
void StepLife(VehShip& vehicle) {
    if (vehicle.Vehicle_Death) {
        vehicle.MuteEngine();
        if (!vehicle.isLocalBot()) vehicle.Vehicle_UpdateDeath();
    } else if (vehicle._isGlobalPlayer) {
        vehicle.Vehicle_FX_Update();
        vehicle.Vehicle_Sound_Control();
        if (!vehicle.IsTDMAndMyTeamIsWinning()) vehicle.Vehicle_UpdateFireable();
        vehicle.Vehicle_UpdateLeaveProcess();
    }
}

void StepFlight(VehShip& vehicle) {
    vehicle.Vehicle_Control();
    vehicle.Vehicle_Forces();
    if (!vehicle._isGlobalPlayer) return;
    vehicle.Vehicle_TargetControl();
    vehicle.UpdateSpecialWeapon();
    vehicle.UpdateAltitude();
    vehicle.UpdateAutoTargeting();
    vehicle.Vehicle_CameraUpdate();
}

// A pilot's own shield also stands for the spawn protection and the warm-up.
bool ShowsShield(VehShip& vehicle, bool hasDefence) {
    // With a protection of 5 s and a spawn at 100, the shield shows until 105, is off until 106
    // even with DEFENCE set, and follows that property afterwards. An active warm-up shows it at
    // any time.
    if (!vehicle._isGlobalPlayer) return hasDefence;
    const float sinceProtection =
        time::RealNow() - vehicle.spawnTime - static_cast<float>(vehicle.spawnProtectionSeconds);
    return vehicle.IsWarmupTimerStillActive() || sinceProtection < 0 ||
           (hasDefence && sinceProtection >= kShieldOffSeconds);
}

// Runs for simulated vehicles and copies alike, so the boosts on show come from the pilot's
// properties in both cases. A missing property reads as 0, that is, off. Without a network player
// nothing is touched, and the objects keep their state.
void FollowPilotProperties(VehShip& vehicle) {
    const relay::PlayerRef pilot = vehicle.PilotNetPlayer();
    if (!pilot) return;
    const auto isOn = [&](CustomProperties key) { return pilot->Property(ToString(key)).IntOr(0) == 1; };
    if (vehicle.doubleDamageGo) vehicle.doubleDamageGo->SetActive(isOn(CustomProperties::DOUBLE_DAMAGE));
    if (vehicle.defenceGo) vehicle.defenceGo->SetActive(ShowsShield(vehicle, isOn(CustomProperties::DEFENCE)));
    if (!vehicle._isGlobalPlayer && !vehicle.Pilot->isBot) {
        vehicle.FollowObserver(pilot->Property(player_keys::kObserver).BoolOr(false));
    }
}

// Pooled effects and missiles only ride along: hidden here, they would stay hidden for their next user.
void ShowTree(SceneObject& object, bool state) {
    // The root is handled without a pool test; a taken child is skipped together with everything
    // below it. Passing true also enables colliders that were off before, including the one
    // DisableOwnCollider turned off.
    for (const Ref<Renderer>& renderer : object.GetAll<Renderer>()) {
        renderer->SetEnabled(state);
    }
    for (const Ref<physics::Collider>& collider : object.GetAll<physics::Collider>()) {
        collider->SetEnabled(state);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (!pool::IsTaken(child)) ShowTree(*child, state);
    }
}

}  // namespace

VehShip::VehShip() : masterClientHelper(std::make_unique<MasterClientHelper>()) {}
VehShip::~VehShip() = default;

// True when this device moves the vehicle. One that is not a net player always qualifies; a
// networked one qualifies only as a bot, and only on the master, so that the other devices merely
// follow it.
bool VehShip::NeedControllLocal() const {
    return !_isNetPlayer || (Pilot && Pilot->isBot && Relay().IsMaster());
}

bool VehShip::isLocalBot() const {
    return IsAIPlayer() && !(Pilot && Pilot->isBot);
}

relay::PlayerRef VehShip::PilotNetPlayer() const {
    return _view && Pilot ? Relay().FindPlayer(Pilot->ActorID) : nullptr;
}

// Accepts a call made directly or one sent by the view's owner; without a view, remote calls are
// refused. ChangeObserver uses this to ignore other senders.
bool VehShip::IsFromSimulator(const relay::CallInfo& info) const {
    return info.IsDirect() || (_view && info.IsFrom(_view->Owner()));
}

void VehShip::OnCreate() {
    _ai = Get<AritifitialInteligence>();
    _view = Get<relay::View>();
    _fireable = Get<FireableObjects>();
    _primaryWeapons.resize(PrimaryWeapons.size());
    _secondaryWeapons.resize(SecondaryWeapons.size());
    if (!_voiceComputer) _voiceComputer = Get<AircraftVoiceComputer>();
    if (!_alertDetector) _alertDetector = Get<AircraftAlertDetector>();
    FaceLike(Object());
    // ShowsShield measures the spawn protection from here, so both have to use the real clock.
    spawnTime = time::RealNow();
    _warmupReadTime = time::Now();
    DisableOwnCollider();
}

void VehShip::OnStart() {
    if (isHangar) {
        // The customiser equips a preview, and nothing else concerns it.
        device::KeepScreenAwake(false);
        return;
    }
    const Ref<Player> participant = Get<Player>();
    participant->Vehicle = this;
    _isGlobalPlayer = participant->IsGlobalPlayer;
    _isNetPlayer = participant->IsNetPlayer;
    _Optimize = !_isGlobalPlayer;
    if (!_rewardTracker) _rewardTracker = RewardTracker::Instance;
    if (_isGlobalPlayer) {
        device::KeepScreenAwake(true);
        LinkPilotToScene(*this);
    }
    Hashtable_Init();

    bool mustPickAircraft = false;
    if (_isGlobalPlayer && KS_LodoutData::instance) {
        mustPickAircraft = TakeFirstAircraft(*this);
    } else {
        InitialtemsMpSendEvent();
    }
    if (_isGlobalPlayer) {
        StartFlying(*this);
    } else {
        _vehicleSearchCollider = false;
        if (Navigator) Navigator->DeleteSelf();
    }
    if (!_enableControl) RenderStatus(false);
    CameraInitial();
    // Carriers are collected once, at the start; CheckMotherships walks this list and returns at
    // once when it is empty.
    for (const Ref<SceneObject>& object : FindAllWithTag(Mothership::kTag)) {
        if (const Ref<Mothership> carrier = object->Get<Mothership>()) theMothership.Add(carrier);
    }
    // Comes last because StartFlying has just respawned the vehicle; the dead and hidden state has
    // to override that.
    if (mustPickAircraft) WaitForChooser(*this);
}

void VehShip::OnFrame() {
    if (isHangar) return;
    const bool isSimulated = NeedControllLocal();
    // A simulated vehicle waits for Activate, while a copy goes on, since its aero, weapons and
    // pilot properties are still updated below.
    if (isSimulated && !_enableControl) return;

    if (isSimulated) StepLife(*this);
    Vehicle_AeroUpdate();
    // Repeated each frame, so renderers attached or enabled since the last one are hidden too.
    if (_isObserver) RenderStatus(false);
    Vehicle_WeaponControl();
    // Vehicle_Death is read again after StepLife, so a death during that step stops flight in the
    // same frame.
    if (isSimulated && !Vehicle_Death) StepFlight(*this);
    if (_isGlobalPlayer && Relay().IsMaster()) masterClientHelper->Update();
    FollowPilotProperties(*this);

    const Ref<InputHandler> input = InputHandler::Instance;
    // std::exchange reads and clears the request in one step, so it is served once; the tests
    // before it keep other vehicles from using it up.
    if (_isGlobalPlayer && input && std::exchange(input->requireResetLook, false)) ResetLook();
}

void VehShip::OnAfterFrame() {
    if (isHangar || !_isGlobalPlayer) return;
    if (!Vehicle_Death) {
        CheckMotherships();
    } else if (Killer) {
        SetCameraToKiller();
    }
}

void VehShip::OnDestroy() {
    if (!_ship || !_ship->GetShipAbility()) return;
    const std::string& abilityName = _ship->GetShipAbility()->Object().Name();
    for (const Ref<SceneObject>& child : Object().Children()) {
        // The ability's objects are found by name: a child counts when its name contains the
        // ability's, so "Flare" also matches "Flare_2". They are detached and handed back to the
        // pool, as they would otherwise go down with the vehicle.
        if (child->Name().find(abilityName) == std::string::npos) continue;
        child->SetParent(nullptr);
        pool::Return(child);
    }
}

void VehShip::Free() {
    // Leaves the targets first, while the object still exists, as Destroy below ends it.
    Vehicle_TargetControl_DeleteMeFromTargets();
    TakeAt(EffectDeath, Object());
    log::Error("Vehicle destroyed 2");
    Destroy(Object());
}

void VehShip::Activate() {
    _enableControl = true;
    RenderStatus(true);
}

void VehShip::RenderStatus(bool state) {
    ShowTree(Object(), state);
}

void VehShip::DisableOwnCollider() {
    if (const Ref<physics::Collider> collider = Get<physics::Collider>()) collider->SetEnabled(false);
}

void VehShip::Reset() {
    Object().SetTag("Player");
}

}  // namespace vantorra
