#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class VehWeapon;
class WeaponPilon;

// One place on a pylon, and the projectile that is seen hanging there while it is loaded.
struct WeapoonPilonProjectile {
    Ref<WeaponPilon> PilonController;
    Ref<SceneObject> Mesh;
    float reloadTimeMax = 0;
    // The time of the last launch.
    float reloadTime = 0;
    bool isLaunched = false;

    void Start(Ref<WeaponPilon> controller, float seconds);
    bool IsLaunched() const { return isLaunched; }
    void SetIsLaunched(bool launched);
    void Update(bool cantReload);

    static void Describe(Type<WeapoonPilonProjectile>& type);
};

// A rack under a wing. It shows which of a weapon's projectiles are loaded and reloads them one by one, but it never
// prevents a launch.
class WeaponPilon : public Component {
public:
    List<vantorra::WeapoonPilonProjectile> WeapoonPilonProjectile;
    Ref<VehWeapon> Weapon;
    bool IsInitialized = false;
    bool CantReloadFlag = false;

    void Initialize(Ref<VehWeapon> weapon);
    int ProjectilesOnThisPilon() const;
    int GetProjectilesCount() const { return WeapoonPilonProjectile.Count(); }
    // Empties the first loaded place and answers with it.
    vantorra::WeapoonPilonProjectile* Fire();
    // Loads at least one place.
    void Reload(int count);
    void EmptyFull();
    void DestroyPilon();

    static void Describe(Type<WeaponPilon>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    float SlotReloadTime() const;
};

}  // namespace vantorra
