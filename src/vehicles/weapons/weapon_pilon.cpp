/*
 * Shows on each place of a pylon whether a projectile hangs there, and refills the places over
 * time. Fire empties a place, and OnFrame lets each place refill itself once its reload time is
 * over and the weapon has ammunition to show. Every change goes through SetIsLaunched, which has
 * the weapon recount all its pylons. Initialize must supply the weapon before OnStart, which gives
 * the places their reload time.
 */
#include "vehicles/weapons/weapon_pilon.h"

#include "platform/scene/type.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

using Slot = WeapoonPilonProjectile;

}  // namespace

void WeapoonPilonProjectile::Describe(Type<WeapoonPilonProjectile>& type) {
    DESCRIBE_FIELDS(Mesh);
}

void WeapoonPilonProjectile::Start(Ref<WeaponPilon> controller, float seconds) {
    PilonController = controller;
    reloadTimeMax = seconds;
}

void WeapoonPilonProjectile::SetIsLaunched(bool launched) {
    isLaunched = launched;
    if (launched) reloadTime = time::Now();
    // The recount precedes the mesh check, so the total stays right even for a place without a
    // mesh.
    if (PilonController && PilonController->Weapon) PilonController->Weapon->SetProjectilesOnPilons(0);
    if (!Mesh) return log::Error("No pilon mesh!");
    Mesh->SetActive(!launched);
}

void WeapoonPilonProjectile::Update(bool cantReload) {
    if (cantReload || !isLaunched || time::Now() - reloadTime <= reloadTimeMax) return;
    const VehWeapon& weapon = *PilonController->Weapon;
    // With 3 rounds left and 3 shown, a fourth place stays empty. SetIsLaunched recounts at once,
    // so the next place already compares with the new total.
    if (weapon.projectileOnPilons < weapon._ammo) SetIsLaunched(false);
}

REGISTER_COMPONENT(WeaponPilon);

void WeaponPilon::Describe(Type<WeaponPilon>& type) {
    DESCRIBE_FIELDS(WeapoonPilonProjectile);
    DESCRIBE_PROPERTIES(ProjectilesOnThisPilon);
}

void WeaponPilon::Initialize(Ref<VehWeapon> weapon) {
    // The first weapon wins; later calls change nothing.
    if (!std::exchange(IsInitialized, true)) Weapon = weapon;
}

void WeaponPilon::OnStart() {
    if (WeapoonPilonProjectile.empty()) log::Error("Some problem in pilons count");
    if (!Weapon) return;
    Weapon->SetProjectilesOnPilons(Weapon->projectileOnPilons + GetProjectilesCount());
    const float reloadTime = SlotReloadTime();
    for (Slot& slot : WeapoonPilonProjectile) {
        slot.Start(this, reloadTime);
    }
}

// A place is refilled by the time that the weapon has fired its way round all the others.
float WeaponPilon::SlotReloadTime() const {
    if (Weapon->_lauchCnt == 0) {
        log::Error("Some problem in math max: the launch count is 0");
        return Weapon->_reloadTimeMax;
    }
    // Two places on each of four pylons, fired two at a time, make 4 salvos; at 3 seconds each a
    // place refills after 12. The division rounds down.
    const int salvosPerRound = GetProjectilesCount() * Weapon->MainPilons.Count() / Weapon->_lauchCnt;
    return Weapon->_reloadTimeMax * static_cast<float>(salvosPerRound);
}

void WeaponPilon::OnFrame() {
    if (!Weapon) return;
    for (Slot& slot : WeapoonPilonProjectile) {
        // Without ammunition the flag is dropped, but nothing refills, as the shown count cannot
        // be below zero.
        slot.Update(Weapon->_ammo >= 1 && CantReloadFlag);
    }
}

int WeaponPilon::ProjectilesOnThisPilon() const {
    return static_cast<int>(std::count_if(WeapoonPilonProjectile.begin(), WeapoonPilonProjectile.end(),
                                          [](const Slot& slot) { return !slot.isLaunched; }));
}

Slot* WeaponPilon::Fire() {
    if (!Weapon) {
        log::Error("Isnt Initialize!");
        return nullptr;
    }
    for (Slot& slot : WeapoonPilonProjectile) {
        if (slot.isLaunched) continue;
        slot.SetIsLaunched(true);
        return &slot;
    }
    // With every place empty the first one still serves as a launch point, and its state is left
    // alone.
    return WeapoonPilonProjectile.empty() ? nullptr : &WeapoonPilonProjectile.front();
}

void WeaponPilon::Reload(int count) {
    for (Slot& slot : WeapoonPilonProjectile) {
        if (!slot.isLaunched) continue;
        slot.SetIsLaunched(false);
        if (--count < 1) break;
    }
    Weapon->SetProjectilesOnPilons(0);
}

void WeaponPilon::EmptyFull() {
    for (Slot& slot : WeapoonPilonProjectile) {
        // Places that were already empty are launched again too, so their reload time starts over.
        slot.SetIsLaunched(true);
    }
}

void WeaponPilon::DestroyPilon() {
    Destroy(Object());
}

}  // namespace vantorra
