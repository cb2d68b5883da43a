/*
 * Carries out a single launch: picks a point, picks a target, sends the projectile, then deals
 * with reports, effects, ammunition and heat. Weapon_Lauch does this for the weapon's own salvo,
 * while Weapon_ForceLauch takes a shorter path with a given target. ChooseFireIndex must run
 * before TakeOwnFirePoint, which reads the _fireCurrentWeapon it leaves behind. The turn counters
 * outlast a launch, so successive shots move on to other points.
 */
#include "battle_ui/cameras/camera_control.h"
#include "core/options/ks_settings.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"
#include "vehicles/weapons/weap_bullet.h"
#include "vehicles/weapons/weapon_pilon.h"

namespace vantorra {
namespace {

// The list may have shrunk since the last turn.
int NextInTurn(int last, int count) {
    // After 1 of 3 comes 2, and after 2 comes 0; a count of zero also gives 0, so callers must
    // check for an empty list before indexing.
    return last + 1 < count ? last + 1 : 0;
}

}  // namespace

void VehWeapon::Weapon_Lauch(bool playSound) {
    for (int shot = 0; shot < _lauchBurstCnt; ++shot) {
        ChooseFireIndex();
        const Ref<SceneObject> launchPoint = TakeLaunchPoint();
        // A failure ends the whole launch before any heat is added; projectiles already sent in
        // this burst stay paid for.
        if (!launchPoint) return;
        const TargetRecord target = TakeNextTarget();
        if (!SendProjectile(*launchPoint, target)) return;
        if (Vehicle) ReportLaunch(target);
        ShowLaunch(*launchPoint);
        Weapon_SpendAmmo(1);
        if (OnWeaponFired) OnWeaponFired();
    }
    // Heat is added once per launch, whatever the burst size, while ammunition is spent for each
    // projectile.
    if (TracksHeat()) Weapon_Overheat();
    if (!_isGlobalPlayer) return;
    if (playSound) FireSound();
    _isSomeDisabled = false;
}

// Spends no ammunition, adds no heat and skips ReportLaunch, so a repeated shot is not announced
// again. It uses the weapon's own fire points even when an override is set.
void VehWeapon::Weapon_ForceLauch(const TargetRecord& targetForce) {
    log::Info("Weapon_ForceLauch");
    if (FirePoints.empty()) return log::Error("FirePoints is 0 on " + Object().Name());
    ChooseFireIndex();
    const Ref<SceneObject> launchPoint = TakeOwnFirePoint();
    if (!launchPoint || !SendProjectile(*launchPoint, targetForce)) return;
    ShowLaunch(*launchPoint);
    if (_isGlobalPlayer) FireSound();
}

// Pylons take turns, passing over the empty ones; without pylons the fire points do.
void VehWeapon::ChooseFireIndex() {
    // Starting from 0, a weapon with several fire points and no pylons shoots from point 1 first.
    int index = _fireCurrentWeapon + 1;
    if (!MainPilons.empty()) {
        List<int> loaded;
        for (int pylon = 0; pylon < MainPilons.Count(); ++pylon) {
            if (MainPilons[pylon] && MainPilons[pylon]->ProjectilesOnThisPilon() > 0) loaded.Add(pylon);
        }
        // The counter runs over the loaded pylons, not over all of them. With pylons 0, 2 and 3
        // loaded and the counter at 0, it moves to 1 and selects pylon 2; the next turn selects
        // pylon 3, then pylon 0.
        lastPilonFireIndex = NextInTurn(lastPilonFireIndex, loaded.Count());
        index = loaded.empty() ? 0 : loaded[lastPilonFireIndex];
    }
    // A pylon and its fire point share one index, so MainPilons and FirePoints must keep the same
    // order.
    _fireCurrentWeapon = index < FirePoints.Count() ? index : 0;
}

Ref<SceneObject> VehWeapon::TakeLaunchPoint() {
    // Override points bypass TakeOwnFirePoint, so no pylon is emptied for them.
    if (_overridedFirePosition.empty()) return TakeOwnFirePoint();
    lastPilonFireIndex = NextInTurn(lastPilonFireIndex, _overridedFirePosition.Count());
    if (const Ref<SceneObject> point = _overridedFirePosition[lastPilonFireIndex]) return point;
    log::Warning("FIRE POINT NULL");
    // A missing override point falls back to the weapon's own object, and the launch still goes
    // ahead.
    return Object();
}

// Also empties a place on the pylon, if the point is one.
Ref<SceneObject> VehWeapon::TakeOwnFirePoint() {
    const std::string& name = Object().Name();
    if (FirePoints.empty()) {
        log::Error("Error with firecounts in " + name + " on " + (Vehicle ? Vehicle->Object().Name() : ""));
        return {};
    }
    if (!FirePoints[_fireCurrentWeapon]) {
        log::Info("<color=red>FirePoints[_fireCurrentWeapon] is null" + name + "</color>");
        log::Info("<color=green>Trying to restore pylons</color>");
        ReloadPilons();
        // Checks the index again because ReloadPilons may have changed the list.
        if (!FirePoints.HasIndex(_fireCurrentWeapon) || !FirePoints[_fireCurrentWeapon]) {
            log::Error("FirePoints[_fireCurrentWeapon] is still null" + name);
            return {};
        }
        log::Info("<color=green>Pylons restored</color>");
    }
    if (MainPilons.HasIndex(_fireCurrentWeapon) && MainPilons[_fireCurrentWeapon])
        MainPilons[_fireCurrentWeapon]->Fire();
    return FirePoints[_fireCurrentWeapon];
}

// A salvo goes round the locked targets once, and spends the rest on the first target.
TargetRecord VehWeapon::TakeNextTarget() {
    // With A and B locked and four shots in the salvo, the targets are A, B, A, A. The final
    // fallback does not require a lock, and the record it returns may be empty.
    for (const TargetRecord& record : VehicleTargets) {
        if (!HasTarget(record) || !record->locked || TargetsInSingleLaunch.Contains(record)) continue;
        TargetsInSingleLaunch.Add(record);
        return record;
    }
    return VehicleTargets.empty() ? nullptr : VehicleTargets.front();
}

bool VehWeapon::SendProjectile(SceneObject& launchPoint, const TargetRecord& target) {
    if (!WeaponBullet) {
        log::Error("WeaponBullet is null! " + Object().Name());
        return false;
    }
    // Without a settings instance this counts as on.
    const bool aimsItself = !KS_Settings::instance || KS_Settings::instance->GetGunControlState();
    const Ref<WeapBullet> projectile = TakeAt(WeaponBullet, launchPoint)->Get<WeapBullet>();
    projectile->SetProjectileInfo(Vehicle, this, target, _bulletDamage[0], _bulletDamage[1], ItemName(), aimsItself);
    return true;
}

// Uses Vehicle without a check, so the caller must make sure there is one.
void VehWeapon::ReportLaunch(const TargetRecord& target) {
    if (TargetibleMode == TargetibleModeType::MULTIPLY) Vehicle->OnWeaponLaunch(target);
    if (Classification == WeaponClassification::SECONDARY) Vehicle->OnPlayerMissileFire();
    if (!_isGlobalPlayer || !Vehicle->cameraControl) return;
    Vehicle->cameraControl->Shake(_shakeCamera, _shake2Camera);
    Vehicle->cameraControl->FOvAdd(_fovCamera);
}

void VehWeapon::ShowLaunch(SceneObject& launchPoint) {
    const bool effectsAreOn = !KS_Settings::instance || KS_Settings::instance->GetFxState();
    // On an aircraft with _Optimize set, primary weapons lose their effects while the other
    // classes keep them. Without a vehicle the effects setting is not consulted and _optimized
    // alone decides.
    const bool isWorthIt =
        Vehicle ? effectsAreOn && (!Vehicle->_Optimize || Classification != WeaponClassification::PRIMARY)
                : !_optimized;
    if (!isWorthIt) return;
    // The scale is set on each use, so the flash does not depend on the size it arrives with.
    if (const Ref<SceneObject> flash = TakeAt(_WeaponFireEffect, launchPoint, Object()))
        flash->SetLocalScale(math::kOne);
    if (Vehicle) TakeAt(_WeaponCaseEffect, launchPoint, Object());
}

}  // namespace vantorra
