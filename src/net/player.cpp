/*
 * Sets up the participant behind a vehicle and gives bots a place in the room's player list. On
 * creation a human takes the actor id of the view's owner, while a bot waits for kSNetworkPlayer
 * to fill in its id and team and then call setBotCustomPropreties. That call injects a join under
 * the bot's id and seeds the properties of the injected player. BotLeave takes the bot out again
 * by a remote call to everyone.
 */
#include "net/player.h"

#include "ai/bots/bot_equip.h"
#include "ai/bots/bot_manager.h"
#include "ai/spawn_points.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/sky/dynamic_shadows.h"
#include "core/options/settings.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "platform/base/application.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr int kLocalEnemyTeam = 1;

}  // namespace

REGISTER_COMPONENT(Player);

void Player::Describe(Type<Player>& type) {
    type.Order(kOrder);
    DESCRIBE_FIELDS(_enableControl, Team, isBot, Vehicle, IsGlobalPlayer, IsNetPlayer, BotName, ActorID);
    DESCRIBE_OPERATIONS(Reset, OnDeath, Activate, BotLeave);
    DESCRIBE_REMOTE_CALLS(RPC_BotLeave);
    DESCRIBE_PROPERTIES(PlayerName);
}

void Player::OnCreate() {
    if (NetworkManager::Instance) NetworkManager::Instance->addNewPlayerToList(this);
    if (Vehicle) Vehicle->Pilot = this;
    netView = Get<relay::View>();

    if (isBot) {
        // Its actor id and team come with the instantiation data.
        botEquip = Get<BotEquip>();
        // CurrentNetPlayer stays empty until setBotCustomPropreties has injected the bot into the
        // room.
        return;
    }
    if (Vehicle && Vehicle->IsAIPlayer()) {
        Team = kLocalEnemyTeam;
        log::Info(fmt::format("Team = {}", Team));
    } else if (netView) {
        ActorID = netView->OwnerId();
    }
    CurrentNetPlayer = Relay().FindPlayer(ActorID);
}

void Player::OnStart() {
    if (isBot) botEquip->SetBotToSpawnPoint();
    // kSNetworkPlayer sets this flag while the vehicle is created, so it is settled by now. The
    // rest binds this device's input, camera shadows and options, which belong to one pilot.
    if (!IsGlobalPlayer) return;

    _inputHandler = Find<InputHandler>();
    _inputHandler->SetupVehicle(Vehicle);
    MobileControls = application::IsMobile();
    if (GameMode::instance) GameMode::instance->GlobalPlayer = this;
    invertControls = Settings::Instance().InvertControls();
    if (const auto shadows = Find<DynamicShadowsCreator>()) shadows->shadowCamTarget = Object();
}

std::string Player::PlayerName() const {
    if (isBot || (Vehicle && Vehicle->IsAIPlayer())) return BotName;
    // Other components ask before this one has been created, and after its pilot has left.
    const Ref<relay::View> view = Get<relay::View>();
    const relay::PlayerRef owner = CurrentNetPlayer ? CurrentNetPlayer : (view ? view->Owner() : nullptr);
    return owner ? owner->Name() : std::string();
}

int Player::TeamInitial() {
    const int mode = GameMode::GetCurrentMode();
    // Teams decide who is an enemy, so each player needs a different one. Among ten players there
    // are 45 pairs, and the chance that two share a team is about 45 in 65000. Modes not named
    // here leave Team as it was.
    if (mode == GameMode::KS_DEATHMATCH) Team = Random().Range(0, kDeathmatchTeams);
    if (mode == GameMode::KS_TEAMDEATHMATCH) Team = 0;
    log::Info(fmt::format("TeamInitial Team = {}", Team));
    return Team;
}

void Player::Reset() {
    InputVelocityX = 0;
    InputVelocityY = 0;
}

void Player::OnDeath() {
    if (!Vehicle) return;
    // Both triggers are released, or the dead pilot's vehicle would go on firing.
    Vehicle->_controlFirePrimary = false;
    Vehicle->SetControlFireSecodary(false);
}

void Player::CreateBot() {
    // The name must be set before the join is injected, because PlayerName answers with BotName
    // for a bot.
    BotName = BotManager::GetBotName(ActorID);
    Relay().InjectJoin(ActorID, PlayerName());
    Object().SetName(PlayerName());
    log::Info(fmt::format("Create Bot with Params: ActorID = {}, Team = {}", ActorID, Team));
}

void Player::setBotCustomPropreties() {
    CreateBot();
    // Finds the player that CreateBot has just injected, so the two calls cannot change places.
    CurrentNetPlayer = Relay().FindPlayer(ActorID);
    CurrentNetPlayer->SeedProperties(CreateBotParams());
}

ValueTable Player::CreateBotParams() const {
    using enum CustomProperties;
    log::Info(fmt::format("<color=green>Team = {}</color>", Team));
    ValueTable table;
    for (const CustomProperties key : {POINTS_SCORE, FRAG_SCORE, DEATH_SCORE, DOUBLE_DAMAGE, DEFENCE,
                                       ALL_HELICOPTERS_DEAD, RESPAWNED_HELICOPTERS, METALEVEL}) {
        table[ToString(key)] = 0;
    }
    table[ToString(TOTAL_HELICOPTERS)] = botEquip->GetTotalLiveCount();
    table[ToString(TOTAL_SHIPS_POWER)] = botEquip->BotSummaryPower;
    table[ToString(PLAYER_RANK)] = botEquip->BotRang;
    // A bot has no link of its own, so it shows the ping of the device that builds this table.
    table[player_keys::kPing] = Relay().Ping();
    table[ToString(TEAM)] = Team;
    return table;
}

void Player::BotLeave() {
    // The call travels through this object's view, so it must go out before the object is
    // destroyed.
    netView->Call(&Player::RPC_BotLeave, relay::To::All, ActorID);
    relay::Destroy(Object());
}

void Player::RPC_BotLeave(int actorId, const relay::CallInfo& info) {
    // Just the master may dismiss a bot, and ids up to kLastActorId belong to humans, whom this
    // call must not strike from the room.
    if (!info.IsFromMaster() || actorId <= protocol::kLastActorId) return;
    log::Info("BotLeave");
    Relay().InjectLeave(actorId);
}

}  // namespace vantorra
