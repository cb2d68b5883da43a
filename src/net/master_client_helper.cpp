/*
 * Adds up frame time and, about once a second while the client is in a room, checks the time
 * limit, elimination and warm-up in that order. The countdowns are room properties, read with
 * RoomNumber and written back one step on, while the flags that stop an ending or a warm-up start
 * from repeating are fields of this object. Results and announcements go to all clients as VehShip
 * calls through the owner's view.
 */
#include "net/master_client_helper.h"

#include "ai/bots/bot_manager.h"
#include "core/helpers/extension_methods.h"
#include "core/mission_status.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using enum CustomProperties;

constexpr float kCheckSeconds = 1;
// Room lifetimes after which bots are brought in, and after which the warm-up starts whoever is there.
constexpr int kSecondsBeforeBots = 20;
constexpr int kSecondsBeforeWarmup = 25;
constexpr int kPlayersWorthAnnouncing = 4;
constexpr int kFinalCountdownSeconds = 10;
constexpr int kSecondsPerMinute = 60;

constexpr int kAlpha = 0;
constexpr int kBravo = 1;

bool IsTeamDeathmatch() {
    return GameMode::GetCurrentMode() == GameMode::KS_TEAMDEATHMATCH;
}

// A property that is missing or holds no number reads as 0.
int RoomNumber(CustomProperties key) {
    return Relay().RoomProperties().Get(ToString(key)).IntOr(0);
}

// An empty team is beaten too.
bool IsBeaten(int team) {
    // One player of the team whose flag is 0 or not yet set is enough to keep it in the fight.
    const std::vector<relay::PlayerRef> players = Relay().Players();
    return std::none_of(players.begin(), players.end(), [team](const relay::PlayerRef& player) {
        return player->Property(ToString(TEAM)) == team &&
               player->Property(ToString(ALL_HELICOPTERS_DEAD)).IntOr(0) == 0;
    });
}

TDMMissionEndStatus ResultByScore() {
    const int alpha = RoomNumber(TEAM_ALPHA);
    const int bravo = RoomNumber(TEAM_BRAVO);
    if (alpha == bravo) return TDMMissionEndStatus::DRAW;
    return alpha > bravo ? TDMMissionEndStatus::ALPHA_WIN : TDMMissionEndStatus::BRAVO_WIN;
}

}  // namespace

// Must run before the first Update, since the checks use both references without testing them.
void MasterClientHelper::Init(Ref<VehShip> ship) {
    owner = ship;
    netView = ship->Get<relay::View>();
}

void MasterClientHelper::Update() {
    CheckTimer += time::Delta();
    if (CheckTimer < kCheckSeconds) return;
    // The excess is dropped, not carried over: a frame of 3 seconds runs the rules once, not three
    // times.
    CheckTimer = 0;
    if (!Relay().InRoom()) return;
    CheckTimeLimit();
    CheckElimination();
    CheckWarmup();
}

bool MasterClientHelper::IsRoundStarted() const {
    return owner->IsRoundStarted();
}

void MasterClientHelper::CheckTimeLimit() {
    if (timeLimitFinished || !IsRoundStarted() || !IsTeamDeathmatch()) return;
    if (!Relay().RoomProperties().Contains(ToString(REMAINING_TIMELIMIT_TIME))) return;

    // Raising a negative value to 0 first keeps the subtraction from overflowing. A stored 61
    // becomes 60 and announces one minute; a stored 1 becomes 0 and ends the round.
    const int seconds = std::max(RoomNumber(REMAINING_TIMELIMIT_TIME), 0) - 1;
    SetProperty(Relay().CurrentRoom(), REMAINING_TIMELIMIT_TIME, seconds);
    // Tested before the minute rule, because 0 also divides evenly by 60.
    if (seconds <= 0) {
        timeLimitFinished = true;
        netView->Call(&VehShip::RoundFinished, relay::To::All, static_cast<int>(ResultByScore()));
    } else if (seconds % kSecondsPerMinute == 0) {
        Announce("RoundEndsInMinutes", seconds / kSecondsPerMinute, "Minute");
    } else if (seconds <= kFinalCountdownSeconds) {
        Announce("RoundEndsInMinutes", seconds);
    }
}

void MasterClientHelper::CheckElimination() {
    if (killsLimitFinished || !IsTeamDeathmatch() || !IsRoundStarted()) return;
    const bool alphaIsBeaten = IsBeaten(kAlpha);
    if (!alphaIsBeaten && !IsBeaten(kBravo)) return;
    killsLimitFinished = true;
    netView->Call(&VehShip::RoundFinished, relay::To::All,
                  static_cast<int>(alphaIsBeaten ? TDMMissionEndStatus::BRAVO_WIN : TDMMissionEndStatus::ALPHA_WIN));
}

void MasterClientHelper::CheckWarmup() {
    const relay::RoomRef room = Relay().CurrentRoom();
    // Capped before the addition, so the count stops at the largest int instead of overflowing. It
    // is kept in every mode and goes on after the round has started.
    const int lifetime = std::min(RoomNumber(ROOM_LIFETIME), std::numeric_limits<int>::max() - 1) + 1;
    SetProperty(room, ROOM_LIFETIME, lifetime);
    if (!IsTeamDeathmatch() || IsRoundStarted()) return;

    // True from second 21 until the round starts, so both calls are made again on each check.
    if (lifetime > kSecondsBeforeBots) {
        room->SetVisible(false);
        BotManager::Instance->StartSpawnBotProcess();
    }
    if (room->PlayerCount() == room->MaxPlayers() || lifetime > kSecondsBeforeWarmup) {
        StartWarmup();
    } else if (room->PlayerCount() >= kPlayersWorthAnnouncing) {
        // The number cannot go negative: at lifetime 24 it is 1, at 25 it is 0, and from 26 the
        // branch above is taken.
        Announce("WAITING_MORE_PLAYERS", kSecondsBeforeWarmup - lifetime);
    }
    CountWarmupDown();
}

void MasterClientHelper::StartWarmup() {
    // CheckWarmup calls this every second once its condition holds. Only the first call may fill
    // the countdown, or it would never run out.
    if (std::exchange(warmupStarted, true)) return;
    log::Info("<color=red>Warmup start</color>");
    SetProperty(Relay().CurrentRoom(), REMAINING_WARMUP_TIME, RoomNumber(INITIAL_WARMUP_TIME));
    // Hangar::IsJoinable passes over rooms that are not open, so searches stop picking this one.
    Relay().CurrentRoom()->SetOpen(false);
}

void MasterClientHelper::CountWarmupDown() {
    // Stopping at 0 means the start of the round is sent only on the step from 1 to 0.
    if (!warmupStarted || RoomNumber(REMAINING_WARMUP_TIME) <= 0) return;
    const int seconds = RoomNumber(REMAINING_WARMUP_TIME) - 1;
    SetProperty(Relay().CurrentRoom(), REMAINING_WARMUP_TIME, seconds);
    if (seconds == 0) {
        netView->Call(&VehShip::RoundStarted, relay::To::All);
    } else {
        Announce("RoundStartsIn", seconds);
    }
}

void MasterClientHelper::Announce(const char* term, int value, const char* unitTerm) const {
    netView->Call(&VehShip::AnnounceTimer, relay::To::All, term, value, unitTerm);
}

}  // namespace vantorra
