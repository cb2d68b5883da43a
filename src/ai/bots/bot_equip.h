#pragma once

#include "platform/relay/shared.h"
#include "platform/scene/component.h"

namespace vantorra {
class ItemShipCamouflage;
class Ship;
class VehShip;
class VehWeapon;

struct ShipPreset {
    Ref<Ship> ship;
    Ref<VehWeapon> cannon;
    Ref<VehWeapon> rockets;
    Ref<ItemShipCamouflage> camo;
    // One is spent at each spawn.
    int LiveCount = 0;

    static void Describe(Type<ShipPreset>& type);
};

// What a bot flies, life after life. Every client holds its own copy and spends lives on it by the same calls.
class BotEquip : public Component {
public:
    Ref<VehShip> vehShip;
    List<ShipPreset> ShipList;
    // What the spawner matches against the room's power.
    int BotSummaryPower = 0;
    // How many presets the bot may use. It and the rank come with the instantiation data.
    int SlotCount = 0;
    int BotRang = 0;
    int PresetNumber = 0;

    // Equips the present preset and spends one of its lives.
    void SpawnBot();
    // The figure that the score table shows; the presets' own lives are what limits the respawns.
    int GetTotalLiveCount() const;
    bool BotCanRespawn() const;
    void RespawnBot();
    void SetBotToSpawnPoint();

    static void Describe(Type<BotEquip>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    ShipPreset& CurrentPreset();
    void SpendLife();
    relay::PlayerRef NetPlayer() const;
};

}  // namespace vantorra
