/*
 * Decides when a bot joins the room, what it is and what it is called. A frame timer or a one-time
 * routine leads to SpawnOneBot, which lets only the master go on to InitialBot; there the team,
 * the room's average power, a matching template, a rank, a slot count and a fresh actor id become
 * the instantiation data. The last id is also kept as a room property, so numbering goes on when
 * the master changes. Names are not sent: they are worked out from the room name and the actor id.
 */
#include "ai/bots/bot_manager.h"

#include <numeric>
#include <vector>

#include "ai/bots/bot_equip.h"
#include "ai/brains/aircraft_brain.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/player.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kDeathmatchSpawnSeconds = 15;
constexpr float kFillSpawnSeconds = 1.5F;
constexpr int kWorstPowerMatch = 9999;
constexpr int kLowestRank = 1;
constexpr int kHighestRank = 18;
constexpr int kFewestSlots = 2;
constexpr float kRanksPerSlot = 6;
constexpr float kTestStartDistance = 300;
// Far beyond any real room, and far from overflowing, whatever a peer has written.
constexpr int kHighestActorId = 1'000'000'000;

std::string CurrentActorKey() {
    return ToString(CustomProperties::BOT_CURRENT_ACTOR_ID);
}

// The cap leaves room for the increment in GetNewBotActorID, which would otherwise overflow on a
// huge stored value.
int LastActorIdOfRoom(int fallback) {
    return std::min(Relay().RoomProperties().Get(CurrentActorKey()).IntOr(fallback), kHighestActorId);
}

int TeamOfNewBot() {
    switch (GameMode::GetCurrentMode()) {
        case GameMode::KS_TEAMDEATHMATCH: return GameMode::GetWeakestTeam();
        case GameMode::KS_DEATHMATCH: return Random().Range(0, Player::kDeathmatchTeams);
        default: return 0;
    }
}

}  // namespace

REGISTER_COMPONENT(BotManager);

void BotManager::Describe(Type<BotManager>& type) {
    DESCRIBE_FIELDS(BotPrefList, CurCheckPointNumber, TestCheckPointList);
    DESCRIBE_OPERATIONS(StartSpawnBotProcess, SpawnOneBot, TransformBotToStartPoint);
    DESCRIBE_PROPERTIES(BotTimer, BotActorID);
}

void BotManager::OnCreate() {
    if (!Instance) Instance = this;
}

// A client that joins later takes up the room's count here. With no such property yet, the default
// start value stays.
void BotManager::OnStart() {
    if (!Relay().RoomProperties().Contains(CurrentActorKey())) return;
    BotActorID = LastActorIdOfRoom(BotActorID);
    log::Info(fmt::format("<color=red>BotActorID = {}</color>", BotActorID));
}

void BotManager::OnFrame() {
    // Offline, a client that has left its room still counts as the master.
    const relay::RoomRef room = Relay().CurrentRoom();
    if (!room || !Relay().IsMaster() || GameMode::GetCurrentMode() != GameMode::KS_DEATHMATCH) return;
    // With 8 seats, a count of 6 or less runs the timer, 7 only resets it, and 8 makes one bot
    // leave in each frame until the count drops.
    if (room->PlayerCount() < room->MaxPlayers() - 1) {
        BotTimer += time::Delta();
        // Returning here skips the reset at the end, so the time adds up over frames. After a
        // spawn the reset makes the next bot wait the full 15 seconds.
        if (BotTimer <= kDeathmatchSpawnSeconds) return;
        SpawnOneBot();
    } else if (room->PlayerCount() >= room->MaxPlayers()) {
        // The server does not count bots, so several humans may have come in at once.
        if (const Ref<Player> bot = GetFirstBot()) bot->BotLeave();
    }
    BotTimer = 0;
}

void BotManager::StartSpawnBotProcess() {
    // The exchange sets the flag and tests its old value in one step, so a second fill can never
    // run beside the first.
    if (std::exchange(SpawnOneTimes, true)) return;
    log::Info("StartSpawnBotProcess");
    const relay::RoomRef room = Relay().CurrentRoom();
    if (room->PlayerCount() < room->MaxPlayers()) StartRoutine(FillRoom());
}

Routine BotManager::FillRoom() {
    const relay::RoomRef room = Relay().CurrentRoom();
    // The count at the start fixes the number of rounds: 5 players of 8 give three, one every 1.5
    // seconds, and the room is hidden from the listing afterwards. SpawnOneBot checks for the
    // master in every round, so a client places bots only while it holds that role.
    for (int count = room->PlayerCount(); count < room->MaxPlayers(); ++count) {
        co_await Seconds(kFillSpawnSeconds);
        SpawnOneBot();
    }
    room->SetVisible(false);
}

void BotManager::SpawnOneBot() {
    if (Relay().IsMaster() && Relay().InRoom() && Get<relay::View>()) InitialBot();
}

void BotManager::InitialBot() {
    log::Info("<color=red>InitialBot</color>");
    const int team = TeamOfNewBot();
    log::Info(fmt::format("<color=green>team = {}</color>", team));
    const int power = GetPower();
    log::Info(fmt::format("<color=red> AvrgPower = {}</color>", power));

    const Ref<SceneObject> original = GetBotByPower(power);
    // The sum is made in 64 bits because a power near the limit of int would overflow before the
    // clamp. A power of 40 ends as rank 18.
    const auto rank = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{power} + Random().Range(-1, 2), kLowestRank, kHighestRank));
    // The cast drops the fraction: at rank 12 the draw lies between 0 and 2, so 1.7 gives 2 + 1 =
    // 3 slots.
    const int slots = kFewestSlots + static_cast<int>(Random().Range(0.0F, static_cast<float>(rank) / kRanksPerSlot));
    // The reader of this data tells the four values apart by position only, so their order must
    // match on both sides.
    relay::Instantiate(original, math::kZero, math::kIdentity, {team, rank, slots, GetNewBotActorID()},
                       relay::Tenure::Room);
}

int BotManager::GetNewBotActorID() {
    // An earlier master may have handed out ids since this spawner started.
    BotActorID = std::max({BotActorID, LastActorIdOfRoom(0), protocol::kLastActorId}) + 1;
    // Publishing the id lets the next master continue above it. This client's own count stays in
    // the maximum as well, so its ids keep rising even if the room's value lags behind.
    if (Relay().IsMaster()) Relay().CurrentRoom()->SetProperty(CurrentActorKey(), BotActorID);
    return BotActorID;
}

// Bots count as players; one who has not published a power yet counts 0.
int BotManager::GetPower() const {
    // The sum is 64 bits wide so that many large powers cannot overflow it; the average always
    // fits an int again. Powers of 10 and 13 plus one unpublished give 23 / 3 = 7.
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const relay::PlayerRef& player : Relay().Players()) {
        const Value& power = player->Property(ToString(CustomProperties::TOTAL_SHIPS_POWER));
        if (power.Is(Value::Kind::Int)) sum += power.AsInt();
        ++count;
    }
    return count == 0 ? 0 : static_cast<int>(sum / count);
}

// For a needed power of 10, templates of 5, 9 and 12 differ by 5, 1 and 2, so 9 wins. On a tie the
// earlier template stays. If none is closer than 9999, the first one is returned, so the list must
// not be empty.
Ref<SceneObject> BotManager::GetBotByPower(int needPower) const {
    Ref<SceneObject> best = BotPrefList.front();
    std::int64_t bestDifference = kWorstPowerMatch;
    for (const Ref<SceneObject>& candidate : BotPrefList) {
        const std::int64_t difference = std::abs(std::int64_t{candidate->Get<BotEquip>()->BotSummaryPower} - needPower);
        if (difference >= bestDifference) continue;
        best = candidate;
        bestDifference = difference;
    }
    return best;
}

Ref<Player> BotManager::GetFirstBot() const {
    for (const Ref<Player>& player : NetworkManager::Instance->Players) {
        if (player && player->isBot) return player;
    }
    return nullptr;
}

// The table is read at the first call and kept for the life of the process.
const List<std::string>& BotManager::BotNames() {
    static const List<std::string> names = [] {
        List<std::string> read;
        for (const content::Node& name : content::Table("bot_names").Items()) {
            read.Add(name.Text());
        }
        return read;
    }();
    return names;
}

std::string BotManager::GetBotName(int actorId) {
    return PickName(BotNames(), Relay().CurrentRoom()->Name(), actorId);
}

std::string BotManager::PickName(const List<std::string>& names, std::string_view roomName, int actorId) {
    constexpr int kHashDigits = 8;
    // Eight hex digits give a 32-bit number. MD5 yields the same one on every client, which
    // std::hash does not promise across builds.
    const auto roomHash = std::stoul(strings::Md5Hex(roomName).substr(0, kHashDigits), nullptr, 16);
    if (names.empty()) {
        RandomSource source(static_cast<std::uint32_t>(roomHash + actorId));
        return fmt::format("Player{}", source.Range(1000, 9999));
    }
    // Each room shuffles the names once and its actor ids walk that order, so that two bots of one room, whose ids
    // are close together, never share a name. The last name of the table is never used.
    std::vector<int> order(std::max(names.Count() - 1, 1));
    std::iota(order.begin(), order.end(), 0);
    RandomSource source(static_cast<std::uint32_t>(roomHash));
    for (int last = static_cast<int>(order.size()) - 1; last > 0; --last) {
        // A Fisher-Yates shuffle: each place swaps with itself or an earlier one. As the seed
        // comes from the room name alone, every client builds the same order.
        std::swap(order[last], order[source.Range(0, last + 1)]);
    }
    const int size = static_cast<int>(order.size());
    // The second remainder keeps negative ids in range: with 10 places, id 1503 takes place 3, and
    // -3 becomes -3 + 10 = 7.
    return names[order[((actorId % size) + size) % size]];
}

void BotManager::TransformBotToStartPoint() {
    const Ref<Player> bot = GetFirstBot();
    const Ref<SceneObject> startPoint = FindObject("StartPoint");
    const SceneObject& origin = startPoint ? *startPoint : NetworkManager::Instance->LocalPlayer()->Vehicle->Object();
    bot->Object().SetPosition(origin.Position() + origin.Forward() * kTestStartDistance);
    // Without a start point the bot is only placed ahead of the local player and keeps its normal
    // orders.
    if (!startPoint) return;
    TrackedBot = bot->Get<AircraftAritifitialInteligence>();
    TrackedBot->TestTrackFlag = true;
}

}  // namespace vantorra
