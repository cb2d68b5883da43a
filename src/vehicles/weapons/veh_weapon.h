#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "vehicles/targeting/vehicel_targetibles.h"

namespace vantorra {
class AudioSource;
class Sound;
class VehShip;
class WeaponPilon;

enum class WeaponClassification { PRIMARY, SECONDARY, SHIPSPECIALWEAPON, ABILITY };
DESCRIBE_ENUM(WeaponClassification, PRIMARY, SECONDARY, SHIPSPECIALWEAPON, ABILITY);

// A cannon, a launcher or the weapon that an ability brings. While its fire input is on it reloads and fires salvos;
// each launch of a salvo sends a burst of pooled projectiles from a fire point or a pylon, spends ammunition and heats
// the weapon.
class VehWeapon : public Component {
public:
    // A MULTIPLY weapon tells the other clients of each launch and its target; a SIMPLE one leaves that to their copy.
    enum class TargetibleModeType { SIMPLE, MULTIPLY };
    enum class TargetibleSimultaneouslyMode { ORDERED, ALL };
    enum class FireSoundType { SINGLE, LOOP };

    TargetibleModeType TargetibleMode = TargetibleModeType::SIMPLE;
    TargetibleSimultaneouslyMode TargetibleSimultaneously = TargetibleSimultaneouslyMode::ORDERED;
    std::string DispnayName;
    ui::Sprite Icon;
    WeaponClassification Classification = WeaponClassification::PRIMARY;
    int TargetCountMax = 1;
    float TargetingDelay = 1;
    Ref<SceneObject> WeaponMeshRendederRoot;
    Ref<VehShip> Vehicle;
    bool _isGlobalPlayer = false;
    bool _isActive = true;

    // What it fires, and from where.
    Ref<SceneObject> WeaponBullet;
    std::array<float, 2> _bulletDamage{20, 20};
    List<Ref<SceneObject>> FirePoints;
    List<Ref<SceneObject>> _overridedFirePosition;
    int _fireCurrentWeapon = 0;
    int lastPilonFireIndex = 0;
    float _fireRange = 0;
    float _firePower = 0;

    // Pylons.
    Ref<SceneObject> Pilon;
    // Below 1 there is no limit.
    int MaximumOnPilons = -1;
    List<Ref<WeaponPilon>> MainPilons;
    int projectileOnPilons = 0;

    // Input and targets.
    bool _openFire = false;
    bool _onlyFoTarget = false;
    TargetList VehicleTargets;
    TargetList TargetsInSingleLaunch;

    // A salvo is `_lauchCnt` launches of `_lauchBurstCnt` projectiles.
    int _lauchCnt = 1;
    int _lauchBurstCnt = 1;
    int _lauchCurrentCnt = 0;
    float _lauchDelayMax = 0;
    float _lauchDelay = 0;
    float _reloadTimeMax = 0.2F;
    float _reloadTime = 0;
    float _reloadPrecent = 0;
    bool _fireProcess = false;

    // Ammunition and heat.
    bool _ammoUse = false;
    int _ammoMax = 100;
    int _ammoSpendMultiply = 1;
    int _ammo = 0;
    bool _overheatUse = false;
    float _overheatPerShop = 0.03F;
    float _overheatCulling = 0.1F;
    float _overheat = 0;
    bool _overheaded = false;
    // The two figures above with the aircraft's upgrades.
    float overheatDeltaCurrent = 0;
    float overheatCullingCurrent = 0;

    // What a launch looks and sounds like.
    Ref<SceneObject> _WeaponFireEffect;
    Ref<SceneObject> _WeaponCaseEffect;
    float _shakeCamera = 0.3F;
    float _shake2Camera = 0;
    float _fovCamera = 0;
    // Without a vehicle: leaves out the muzzle effect.
    bool _optimized = true;
    FireSoundType _fireSoundType = FireSoundType::SINGLE;
    Asset<Sound> _fireSound;
    Asset<Sound> _emptySound;
    bool _fireSoundPlaying = false;
    // The empty sound has been played.
    bool _isSomeDisabled = false;
    Ref<AudioSource> _audioSource;
    // Called for every projectile.
    std::function<void()> OnWeaponFired;

    void Weapon_Fire(bool stat, const TargetRecord& target, const List<Ref<SceneObject>>& firePosition = {});
    void Weapon_Fire(bool stat, const TargetList& targets, const List<Ref<SceneObject>>& firePosition = {});
    void Weapon_Lauch(bool playSound);
    // Repeats one projectile that another client has launched.
    void Weapon_ForceLauch(const TargetRecord& targetForce);
    void Weapon_LauchStop();
    void Weapon_Reload();
    void Weapon_ReloadAmmo();
    void Weapon_AddAmmo(int count);
    void Weapon_SpendAmmo(int count);
    bool Weapon_AmmoSet() const { return _ammo > 0 || !_ammoUse; }

    void Weapon_Overheat();
    void Weapon_OverheatUpdate();
    void Weapon_OverheadFlush();
    // Only this device's pilot is stopped by heat.
    bool WeaponOverheatState() const { return _overheaded && _isGlobalPlayer; }
    bool GetWeaponOverheatState() const { return _overheaded; }
    float GetWeaponOverheat() const { return _overheat; }
    float GetOverheatDelta(int levelDelta) const;
    float GetOverheatCulling(int levelDelta) const;

    void Weapon_CalculateFirePower();
    float Weapon_GetRealTimeFirepower();
    void Weapon_CalculateFireRange();
    float Weapon_GetFirePower() const { return _firePower; }
    float Weapon_GetFireRange() const { return _fireRange; }
    int Weapon_GetAmmoCnt() const { return _ammo; }
    float GetReloadPrecent() const { return _reloadPrecent; }
    void Weapon_SetActivate(bool isActive) { _isActive = isActive; }
    bool Weapon_GetActivate() const { return _isActive; }
    TargetibleModeType GetTargetibleMode() const { return TargetibleMode; }
    int GetTargetMultiplyCount() const { return TargetCountMax; }
    float GetTargetingDelay() const { return TargetingDelay; }
    // The item's name, which travels with the damage. A weapon that is no item goes by its display name.
    std::string ItemName() const;

    void HideWeaponMesh();
    void Free();
    // A bought level is recorded, but a weapon's figures are those of its template.
    void UseUpgradeLevelGun(int level) { _upgradeLevel = level; }
    void UseUpgradeLevelMissiles(int level) { _upgradeLevel = level; }
    void FireSound();
    void UpdateSound();

    void ReloadPilons();
    void DestroyPilons();
    void ReloadPilonsAmmo();
    void OnAmmoCountChange();
    void ControlPilons(bool CantReloadFlag);
    int ProjectilesOnPilons() const { return projectileOnPilons; }
    // With pylons the number is ignored and they are counted.
    void SetProjectilesOnPilons(int count);

    static void Describe(Type<VehWeapon>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTakenFromPool() override;
    void OnDestroy() override;

    bool CannotFire() const { return !Weapon_AmmoSet() || WeaponOverheatState(); }
    bool TracksHeat() const;
    void AdvanceSalvo();
    void ChooseFireIndex();
    Ref<SceneObject> TakeLaunchPoint();
    Ref<SceneObject> TakeOwnFirePoint();
    TargetRecord TakeNextTarget();
    bool SendProjectile(SceneObject& launchPoint, const TargetRecord& target);
    void ShowLaunch(SceneObject& launchPoint);
    void ReportLaunch(const TargetRecord& target);

    int _upgradeLevel = 0;
};

DESCRIBE_ENUM(VehWeapon::TargetibleModeType, SIMPLE, MULTIPLY);
DESCRIBE_ENUM(VehWeapon::TargetibleSimultaneouslyMode, ORDERED, ALL);
DESCRIBE_ENUM(VehWeapon::FireSoundType, SINGLE, LOOP);

}  // namespace vantorra
