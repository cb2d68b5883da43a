/*
 * Runs a weapon's state from frame to frame: reload timer, salvo, ammunition, heat and firing
 * sound. Weapon_Fire merely stores the input, the targets and any substitute fire points; OnFrame
 * acts on them through AdvanceSalvo, which waits for the reload and then calls Weapon_Lauch at
 * intervals until the salvo is complete. Weapon_LauchStop closes a salvo and sets the reload back
 * to zero. Lack of ammunition, or overheating under this device's pilot, blocks AdvanceSalvo and
 * holds the reload at zero.
 */
#include "vehicles/weapons/veh_weapon.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/options/settings.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "profile/upgrades/upgrade_modification.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

constexpr float kShotVolume = 0.25F;
constexpr float kLoopVolume = 0.8F;

}  // namespace

REGISTER_COMPONENT(VehWeapon);

void VehWeapon::Describe(Type<VehWeapon>& type) {
    DESCRIBE_FIELDS(TargetibleMode, TargetibleSimultaneously, DispnayName, Icon, Classification, TargetCountMax,
                    TargetingDelay, WeaponMeshRendederRoot, Vehicle, _isActive, _onlyFoTarget);
    DESCRIBE_FIELDS(WeaponBullet, _bulletDamage, FirePoints, Pilon, MaximumOnPilons);
    DESCRIBE_FIELDS(_lauchCnt, _lauchBurstCnt, _lauchDelayMax, _reloadTimeMax, _ammoUse, _ammoMax, _ammoSpendMultiply,
                    _overheatUse, _overheatPerShop, _overheatCulling);
    DESCRIBE_FIELDS(_WeaponFireEffect, _WeaponCaseEffect, _shakeCamera, _shake2Camera, _fovCamera, _optimized,
                    _fireSoundType, _fireSound, _emptySound);
    DESCRIBE_PROPERTIES(_ammo, _overheat, _overheaded, _openFire, _fireRange, projectileOnPilons, _upgradeLevel);
}

void VehWeapon::OnStart() {
    ReloadPilons();
    if (Vehicle) _isGlobalPlayer = Vehicle->_isGlobalPlayer;
    Weapon_CalculateFirePower();
    Weapon_CalculateFireRange();
    // Fills the reload timer, so the first salvo need not wait for it.
    Weapon_Reload();
    Weapon_ReloadAmmo();
    overheatDeltaCurrent = GetOverheatDelta(0);
    overheatCullingCurrent = GetOverheatCulling(0);

    // Any other sound type leaves _audioSource empty here, and UpdateSound returns at once without
    // one.
    if (_fireSoundType != FireSoundType::LOOP) return;
    _audioSource = Get<AudioSource>() ? Get<AudioSource>() : Object().Add<AudioSource>();
    _audioSource->volume = kLoopVolume;
    _audioSource->clip = _fireSound;
    _audioSource->loop = true;
}

void VehWeapon::OnTakenFromPool() {
    if (Vehicle) _isGlobalPlayer = Vehicle->_isGlobalPlayer;
    _fireCurrentWeapon = 0;
    _lauchCurrentCnt = 0;
    _lauchDelay = 0;
    _reloadTime = 0;
    _reloadPrecent = 0;
    _fireProcess = false;
}

void VehWeapon::OnDestroy() {
    DestroyPilons();
    MainPilons.clear();
}

void VehWeapon::OnFrame() {
    // Acts on the _fireSoundPlaying value set at the end of the previous active frame, so the loop
    // follows the input one frame late.
    UpdateSound();
    // An inactive weapon neither reloads nor cools, because both happen below.
    if (!_isActive) return;

    if (!CannotFire()) {
        AdvanceSalvo();
    } else if (_isGlobalPlayer && _emptySound && !std::exchange(_isSomeDisabled, true)) {
        // The exchange lets this sound play once; Weapon_Lauch clears the flag after this pilot's
        // next launch.
        PlayAtCamera(_emptySound);
    }
    if (CannotFire() || (_onlyFoTarget && _fireProcess && !VehicleTargets.empty())) Weapon_LauchStop();
    if (TracksHeat()) Weapon_OverheatUpdate();
    _fireSoundPlaying = _openFire && !_overheaded && Settings::Instance().SoundEnabled();
}

// Launches at most once per frame. With _reloadTimeMax 0.2, _lauchDelayMax 0.1 and _lauchCnt 3,
// held fire gives a 0.2 second reload, then three launches about 0.1 seconds apart, the first
// after its own delay.
void VehWeapon::AdvanceSalvo() {
    // With _reloadTimeMax at zero this branch is skipped, and so is the division. The last step
    // can overshoot: 0.19 plus a 0.03 frame makes 0.22, a ratio of 1.1 against 0.2.
    if (_reloadTime < _reloadTimeMax) {
        _reloadTime += time::Delta();
        _reloadPrecent = _reloadTime / _reloadTimeMax;
    }
    // Once _fireProcess is set, releasing the input does not cut the salvo short.
    if (_reloadTime >= _reloadTimeMax && _openFire && (!_onlyFoTarget || !VehicleTargets.empty())) _fireProcess = true;
    if (!_fireProcess) return;

    _lauchDelay += time::Delta();
    if (_lauchDelay < _lauchDelayMax) return;
    Weapon_Lauch(Settings::Instance().SoundEnabled());
    _lauchDelay = 0;
    if (++_lauchCurrentCnt >= _lauchCnt) Weapon_LauchStop();
}

void VehWeapon::Weapon_Fire(bool stat, const TargetRecord& target, const List<Ref<SceneObject>>& firePosition) {
    _openFire = stat;
    // Leaving the argument out clears an earlier override, so launches return to the weapon's own
    // points.
    _overridedFirePosition = firePosition;
    VehicleTargets.assign(1, target);
}

void VehWeapon::Weapon_Fire(bool stat, const TargetList& targets, const List<Ref<SceneObject>>& firePosition) {
    _openFire = stat;
    _overridedFirePosition = firePosition;
    VehicleTargets = targets;
}

void VehWeapon::Weapon_LauchStop() {
    _reloadTime = 0;
    _lauchCurrentCnt = 0;
    // Lets the next salvo go round the locked targets afresh.
    TargetsInSingleLaunch.clear();
    _fireProcess = false;
}

void VehWeapon::Weapon_Reload() {
    Weapon_LauchStop();
    _reloadTime = _reloadTimeMax;
    _reloadPrecent = 1;
}

void VehWeapon::Weapon_ReloadAmmo() {
    _ammo = _ammoMax;
    Weapon_OverheadFlush();
    ReloadPilonsAmmo();
    OnAmmoCountChange();
}

void VehWeapon::Weapon_AddAmmo(int count) {
    _ammo = std::min(_ammoMax, _ammo + count);
    OnAmmoCountChange();
}

void VehWeapon::Weapon_SpendAmmo(int count) {
    // The count may pass below zero: 1 round with a multiplier of 3 leaves -2, which
    // Weapon_AmmoSet treats as empty.
    _ammo -= count * _ammoSpendMultiply;
    OnAmmoCountChange();
}

bool VehWeapon::TracksHeat() const {
    // AI aircraft build up and lose heat too, although WeaponOverheatState does not let it stop
    // them.
    return _isGlobalPlayer || (Vehicle && Vehicle->IsAIPlayer());
}

void VehWeapon::Weapon_Overheat() {
    if (!_overheatUse) return;
    _overheat += overheatDeltaCurrent;
    // From cold and without cooling, 0.03 per launch gives 0.99 after 33 launches; the 34th
    // crosses 1 and locks the weapon.
    if (_overheat < 1 || _overheaded) return;
    _overheat = 1;
    _overheaded = true;
}

void VehWeapon::Weapon_OverheatUpdate() {
    if (!_overheatUse || _overheat <= 0) return;
    _overheat -= overheatCullingCurrent * time::Delta();
    // The overheated state ends at zero heat, not just below 1: from 1, at 0.1 per second, that
    // takes ten seconds.
    if (_overheat <= 0) Weapon_OverheadFlush();
}

void VehWeapon::Weapon_OverheadFlush() {
    _overheaded = false;
    _overheat = 0;
}

float VehWeapon::GetOverheatDelta(int levelDelta) const {
    return _overheatPerShop - SelectedShipBonus(ModitificationTypeEnum::Overheat, _overheatPerShop, levelDelta);
}

float VehWeapon::GetOverheatCulling(int levelDelta) const {
    return _overheatCulling + SelectedShipBonus(ModitificationTypeEnum::ReloadMashingun, _overheatCulling, levelDelta);
}

void VehWeapon::Weapon_CalculateFirePower() {
    // Average damage times projectiles per salvo: 20 and 20 with one launch of one projectile give
    // 20, and a 0.2 second reload makes the power 100. Delays between launches are not counted.
    const float perSalvo =
        (_bulletDamage[0] + _bulletDamage[1]) * 0.5F * static_cast<float>(_lauchCnt * _lauchBurstCnt);
    _firePower = perSalvo / (_reloadTimeMax > 0 ? _reloadTimeMax : 1);
}

float VehWeapon::Weapon_GetRealTimeFirepower() {
    Weapon_CalculateFirePower();
    return _firePower * 60 / (_reloadTimeMax > 0 ? _reloadTimeMax : 1);
}

void VehWeapon::Weapon_CalculateFireRange() {
    // The projectile template must carry a WeapBullet, since the result is used without a check.
    if (WeaponBullet) _fireRange = WeaponBullet->Get<WeapBullet>()->Projectile_GetFireRange();
}

std::string VehWeapon::ItemName() const {
    const Ref<KS_Item> item = Get<KS_Item>();
    return item ? item->GetItemName() : DispnayName;
}

void VehWeapon::HideWeaponMesh() {
    if (WeaponMeshRendederRoot) WeaponMeshRendederRoot->SetActive(false);
}

void VehWeapon::Free() {
    Destroy(Object());
}

void VehWeapon::FireSound() {
    if (_fireSoundType == FireSoundType::SINGLE) PlayAtCamera(_fireSound, kShotVolume);
}

void VehWeapon::UpdateSound() {
    // Acts when the wanted and actual states differ, so Play is not repeated on a running loop.
    if (!_audioSource || !_isGlobalPlayer || _fireSoundPlaying == _audioSource->IsPlaying()) return;
    _fireSoundPlaying ? _audioSource->Play() : _audioSource->Stop();
}

}  // namespace vantorra
