/*
 * Hangs a weapon's pylons on its ship's mount points and keeps what they show in step with the
 * weapon's ammunition. ReloadPilons rebuilds the list; the other methods walk it through ForEach.
 * The state they share with the pylons is projectileOnPilons, which is recounted from the places
 * themselves.
 */
#include "platform/scene/scene.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"
#include "vehicles/weapons/weapon_pilon.h"

namespace vantorra {
namespace {

// Pylons go with the model that they hang on, so a weapon's list may hold gaps.
template <class Action>
void ForEach(const List<Ref<WeaponPilon>>& pylons, Action action) {
    for (const Ref<WeaponPilon>& pylon : pylons) {
        if (pylon) action(*pylon);
    }
}

}  // namespace

void VehWeapon::ReloadPilons() {
    if (!Pilon || !Vehicle) return;
    if (!Vehicle->_ship) return log::Error("Ship is null for pilons");
    if (Vehicle->Vehicle_Death) return;

    // DestroyPilons leaves its entries in the list, so both lists are cleared before new pylons go
    // in.
    DestroyPilons();
    MainPilons.clear();
    FirePoints.clear();
    const List<ShipPilos>& points = Vehicle->_ship->PilonsPoints;
    // A limit below 1 means no limit: with four points, 0 fills all four and 2 fills the first
    // two. A point without a mesh still uses up its turn.
    const int count = MaximumOnPilons < 1 ? points.Count() : std::min(MaximumOnPilons, points.Count());
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> point = points[index].Pilon;
        if (!point) {
            log::Error("Pilon mesh is null");
            continue;
        }
        const Ref<SceneObject> pylon = Instantiate(Pilon, point->Position(), point->Rotation(), point);
        MainPilons.Add(pylon->Get<WeaponPilon>());
        MainPilons.back()->Initialize(this);
        FirePoints.Add(pylon);
    }
    if (Vehicle->IsObserver() || !Vehicle->_enableControl) Vehicle->RenderStatus(false);
}

void VehWeapon::DestroyPilons() {
    ForEach(MainPilons, std::mem_fn(&WeaponPilon::DestroyPilon));
}

void VehWeapon::ReloadPilonsAmmo() {
    ForEach(MainPilons, std::mem_fn(&WeaponPilon::EmptyFull));
    int loaded = 0;
    ForEach(MainPilons, [&](WeaponPilon& pylon) {
        const int share = math::Clamp(_ammo - loaded, 0, pylon.GetProjectilesCount());
        // Reload fills a place even for 0, so an empty share must not reach it. Five rounds over
        // three pylons of two places give 2, 2 and 1.
        if (share > 0) pylon.Reload(share);
        loaded += share;
    });
    SetProjectilesOnPilons(loaded);
}

void VehWeapon::OnAmmoCountChange() {
    if (_ammo < 1) ForEach(MainPilons, std::mem_fn(&WeaponPilon::EmptyFull));
}

void VehWeapon::ControlPilons(bool CantReloadFlag) {
    ForEach(MainPilons, [=](WeaponPilon& pylon) { pylon.CantReloadFlag = CantReloadFlag; });
}

void VehWeapon::SetProjectilesOnPilons(int count) {
    // The argument counts only for a weapon without pylons; otherwise the sum replaces it.
    projectileOnPilons = MainPilons.empty() ? count : 0;
    ForEach(MainPilons, [this](const WeaponPilon& pylon) { projectileOnPilons += pylon.ProjectilesOnThisPilon(); });
}

}  // namespace vantorra
