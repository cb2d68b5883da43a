#pragma once

#include "ai/spawn_points.h"

namespace vantorra {
class ItemShipCamouflage;
class Ship;
class VehShip;
class VehWeapon;

// Equips an enemy aircraft of survival or a mission, and weakens it to what a player can stand.
class AIShip : public Component {
public:
    Ref<Ship> ship;
    Ref<VehWeapon> cannon;
    Ref<VehWeapon> rockets;
    Ref<ItemShipCamouflage> camo;
    // 0 or less: the model's own.
    int maxHp = 0;
    float damagePercent = 0.05F;
    // A BOSS also never overheats its cannon.
    SpawnPointType DesiredSpawnPointType = SpawnPointType::AIR;

    static void Describe(Type<AIShip>& type);

private:
    void OnStart() override;

    Ref<VehShip> vehShip;
};

}  // namespace vantorra
