/*
 * Fits out an aircraft once, at its start: the items go on first, then the hit points are set, and
 * last the weapons those items brought are tuned in place.
 */
#include "ai/ai_ship.h"

#include "ai/brains/aircraft_brain.h"
#include "platform/scene/type.h"
#include "profile/items/item_ship_camouflage.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr float kCoolingBonus = 1.25F;

void ScaleDamage(VehWeapon& weapon, float factor) {
    for (float& damage : weapon._bulletDamage) {
        damage *= factor;
    }
}

}  // namespace

REGISTER_COMPONENT(AIShip);

void AIShip::Describe(Type<AIShip>& type) {
    DESCRIBE_FIELDS(ship, cannon, rockets, camo, maxHp, damagePercent, DesiredSpawnPointType);
}

void AIShip::OnStart() {
    vehShip = Get<VehShip>();
    vehShip->Vehicle_SetPlayerItems(ship->Object(), cannon->Object(), rockets->Object(), camo->Object(), {}, {});
    // The brain may have bound colliders before the items were set, so it binds again to whatever
    // the vehicle carries now.
    if (const auto brain = Get<AircraftAritifitialInteligence>()) brain->BindColliders();
    Get<FireableObjects>()->SetHealth(maxHp >= 1 ? static_cast<float>(maxHp) : ship->prop_hpMax);

    VehWeapon& primary = *vehShip->GetPrimaryWeapons()[0];
    primary._overheatCulling *= kCoolingBonus;
    if (DesiredSpawnPointType == SpawnPointType::BOSS) primary._overheatUse = false;
    // Despite its name this is a plain factor: 0.05 turns a bullet damage of 200 into 10.
    ScaleDamage(primary, damagePercent);
    ScaleDamage(*vehShip->GetSecondaryWeapons()[0], damagePercent);
}

}  // namespace vantorra
