/*
 * Brings a vehicle back into the battle after a death. Respawn decides whether the call goes to
 * every client or runs just here, and Respawn_MP does the work on each side that gets it. Every
 * side resets the model and the death flags; the side that controls the vehicle also refills it
 * and moves it to a spawn point, and the local pilot gets camera and HUD back. The death flag has
 * to be read before the reset clears it, because the launcher is rearmed only if the vehicle was
 * dead.
 */
#include "ai/bots/bot_equip.h"
#include "ai/spawn_points.h"
#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/overlay/hud.h"
#include "core/options/ks_settings.h"
#include "modes/game_mode.h"
#include "modes/game_mode_base.h"
#include "net/network_player.h"
#include "net/player.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr int kChargesPerLife = 2;

void Reappear(VehShip& vehicle) {
    // A death can cut the special weapon short, and the new model knows nothing of closing it.
    vehicle.Vehicle_ToogleSpecial({false});
    vehicle.RenderStatus(true);
    // BlockPilons passes over the secondary weapons while the special weapon is out, so the
    // special weapon has to be closed first.
    vehicle.BlockPilons(false);
    vehicle.Vehicle_Death = false;
    vehicle._fireable->RewardWasSended = false;
    // Spawn protection counts from here: with 5 seconds of it, a spawn at 100 keeps a human's
    // vehicle from being locked until 105.
    vehicle.spawnTime = time::RealNow();
    if (const Ref<Ship> model = vehicle._ship) {
        model->UseDistructionModel_SetDamage(0, false);
        if (model->engineHeat) model->engineHeat->SetActive(true);
    }
}

// A weapon that started while the vehicle was dead has built no pylons, and a copy's would otherwise stay empty.
void RearmLauncher(const VehShip& vehicle) {
    const Ref<VehWeapon> launcher = vehicle.GetCurrentSecondaryWeapon();
    if (!launcher) return;
    if (launcher->MainPilons.empty()) launcher->ReloadPilons();
    launcher->Weapon_ReloadAmmo();
}

void Restock(VehShip& vehicle) {
    vehicle._fireable->SetMaxHealth();
    vehicle._vehicleCriticalStatus = false;
    // With 4 of 5 charges used up to the limit a new life adds one, with 1 of 5 it adds two. A
    // count already at or above maxTraps is left alone.
    if (vehicle._theAbility && vehicle._abilityUseCnt < vehicle.maxTraps) {
        vehicle._abilityUseCnt = std::min(vehicle._abilityUseCnt + kChargesPerLife, vehicle.maxTraps);
    }
    if (vehicle._ship) vehicle._ship->OnVehicleRespawn();
    vehicle.Vehicle_StreakFxEnable(true);
    vehicle.Vehicle_ReloadAbility();
    vehicle.Vehicle_ReloadShipAbility();
    vehicle.Vehicle_ReloadConsumable();
    vehicle.Vehicle_ReloadAllAmmo();
}

void MoveToSpawnPoint(VehShip& vehicle) {
    // The game mode's own choice of point comes first; without a mode object the spawn system
    // picks one from the current targets and the pilot's team.
    const SpawnPointRecord point = vehicle._gameModeBase
                                       ? vehicle._gameModeBase->GetSpawnPoint(SpawnPointType::AIR)
                                       : SpawnPointSystem::Instance->GetRespawnPoint(
                                             SpawnPointType::AIR, GameMode::instance->Targets, vehicle.Pilot->Team);
    vehicle.Object().SetPosition(point.transform->Position());
    vehicle.Object().SetRotation(point.transform->Rotation());
    // _orient holds the angles apart from the object, so it has to follow the rotation just set.
    vehicle.FaceLike(*point.transform);
}

void RestorePilotView(const VehShip& vehicle) {
    if (Hud::instance) Hud::instance->SetEnableDraw(true, true, false);
    const Ref<CameraControl> camera = vehicle.cameraControl;
    if (!camera) return;
    camera->SetEnableTranslate(true);
    camera->SetEnableShake(!KS_Settings::instance || KS_Settings::instance->GetShakeControlState());
    camera->AssignToObject(nullptr, true, camera->_translateSmoothness);
    if (const Ref<CameraBright> fade = CameraBright::instance) {
        fade->KS_SetBright(1, CameraBright::_BRGHTDEST, CameraBright::_BRGHTSPEED, false);
        fade->KS_SetDamageMin(0);
    }
}

}  // namespace

// Without a view, or for a bot that this client does not control, the respawn runs on this client
// alone.
void VehShip::Respawn() {
    const bool isHumanOnline = !IsAIPlayer() && !Relay().IsOffline();
    _view && (isHumanOnline || NeedControllLocal()) ? _view->Call(&VehShip::Respawn_MP, relay::To::All) : Respawn_MP();
}

void VehShip::Respawn_MP(const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    log::Info("<color=red>Respawn_MP: _RespawnMode = " + Value(_RespawnMode).ToText() + "</color>");
    if (!_RespawnMode) return;

    const bool wasDead = Vehicle_Death;
    if (Pilot->isBot) Pilot->botEquip->SpawnBot();
    Reappear(*this);
    if (wasDead) RearmLauncher(*this);
    // Before its start a copy does not know that it is one.
    if (_isGlobalPlayer || (_view ? _view->IsMine() : NeedControllLocal())) {
        FreeKiller();
        Restock(*this);
        FreeLeaveProcess();
        MoveToSpawnPoint(*this);
        if (_isGlobalPlayer) RestorePilotView(*this);
    }
    Killer = nullptr;
    _lastHit = {};
    if (const Ref<Targetable> targetable = Get<Targetable>()) targetable->_hudInfo.Hide = false;
    if (const Ref<kSNetworkPlayer> stream = Get<kSNetworkPlayer>()) stream->resetRequired = true;
    DisableOwnCollider();
}

void VehShip::FaceLike(const SceneObject& object) {
    const Vec3 angles = object.Euler();
    _orient = {SignedAngle(angles.x), angles.y, angles.z};
}

}  // namespace vantorra
