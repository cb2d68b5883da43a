/*
 * Keeps a pilot's kills, deaths and points in the vehicle's counters and in the player properties
 * that the room sees. Hashtable_Init sets those properties up, from zero or from what was saved
 * before a reconnect, and publishes the room's average level. Hashtable_AddValue then adds each
 * event, choosing who may publish it, and passes a kill ratio on to the profile through
 * SetLocalPlayerMetaLevel, which weighs it by that average.
 */
#include "battle_ui/panels/helicopter_selector.h"
#include "core/helpers/extension_methods.h"
#include "core/round_type.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/player.h"
#include "net/reconecter.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using enum CustomProperties;

// Kills and deaths that a battle needs before it says anything about the pilot.
constexpr int kEventsForRatio = 4;
// Stands in for the division while there are no deaths.
constexpr float kRatioWithoutDeaths = 2;
// A room this many levels below the pilot makes a winning ratio worth nothing.
constexpr float kLevelSpan = 5;

int IntOf(const ValueTable& table, CustomProperties key) {
    return table.Get(ToString(key)).IntOr(0);
}

ValueTable ScoreTable(int frags, int deaths, int points) {
    return {{ToString(DEATH_SCORE), deaths}, {ToString(POINTS_SCORE), points}, {ToString(FRAG_SCORE), frags}};
}

// The saved table is used except for two entries: the team is taken anew from TeamInitial, and an
// observer flag is turned off. The counters are set from it too, so that later events add to the
// old score.
void RestoreAfterRejoin(VehShip& vehicle) {
    ValueTable saved = *Reconecter::playerProperties;
    saved[ToString(TEAM)] = vehicle.Pilot->TeamInitial();
    if (saved.Contains(player_keys::kObserver)) saved[player_keys::kObserver] = false;
    vehicle.Frags = IntOf(saved, FRAG_SCORE);
    vehicle.Deaths = IntOf(saved, DEATH_SCORE);
    vehicle.Points = IntOf(saved, POINTS_SCORE);
    Relay().LocalPlayer()->SetProperties(saved);

    if (const Ref<UiBattleHelicopterSelector> chooser = UiBattleHelicopterSelector::Instance) {
        chooser->LoadListOfAlreadyRespawnedHelicoptersFrom(Reconecter::alreadyRespawnedHelicopters);
    }
    vehicle.shipToRestore = Reconecter::lastUsedShip;
    // The saved ship and helicopter list have been read by now. With the flag off, the next
    // Hashtable_Init takes the ordinary path.
    Reconecter::DropSavedData();
    Reconecter::isReconnected = false;
}

// Objects that are missing give neutral entries: 0 for counts and levels, false for the moderator
// flag, but true for kVip.
ValueTable SpawnTable(const VehShip& vehicle) {
    const Ref<UiBattleHelicopterSelector> chooser = UiBattleHelicopterSelector::Instance;
    const Ref<PlayerInventory> inventory = PlayerInventory::Instance;
    const Ref<KS_PlayerInfo> profile = KS_PlayerInfo::instance;
    const Ref<CurrencyBehaviour> purse = vehicle._currencyBehaviour;

    ValueTable table = ScoreTable(0, 0, 0);
    table.Merge({
        {ToString(DOUBLE_DAMAGE), 0},
        {ToString(DEFENCE), 0},
        {ToString(ALL_HELICOPTERS_DEAD), 0},
        {ToString(RESPAWNED_HELICOPTERS), chooser ? chooser->GetHowManyTimesRespawned() : 0},
        {ToString(TOTAL_HELICOPTERS), chooser ? chooser->GetHowManyTimesCanRespawn() : 0},
        {ToString(TOTAL_SHIPS_POWER), inventory ? inventory->GetPlayerSummaryHeliLevel() : 0},
        {ToString(PLAYER_RANK),
         profile && purse ? profile->RecalculateLevel(purse->Amount(CurrencyType::EXPIRIENCE)) : 0},
        {ToString(METALEVEL), profile ? math::RoundToInt(profile->Metalevel()) : 0},
        {player_keys::kPing, Relay().Ping()},
        {player_keys::kModerator, profile && profile->GetModeratorStatus()},
        {player_keys::kVip, !profile || profile->GetVIPStatus()},
        {ToString(TEAM), vehicle.Pilot->TeamInitial()},
    });
    return table;
}

void PublishRoomLevel(int ownLevel) {
    const std::vector<relay::PlayerRef> players = Relay().Players();
    std::int64_t sum = 0;
    for (const relay::PlayerRef& player : players) {
        sum += player->Property(ToString(METALEVEL)).IntOr(IntOf(player->Properties(), PLAYER_RANK));
    }
    // Whole-number division: levels 7, 8 and 8 give 7. It needs at least one player, which is why
    // the caller first checks that there is a room.
    const auto average = static_cast<int>(sum / std::ssize(players));
    const Ref<KS_PlayerInfo> profile = KS_PlayerInfo::instance;
    Relay().CurrentRoom()->SetProperties(
        {{ToString(METALEVEL), average}, {ToString(TIER), profile ? profile->GetTierFromLevel(average) : 0}});
    log::Warning(fmt::format("Updating ML. my: {}; avg: {}", ownLevel, average));
}

// A copy's own counters miss what happened before it was made, so a human's score grows from what is published.
void AddToPublishedScore(relay::NetPlayer& player, int frags, int deaths, int points) {
    const auto raised = [&](CustomProperties key, double step) {
        return math::TruncateToInt(IntOf(player.Properties(), key) + step);
    };
    player.SetProperties(
        ScoreTable(raised(FRAG_SCORE, frags), raised(DEATH_SCORE, deaths), raised(POINTS_SCORE, points)));
}

}  // namespace

void VehShip::Hashtable_Init() {
    // Another human's vehicle takes just the team from what its owner published, and that only in
    // team deathmatch; a bot's takes nothing. The table below is for the local pilot.
    if (!_isGlobalPlayer) {
        const relay::PlayerRef owner = _view && !Pilot->isBot ? _view->Owner() : nullptr;
        if (owner && IsCurrentMode(RoundType::KS_TEAMDEATHMATCH)) Pilot->Team = IntOf(owner->Properties(), TEAM);
        return;
    }
    if (Reconecter::playerProperties && Reconecter::isReconnected) return RestoreAfterRejoin(*this);

    const relay::PlayerRef player = Relay().LocalPlayer();
    if (player->Property(player_keys::kObserver).BoolOr(false)) player->SetProperty(player_keys::kObserver, false);
    // Clearing first keeps entries of an earlier battle from staying beside the new ones.
    player->ClearProperties();
    networkHash = SpawnTable(*this);
    player->SetProperties(networkHash);
    if (Relay().InRoom()) PublishRoomLevel(IntOf(networkHash, METALEVEL));
}

void VehShip::Hashtable_AddValue(int viewID, int frags, int deaths, int points) {
    Frags += frags;
    Deaths += deaths;
    Points += points;
    const relay::PlayerRef player = NetworkManager::Instance->GetNetPlayerByViewID(viewID);
    if (player && player->IsLocal() && KS_PlayerInfo::instance) KS_PlayerInfo::instance->ChangeRating(frags > deaths);
    // The sums are already made here: a fifth kill is logged as 5+1.
    log::Info(fmt::format("Hashtable_AddValue: currentPlayer = {} Frags + frags = {}+{}, Deaths + deaths = {}+{}",
                          viewID, Frags, frags, Deaths, deaths));
    SetLocalPlayerMetaLevel();

    // With no network player for the view, only the local pilot's vehicle publishes, and it
    // publishes its own totals.
    if (!player) {
        if (_isGlobalPlayer) Relay().LocalPlayer()->SetProperties(ScoreTable(Frags, Deaths, Points));
        return;
    }
    const Ref<Player> participant = NetworkManager::Instance->GetPlayerFromView(viewID);
    if (!participant) return;
    // A bot's entry is overwritten with totals, while a human's grows from the published value.
    // The master alone adds to that one, since three clients doing so would count one kill three
    // times.
    if (participant->isBot) {
        player->SetProperties(ScoreTable(Frags, Deaths, Points));
    } else if (Relay().IsMaster()) {
        AddToPublishedScore(*player, frags, deaths, points);
    }
}

void VehShip::SetLocalPlayerMetaLevel() {
    const Ref<KS_PlayerInfo> profile = KS_PlayerInfo::instance;
    if (!_isGlobalPlayer || !Relay().InRoom() || !profile || Frags + Deaths < kEventsForRatio) return;

    const float own = profile->Metalevel();
    // A room without the property counts as the pilot's own level, so the ratio is left
    // unweighted.
    const auto room =
        static_cast<float>(Relay().CurrentRoom()->Property(ToString(METALEVEL)).IntOr(math::TruncateToInt(own)));
    float ratio = Deaths >= 1 ? static_cast<float>(Frags) / static_cast<float>(Deaths) : kRatioWithoutDeaths;
    if (room >= 1 && own >= 1 && std::abs(own - room) > 1) {
        // Shifts the ratio by the level gap, with 1 as the fixed point. For own 8 and room 5, a
        // ratio of 2 becomes (5 + 5 - 8) * 1 / 5 + 1 = 1.4, and 0.5 becomes 1 - (8 + 5 - 5) * 0.5
        // / 5 = 0.2. For own 5 and room 8 the same ratios become 2.6 and 0.8.
        ratio = ratio > 1 ? (room + kLevelSpan - own) * (ratio - 1) / kLevelSpan + 1
                          : 1 - (own + kLevelSpan - room) * (1 - ratio) / kLevelSpan;
    }
    profile->SetMetalevelGetLastKD(ratio);
}

}  // namespace vantorra
