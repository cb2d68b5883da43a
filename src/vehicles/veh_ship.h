#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "platform/relay/view.h"
#include "platform/scene/component.h"
#include "vehicles/targeting/vehicel_targetibles.h"

namespace vantorra {
class AircraftAlertDetector;
class AircraftTileControl;
class AircraftVoiceComputer;
class AritifitialInteligence;
class AudioSource;
class CameraAnimationControl;
class CameraControl;
class ClipPlayer;
class CurrencyBehaviour;
class EffectStreak;
class FireableObjects;
class GameModeBase;
class HudSystemController;
class KillReward;
class KS_Item;
class MasterClientHelper;
class Mothership;
class Player;
class RadarSystem;
class RewardTracker;
class Ship;
class Sound;
class StatisticTracker;
class Targetable;
class UiPlayerAcircrafthud;
class VehicleNavigator;
class VehWeapon;

// Every battle aircraft: this device's pilot, the copy of another pilot, a network bot or a local computer enemy.
// Input, the participant or a brain write the control fields; the vehicle flies, aims, fires, dies and respawns from
// them, and keeps its copies on the other clients in step through remote calls. Each concern below has a source file
// of its own in vehicles/ship/.
class VehShip : public Component {
public:
    static constexpr float SIDE_SPEED_COEF = 25;
    // Steps after the battle input and the brains, which write the controls, and before the participant.
    static constexpr int kFrameOrder = -10;

    // `Aero` lies on its back by this much, and what it carries is turned upright again.
    static constexpr float kModelPitch = 90;
    // The death timer of a pilot who waits for the respawn chooser.
    static constexpr float kNoDeathTimer = -1;

    VehShip();
    ~VehShip() override;
    static void Describe(Type<VehShip>& type);

    // ---- Roles, links and the frame (life_cycle.cpp)

    Ref<Player> Pilot;
    bool _isGlobalPlayer = false;
    bool _isNetPlayer = false;
    // Leaves out the muzzle effects and shell trails that only the own aircraft is worth.
    bool _Optimize = false;
    bool isHangar = false;
    bool _enableControl = true;
    bool _enableWeapons = true;
    int Index = 0;
    // The aircraft to take again after a rejoin.
    std::string shipToRestore;

    Ref<AritifitialInteligence> _ai;
    Ref<GameModeBase> _gameModeBase;
    Ref<AircraftVoiceComputer> _voiceComputer;
    Ref<AircraftAlertDetector> _alertDetector;
    Ref<AircraftTileControl> _tileControl;
    Ref<UiPlayerAcircrafthud> AircraftHud;
    Ref<HudSystemController> HudSystem;
    Ref<RadarSystem> _radarSystem;
    Ref<CameraAnimationControl> _cameraAnimationControl;
    Ref<CameraControl> cameraControl;
    Ref<StatisticTracker> _statTracker;
    Ref<RewardTracker> _rewardTracker;
    Ref<CurrencyBehaviour> _currencyBehaviour;
    Ref<VehicleNavigator> Navigator;
    std::unique_ptr<MasterClientHelper> masterClientHelper;

    Ref<SceneObject> Aero;
    Ref<SceneObject> ShipMesh;
    Ref<SceneObject> ShipRoot;
    Ref<SceneObject> CenterRoot;
    Ref<SceneObject> SpecFrontal;
    Ref<SceneObject> CameraAnimarionRoot;
    Ref<SceneObject> Frontal;
    Ref<SceneObject> KillRoot;
    Ref<SceneObject> _animationRoot;
    Ref<Ship> _ship;
    Ref<SceneObject> EffectDeath;
    Ref<SceneObject> EffectImpact;
    Ref<EffectStreak> StreakCmp;
    Ref<SceneObject> doubleDamageGo;
    Ref<SceneObject> defenceGo;
    // The view ids of the power-ups whose effects are running.
    int LastDoubleDamageGoOwner = 0;
    int LastDefenceGoOwner = 0;

    // Whether this client simulates the vehicle.
    bool NeedControllLocal() const;
    bool isLocalBot() const;
    bool IsAIPlayer() const { return static_cast<bool>(_ai); }
    bool isAlive() const { return true; }
    bool CanDrawHud() const { return !Vehicle_Death; }
    // None on a local computer enemy and in the hangar.
    Ref<relay::View> NetView() const { return _view; }

    // The network player behind the pilot: for a bot its own, not the master client's.
    relay::PlayerRef PilotNetPlayer() const;

    void Free();
    void Activate();
    void RenderStatus(bool state);
    void DisableOwnCollider();
    void Reset();
    void Vehicle_SetOptimizeStatus(bool status) { _Optimize = status; }

    // ---- Controls (control.cpp)

    float _forwardSpeed = 0;
    float _leftRight = 0;
    float _vertical_direction = 0;
    float _controlOrientX = 0;
    float _controlOrientY = 0;
    int _controlMoveForward = 0;
    int _controlMoveForsage = 0;
    int _controlMoveRLStraif = 0;
    int _controlRollStates = 0;
    int _controlCameraView = 0;
    bool _controlFirePrimary = false;
    bool ControlFireSecodary = false;
    // Stays raised until the next state packet has carried it.
    bool _controlFireSecodaryNetCall = false;
    bool _controlAbilityUse = false;
    bool _controlSpecialWeapon = false;
    // Counts from 1; 0 is none.
    int _controlConsumableUse = 0;
    bool control_chatBlock = false;
    bool CenterFlying = false;
    Vec3 _aimingControlVector3;

    bool _controlFireSecodary() const { return ControlFireSecodary; }
    void SetControlFireSecodary(bool fire);
    void SetChatBlock(bool block) { control_chatBlock = block; }
    void Vehicle_Control();
    void Vehicle_Control_Forsage(int state);
    void Vehicle_FlushInput();
    void ResetLook();
    // Takes that object's attitude as the one to fly on with.
    void FaceLike(const SceneObject& object);
    static float GetTargetOrientParam(float controlOrient, float maneuver, float forwardSpeed);

    // ---- Flight (flight.cpp)

    float _vehicleForwardSpeedSmooth = 15;
    float _forwardSpeedSmoothRef = 0;
    float _vehicleForsageSpeedSmooth = 5;
    float _forsageSpeed = 0;
    float _forsageSpeedSmoothRef = 0;
    float _rlstraifSpeed = 0;
    float _rlstraifSpeedSmoothRef = 0;
    float _vehicleOrientSpeedSmooth = 5;
    Vec3 _orient;
    Vec3 _orient_ref;
    float _orientAX = 0;
    float _orientAX_ref = 0;
    float _orientAXInverse = 0;
    float _orientAXInverse_ref = 0;
    float _cur_vertical_direction = 0;
    float _switchControlTimer = 1;
    bool usedPushpoit = false;
    bool _aero_Roll = false;
    bool _aero_BackSide = false;
    float lastAeroRoll = 0;
    bool lastAltitudeStatus = false;
    float maxHp = 0;
    float speedMax = 0;
    float maneuverability = 0;

    void Vehicle_Forces();
    // -1 rolls right, 1 rolls left and 2 flips round.
    void Vehicle_AeroRoll(int state);
    void Vehicle_AeroRoll_MP(int state, const relay::CallInfo& info = {});
    void Vehicle_AeroUpdate();
    void UpdateAltitude();
    float GetVehcileHeight() const { return Object().Position().y; }
    int GetSpeed() const;
    float GetRealSpeed() const;
    int GetVehicleSpeedInMetrics() const;
    float GetVehicleAX() const { return _orient.z; }

    // ---- Camera and spectating (camera.cpp, observer.cpp)

    List<Ref<SceneObject>> _cameraViewObject;
    int _cameraViewMode = -1;
    // Whether the free orbit is on, now and in the frame before.
    std::array<bool, 2> cameraOrientEnabled{};
    float distance = 9;
    float yMinLimit = -60;
    float yMaxLimit = 80;
    float camOrbit_x = 0;
    float camOrbit_y = 0;
    float camOrbit_xf = 0;
    float camOrbit_yf = 0;
    bool _isObserver = false;

    void EnableCameraControl();
    void CameraInitial();
    void Vehicle_CameraUpdate();
    void Vehicle_camera();
    void Vehicle_CameraSetViewMode(int mode, bool repos, float smooth, float fov);
    bool GetCameraOrientationMode() const { return cameraOrientEnabled[0]; }
    void UpdateCameraOrient();
    void CameraOrientStop();
    void OnOrientCameraChange();
    static float ClampAngle(float angle, float min, float max);
    void ReloadCamera();
    void JoltCamera() const;
    bool IsObserver() const { return _isObserver; }
    void SetIsObserver(bool isObserver);
    void OnObserveChanged();
    // For the copy of a human's vehicle: whether its pilot is spectating.
    void FollowObserver(bool observes);
    void ChangeObserver(const relay::CallInfo& info = {});

    // ---- Sounds and effects (sounds.cpp)

    bool _AudioSoundEnable = false;
    Asset<Sound> _EngineSound;
    Asset<Sound> _ForsageSound;
    List<Asset<Sound>> _OverPowerSound;
    Asset<Sound> _SwitchSound;
    Asset<Sound> _ContactSound;
    Asset<Sound> _lockSound;
    List<Asset<Sound>> _radioSound;
    List<Asset<Sound>> _mashineGunHitSounds;
    Asset<Sound> startSound;
    Asset<Sound> tickSound;
    Asset<Sound> DogfightEnterSnd;
    Asset<Sound> LandingCompleteSnd;
    Ref<AudioSource> _engineSound;
    Ref<AudioSource> _forsageSound;
    Ref<AudioSource> _lockSource;
    float _radioSoundTime = 0;
    float _mashineGunHitSoundTimer = 0;

    void Vehicle_Sound_Control();
    void MuteEngine();
    // -1 picks a clip at random.
    void Vehicle_Sound_OverPower(int cur);
    void Vehicle_Sound_RadioUpdate();
    void Vehicle_FX_Update();
    void Vehicle_StreakFxEnable(bool state);
    void Vehicle_UseStreakStage();
    void HitHighlight(Ref<SceneObject> damagedObject, float damage);
    void ToogleHud();

    // ---- Landing on carriers (landing.cpp)

    List<Ref<Mothership>> theMothership;
    Ref<Mothership> LandingMothership;
    Ref<SceneObject> LandingTargetAim;
    Ref<SceneObject> LandingTargetTranslate;
    Vec3 landingTargetTranslateRef;
    bool landingProcess = false;
    bool landingBlock = false;
    bool landingComplete = false;
    bool landingUpping = false;
    float LandingOrientDefaultX = 270;
    float LandingEngine = 1;
    float LandingSmoothTranslateToFirts = 0.35F;
    float LandingSmoothEngineDown = 0.3F;
    float LandingSpeedOptimal = 30;
    bool _landingPresed = false;
    bool _landingDetected = false;

    void CheckMotherships();
    void SetLandingProcess(Ref<Mothership> mother, bool status);
    void UpdateLanding();
    // What the afterburner control means on deck. It does nothing in the air.
    void RequestTakeOff();
    void OnLandingStart();
    void OnLandingEnd();
    void OnLandingComplete();
    void OnLandingUp();
    void ReleaseLanding();
    // Ends a landing at any stage.
    void AbandonLanding();
    void ResetLanding();
    void FastLandingToMothership(Ref<Mothership> mothership, Ref<SceneObject> point, bool enableOrbitCamera);
    void SetLandingTimeBlock(bool useTime);
    void UnlockLandingBlock() { landingBlock = false; }
    bool GetLanding() const { return landingProcess || landingUpping || landingComplete; }
    bool GetLandingProcess() const { return landingProcess; }
    bool GetLandingComplete() const { return landingComplete; }
    bool GetLandingUppinge() const { return landingUpping; }
    bool GetLandinBlock() const { return landingBlock; }
    float GetLandingSpeedOptimal() const { return LandingSpeedOptimal; }
    void UpdateChassingStateFast(bool force, Vec3 currentPosition, bool changeRotate);
    void ToogleChassing();

    // ---- Weapons (weapons.cpp). Weapon numbers count from 1.

    List<Ref<SceneObject>> PrimaryWeapons;
    List<Ref<SceneObject>> SecondaryWeapons;
    List<Ref<VehWeapon>> _primaryWeapons;
    List<Ref<VehWeapon>> _secondaryWeapons;
    Ref<SceneObject> mainSecondaryWeapon;
    List<Ref<SceneObject>> _overridePrimaryWeaponFirePosition;

    void Vehicle_WeaponControl();
    void Vehicle_FlushWeapons();
    void Vehicle_Weapons_StopFire();
    void Vehicle_ReloadAllAmmo();
    void BlockPilons(bool state);
    static bool IsBlockedFire();
    void BlockFire() { BlockingFire(true); }
    void UnBlockFire() { BlockingFire(false); }
    void BlockingFire(bool block);
    void SetupWeaponFromPublicList();
    void OverridePrimaryWeaponFirePosition(const List<Ref<SceneObject>>& points);
    void Vehicle_UpdateUpgrade();
    void Vehicle_UpdateGunUpgrade();
    void Vehicle_UpdateMissilesUpgrade();
    void OnWeaponLaunch(const TargetRecord& target);
    void OnWeaponLaunchMP(const ValueList& values, const std::string& text = {}, const relay::CallInfo& info = {});
    void OnPlayerMissileFire();
    void OnPlayerDestoyTarget();
    bool IsFiring() const;
    const List<Ref<VehWeapon>>& GetPrimaryWeapons() const { return _primaryWeapons; }
    const List<Ref<VehWeapon>>& GetSecondaryWeapons() const { return _secondaryWeapons; }
    Ref<VehWeapon> GetCurrentSecondaryWeapon() const;
    float Vehicle_GetPrimaryFireRange(int number) const;
    float Vehicle_GetSecondaryFireRange(int number) const;
    float Vehicle_GetPrimaryOverheat(int number) const;
    bool Vehicle_GetPrimaryOverheatState(int number) const;
    int Vehicle_GetSecondaryAmmo(int number) const;
    float Vehicle_GetSecondaryReloading(int number) const;
    float Vehicle_GetPrimaryFirePower(int number, bool real) const;
    float Vehicle_GetSecondaryFirePower(int number, bool real) const;

    // ---- Abilities and consumables (abilities.cpp)

    Ref<SceneObject> _theAbility;
    float _theAbilityDelay = 0;
    float _theAbilityDelayMax = 0;
    float _theAbilityDelayProcent = 0;
    int _abilityUseCnt = 0;
    int maxTraps = 10;
    float _shipAbilityDelay = 0;
    float _shipAbilityDelayProcent = 0;
    bool _shipAbilityUsed = false;
    int _shipAbilityUseCnt = 0;
    float _theConsumablesDelay = 0;
    float _theConsumablesDelayMax = 0;
    float _theConsumablesDelayProcent = 0;

    void Vehicle_UseAbility();
    void Vehicle_UseAbility_MP(const std::string& text = {}, const relay::CallInfo& info = {});
    void Vehicle_UseShipAbility();
    void Vehicle_UseShipAbility_MP(const std::string& text = {}, const relay::CallInfo& info = {});
    void Vehicle_UseConsumable(int number);
    void Vehicle_UseConsumable_MP(const ValueList& values, const std::string& text = {},
                                  const relay::CallInfo& info = {});
    void Vehicle_ReloadAbility();
    void Vehicle_ReloadShipAbility();
    void Vehicle_ReloadConsumable();
    void Vehicle_SetCantHit(bool isTrue);
    int GetAbilityCnt() const { return _abilityUseCnt; }
    int GetShipAbilityCnt() const { return _shipAbilityUseCnt; }
    float Vehicle_AbilityGetProcent() const { return _theAbilityDelayProcent; }
    float GetShipAbilityReloadProcent() const { return _shipAbilityDelayProcent; }
    float Vehicle_ConsumablesGetProcent() const { return _theConsumablesDelayProcent; }

    // ---- Targeting (targeting.cpp)

    // The cosine of the half angle within which targets are taken.
    float _vehicleTargetArrayCone = 0.982F;
    float offset = 0;
    Ref<SceneObject> _vehicleTarget;
    Ref<SceneObject> _vehicleTarget_last;
    List<Ref<SceneObject>> _vehicleTargetSec;
    TargetList VehicleTargets;
    TargetRecord ProximalToSightTarget;
    bool _anyTagerLocked = false;

    void Vehicle_TargetControl();
    void Vehicle_TargetibleControl();
    void UpdateVehicleTargetibles();
    void Vehicle_TargetControl_DeleteTargets() { _vehicleTarget = nullptr; }
    void Vehicle_TargetControl_RevertTarget();
    void Vehicle_TargetControl_DeleteMeFromTargets();
    void UpdateAutoTargeting();
    void OnTargetLock();
    bool AnyTargetLocked() const { return _anyTagerLocked; }
    TargetRecord GetProximalToSightTarget() const { return ProximalToSightTarget; }
    TargetRecord GetFirstTarget() const;
    float GetDisanceToTarget() const;
    bool InFireRange() const;
    void CopyTargetList(const TargetList& list) { VehicleTargets = list; }

    // ---- The special weapon (special_weapon.cpp)

    float _specialWeaponReadyStatus = 0;
    bool _specialWeaponLaunchRoutine = false;

    void UpdateSpecialWeapon();
    bool CanChargeSpecialAbility() const;
    bool InSpecialFireRange() const;
    Routine LaunchSpecialWeapon();
    void Vehicle_ToogleSpecial_MP(bool on);
    void Vehicle_ToogleSpecial(const ValueList& values, const std::string& text = {}, const relay::CallInfo& info = {});
    void OnSpecialAbilityFire();
    float GetSpecialWeaponReadyProcent() const { return _specialWeaponReadyStatus; }
    bool GetSpecialStatus() const { return _controlSpecialWeapon; }

    // ---- Damage and kill credit (damage.cpp, kill_credit.cpp)

    Ref<FireableObjects> _fireable;
    Ref<VehShip> Killer;
    bool _vehicleCriticalStatus = false;
    float _vehicleCriticalStatCoef = 0.3F;
    // Whether scenery and other aircraft hurt.
    bool _vehicleSearchCollider = false;
    float prevCollideTime = 0;

    void NetworkDamageHim(Ref<SceneObject> damageObject, float dmg, const std::string& weaponName);
    // The values are the raw damage, the victim's view id, the shooter's view id and the weapon's name.
    void DamageMe(const ValueList& values, const std::string& text = {}, const relay::CallInfo& info = {});
    // A hit that concerns no other client: a local enemy's shot.
    void DamageLocally(float dmg);
    void Damage();
    void OnRegen();
    void Vehicle_UpdateFireable();
    void ShipCollide();
    void AddKill(const ValueList& values, const std::string& text = {}, const relay::CallInfo& info = {});
    void OfflineKill(Ref<KillReward> killReward, const std::string& weaponName);
    void OnKIllEvent(int rewardValue, int KillerID, bool showKillEffect);
    void CheckKillAchievements(const std::string& weaponName);
    void KillMessage(int killerId, int victimId, const std::string& weapon);
    void KillMessage_MP(const ValueList& values, const std::string& text = {}, const relay::CallInfo& info = {});

    // ---- Death, respawn and the edge of the map (death.cpp, respawn.cpp, boundary.cpp)

    bool Vehicle_Death = false;
    float Vehicle_RespawnTimer = 5;
    // Below 0 once the pause after a death is over.
    float _vehicle_Death_timer = 0;
    bool _RespawnMode = true;
    // On the real-time clock.
    float spawnTime = 0;
    int spawnProtectionSeconds = 5;
    bool mapLeaveProcess = false;
    float LeaveMapTimer = 15;
    float _leaveMapTimer = 0;

    void Death();
    void Death_MP(const std::string& text = {}, const relay::CallInfo& info = {});
    void DeathLocal();
    void Vehicle_DeathEffect();
    void Vehicle_UpdateDeath();
    void Respawn();
    void Respawn_MP(const relay::CallInfo& info = {});
    bool Vehicle_GetDeathStatus() const { return Vehicle_Death; }
    float Vehicle_GetDeathTimer() const { return _vehicle_Death_timer; }
    void SetCameraToKiller();
    void FreeKiller();
    void StopCamera();
    void Freeze();
    void PlayerFailedPVP();
    void PlayerFailedMissionOrSurvival();
    void ChangeLeaveProcess(bool state);
    void Vehicle_UpdateLeaveProcess();
    void FreeLeaveProcess();
    void ReloadLeaveTimer() { _leaveMapTimer = LeaveMapTimer; }
    void OnTriggerEnter(physics::Collider& other) override;

    // ---- Scores, teams and the round (scores.cpp, round.cpp)

    int Frags = 0;
    int Deaths = 0;
    int Points = 0;
    ValueTable networkHash;
    bool roundStartedEventCalled = false;
    bool isTeamReceived = false;
    int cachedWarmupTimer = std::numeric_limits<int>::max();
    bool IsTDMAndMyTeamIsWinningCache = false;
    float IsTDMAndMyTeamIsWinningTimer = 0;

    void Hashtable_Init();
    void Hashtable_AddValue(int viewID, int frags, int deaths, int points);
    void SetLocalPlayerMetaLevel();
    void ChangeTeam(int newTeam);
    void ChangeTeamMP(const ValueList& values, const std::string& text = {});
    void DetermineTeamToJoin();
    void MoveToWeakestTeam();
    void AnnounceTimer(const std::string& mainKey, int timerValue, const std::string& timerValueLocKey,
                       const relay::CallInfo& info = {});
    void RoundStarted(const relay::CallInfo& info = {});
    void RoundFinished(int tdmMissionEndStatusAsInt, const relay::CallInfo& info = {});
    bool IsWarmupTimerStillActive();
    bool IsRoundStarted();
    bool IsTDMAndMyTeamIsWinning();

    // ---- Equipment (equipment.cpp). Items are given as their item objects and travel by name.

    void InitialtemsMpSendEvent();
    void InitialtemsMpSendEvent_MP(const std::string& text = {});
    void Vehicle_SetPlayerItems(Ref<SceneObject> ship, Ref<SceneObject> weapons, Ref<SceneObject> missiles,
                                Ref<SceneObject> material, Ref<SceneObject> ability, Ref<SceneObject> decal);
    void Vehicle_SetPlayerItemsLocal(Ref<SceneObject> ship, Ref<SceneObject> weapons, Ref<SceneObject> missiles,
                                     Ref<SceneObject> material, Ref<SceneObject> ability, Ref<SceneObject> decal);
    void Vehicle_SetShip_MP(const std::string& ship, const relay::CallInfo& info = {});
    void Vehicle_WeaponSetPrimary_MP(const std::string& name, const relay::CallInfo& info = {});
    void Vehicle_WeaponSetSecondary_MP(const std::string& name, const relay::CallInfo& info = {});
    void Vehicle_ChangeMaterial_MP(const std::string& camouflage, const relay::CallInfo& info = {});
    void Vehicle_ChangeAbility_MP(const std::string& ability, const relay::CallInfo& info = {});
    void ChangeHelicopter(Ref<KS_Item> ship);
    void Vehicle_ChangeShip(Ref<SceneObject> original, const std::string& name);
    void Vehicle_ChangePrimaryWeapon(Ref<SceneObject> original, int number);
    void Vehicle_ChangeSecondaryWeapon(Ref<SceneObject> original, int number);

private:
    struct LastHit {
        Ref<VehShip> shooter;
        std::string weapon;
        float time = 0;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

    // Whether a remote call comes from the client that simulates this vehicle.
    bool IsFromSimulator(const relay::CallInfo& info) const;

    // Each advances a cooldown and, once that is over, acts on the control that asks for it.
    void UpdateAbility();
    void UpdateShipAbility();
    void UpdateConsumables();
    // The last hit has killed this vehicle: credit, kill feed and bonus.
    void SettleKill();

    LastHit _lastHit;
    Ref<relay::View> _view;
    // When the warm-up countdown was last read from the room.
    float _warmupReadTime = 0;
};

}  // namespace vantorra
