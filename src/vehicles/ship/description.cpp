/*
 * Describes VehShip to the component system: its frame order, its set-up fields, its running
 * state, the operations it offers and the calls it takes over the network. Describe is the single
 * entry and fills the one type object through two helpers before it adds the operations and remote
 * calls itself.
 */
#include "battle_ui/audio/aircraft_voice_computer.h"
#include "battle_ui/effects/aircraft_tile_control.h"
#include "battle_ui/effects/effect_streak.h"
#include "battle_ui/hud/vehicle_navigator.h"
#include "net/player.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/aircraft_alert_detector.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

void DescribeFields(Type<VehShip>& type) {
    DESCRIBE_FIELDS(Pilot, _isGlobalPlayer, isHangar, _enableControl, _enableWeapons, Index);
    DESCRIBE_FIELDS(_voiceComputer, _alertDetector, _tileControl, Navigator, StreakCmp, _ship);
    DESCRIBE_FIELDS(Aero, ShipMesh, ShipRoot, CenterRoot, SpecFrontal, CameraAnimarionRoot, Frontal, KillRoot);
    DESCRIBE_FIELDS(EffectDeath, EffectImpact, doubleDamageGo, defenceGo, PrimaryWeapons, SecondaryWeapons);
    DESCRIBE_FIELDS(_vehicleForwardSpeedSmooth, _vehicleForsageSpeedSmooth, _vehicleOrientSpeedSmooth);
    // These are not fixed for a whole battle. EquipModel can overwrite the first three from the
    // model, and EquipAbility sets maxTraps to the number of charges of the ability.
    DESCRIBE_FIELDS(maxHp, speedMax, maneuverability, _vehicleTargetArrayCone, maxTraps);
    DESCRIBE_FIELDS(_cameraViewObject, distance, yMinLimit, yMaxLimit);
    DESCRIBE_FIELDS(_AudioSoundEnable, _EngineSound, _ForsageSound, _OverPowerSound, _SwitchSound, _ContactSound,
                    _lockSound, _radioSound, _mashineGunHitSounds, startSound, tickSound, DogfightEnterSnd,
                    LandingCompleteSnd);
    DESCRIBE_FIELDS(LandingOrientDefaultX, LandingSmoothTranslateToFirts, LandingSmoothEngineDown, LandingSpeedOptimal);
    // Vehicle_RespawnTimer is the full length of the wait. The part still to run is
    // _vehicle_Death_timer, which is described with the state.
    DESCRIBE_FIELDS(_vehicleSearchCollider, _vehicleCriticalStatCoef, Vehicle_RespawnTimer, _RespawnMode,
                    spawnProtectionSeconds, LeaveMapTimer);
}

void DescribeState(Type<VehShip>& type) {
    // Stored values and getters stand side by side here: GetVehicleSpeedInMetrics, for one, works
    // its figure out anew at each read.
    DESCRIBE_PROPERTIES(_forwardSpeed, _leftRight, _forsageSpeed, _orient, GetVehcileHeight, GetVehicleSpeedInMetrics);
    DESCRIBE_PROPERTIES(_anyTagerLocked, GetDisanceToTarget, _controlSpecialWeapon, _abilityUseCnt, _shipAbilityUseCnt);
    DESCRIBE_PROPERTIES(landingProcess, landingComplete, landingUpping, _landingDetected, mapLeaveProcess, _isObserver);
    DESCRIBE_PROPERTIES(Vehicle_Death, _vehicle_Death_timer, Frags, Deaths, Points, roundStartedEventCalled);
}

}  // namespace

REGISTER_COMPONENT(VehShip);

void VehShip::Describe(Type<VehShip>& type) {
    type.Order(kFrameOrder);
    DescribeFields(type);
    DescribeState(type);
    // Death and Vehicle_AeroRoll are the entries that decide how to announce an action; their
    // counterparts ending in _MP, which carry it out, are among the remote calls.
    DESCRIBE_OPERATIONS(Activate, Damage, Death, DamageLocally, Respawn, Freeze, ToogleHud, ToogleChassing,
                        Vehicle_AeroRoll, Vehicle_CameraSetViewMode, SetIsObserver, BlockFire, UnBlockFire, ChangeTeam);
    // The methods that the death, equipment, flight and kill code sends through _view->Call are in
    // these lists, so a new one belongs here as well.
    DESCRIBE_REMOTE_CALLS(ChangeTeamMP, AnnounceTimer, RoundStarted, RoundFinished, ChangeObserver);
    DESCRIBE_REMOTE_CALLS(InitialtemsMpSendEvent_MP, Vehicle_SetShip_MP, Vehicle_WeaponSetPrimary_MP,
                          Vehicle_WeaponSetSecondary_MP, Vehicle_ChangeAbility_MP, Vehicle_ChangeMaterial_MP);
    DESCRIBE_REMOTE_CALLS(Respawn_MP, Death_MP, DamageMe, AddKill, KillMessage_MP);
    DESCRIBE_REMOTE_CALLS(OnWeaponLaunchMP, Vehicle_UseAbility_MP, Vehicle_UseShipAbility_MP, Vehicle_UseConsumable_MP,
                          Vehicle_ToogleSpecial, Vehicle_AeroRoll_MP);
}

}  // namespace vantorra
