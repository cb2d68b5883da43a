#include "ai/bots/bot_equip.h"

#include "ai/spawn_points.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/network_player.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "profile/items/item_ship_camouflage.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr int kLivesOfOneSlot = 3;
constexpr int kLivesPerSlot = 2;

template <class T>
Ref<SceneObject> ObjectOf(const Ref<T>& item) {
    return item ? &item->Object() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(BotEquip);

void ShipPreset::Describe(Type<ShipPreset>& type) {
    DESCRIBE_FIELDS(ship, cannon, rockets, camo, LiveCount);
}

void BotEquip::Describe(Type<BotEquip>& type) {
    DESCRIBE_FIELDS(ShipList, BotSummaryPower, SlotCount, BotRang, PresetNumber);
    DESCRIBE_OPERATIONS(SpawnBot, RespawnBot);
}

void BotEquip::OnCreate() {
    vehShip = Get<VehShip>();
}

void BotEquip::OnStart() {
    // A late joiner has missed the bot's earlier lives, which the master has counted in the bot's table.
    const relay::PlayerRef player = NetPlayer();
    const int spawns = player ? player->Property(ToString(CustomProperties::RESPAWNED_HELICOPTERS)).IntOr(0) : 0;
    for (int spawn = 1; spawn < spawns && PresetNumber < ShipList.Count(); ++spawn) {
        SpendLife();
    }
    SpawnBot();
}

void BotEquip::SpawnBot() {
    log::Info("SpawnBot");
    const ShipPreset& preset = CurrentPreset();
    vehShip->Vehicle_SetPlayerItems(ObjectOf(preset.ship), ObjectOf(preset.cannon), ObjectOf(preset.rockets),
                                    ObjectOf(preset.camo), nullptr, nullptr);
    Get<FireableObjects>()->SetHealth(preset.ship->prop_hpMax);
    SpendLife();
    UiBattleHelicopterSelector::Instance->MarkHelicopterAsRespawned(NetPlayer(), nullptr);
}

// The master may call for a respawn when this client's copy has no life left.
ShipPreset& BotEquip::CurrentPreset() {
    return ShipList[std::min(PresetNumber, ShipList.Count() - 1)];
}

void BotEquip::SpendLife() {
    if (--CurrentPreset().LiveCount <= 0) ++PresetNumber;
}

relay::PlayerRef BotEquip::NetPlayer() const {
    return NetworkManager::Instance->GetNetPlayerByViewID(Get<relay::View>()->ViewId());
}

int BotEquip::GetTotalLiveCount() const {
    return SlotCount == 1 ? kLivesOfOneSlot : kLivesPerSlot * SlotCount;
}

bool BotEquip::BotCanRespawn() const {
    const int usable = math::Clamp(SlotCount, 0, ShipList.Count());
    return std::any_of(ShipList.begin(), ShipList.begin() + usable,
                       [](const ShipPreset& preset) { return preset.LiveCount > 0; });
}

void BotEquip::RespawnBot() {
    vehShip->Respawn();
    log::Info(fmt::format("<color=green>RespawnBot {}</color>", Object().Name()));
}

void BotEquip::SetBotToSpawnPoint() {
    log::Info("SetBotToSpawnPoint");
    const SpawnPointRecord point = SpawnPointSystem::Instance->GetRespawnPoint(
        SpawnPointType::AIR, GameMode::instance->Targets, vehShip->Pilot->Team);
    log::Info("spawn = " + point.transform->Name());
    Object().SetPosition(point.transform->Position());
    Object().SetRotation(point.transform->Rotation());
    // A copy may have picked another point than the master did, and must not drift across the map from it.
    if (const Ref<kSNetworkPlayer> stream = Get<kSNetworkPlayer>()) stream->resetRequired = true;
}

// Marks a vehicle as a bot of player-versus-player rooms. It takes no part in the state stream.
class PVPBotController : public Component, public relay::Spawnable {
public:
    void OnSpawned(const relay::CallInfo& info) override {
        log::Info(fmt::format("{} was instantiated by {}", Object().Name(), info.sender->Name()));
    }
};

REGISTER_COMPONENT(PVPBotController);

}  // namespace vantorra
