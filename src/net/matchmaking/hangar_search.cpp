#include "menu/play/loading_overlay.h"
#include "menu/play/player_header.h"
#include "modes/game_mode.h"
#include "modes/level_system.h"
#include "net/custom_properties.h"
#include "net/hangar.h"
#include "net/matchmaking/match_rules.h"
#include "net/matchmaking/room_filters.h"
#include "platform/math/random.h"
#include "platform/scene/scene.h"
#include "profile/customizer/customizer.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

using namespace room_filters;

constexpr float kLaunchSeconds = 2;
// The countdown promises players of this tier twice the wait.
constexpr int kTopTier = 3;
// Later retries take a room of any rating.
constexpr int kLastRatedRetry = 2;

// How the last battle's kills per death move the meta level.
constexpr float kLowestRatio = 0.5F;
constexpr float kWeakRatio = 0.75F;
constexpr float kStrongRatio = 1.5F;
constexpr float kHighestRatio = 2.5F;
constexpr float kHighestMetaLevel = 20;

Rooms Counted(const char* label, Rooms rooms) {
    log::Info(fmt::format("{}{}", label, rooms.Count()));
    return rooms;
}

// A room still waiting for players shows the whole warm-up: passing over it too would leave a team deathmatch nothing
// to join.
bool IsWarmingUp(const relay::RoomListing& room) {
    const Value& secondsLeft = room.properties.Get(ToString(CustomProperties::REMAINING_WARMUP_TIME));
    return room.properties.Get(room_keys::kRoundType) == GameMode::KS_TEAMDEATHMATCH &&
           secondsLeft.IntOr(match_rules::kWarmupSeconds) < match_rules::kWarmupSeconds;
}

}  // namespace

void Hangar::QuickNetworkGame() {
    StartSearchTimer();
    gameMode = GameMode::KS_DEATHMATCH;
    failedRoomsNames.clear();
    connectTestFail = false;
    StartRoutine(Launch(gameMode));
}

void Hangar::QuickNetworkGameTDM() {
    StartSearchTimer();
    gameMode = GameMode::KS_TEAMDEATHMATCH;
    StartRoutine(Launch(gameMode));
}

void Hangar::StopSearch() {
    // Once the room's scene is loading there is no search left to cancel.
    if (!_startLevel.empty()) return;
    isBreak = true;
    // A cancelled search stays cancelled: a dropped connection revives no retry, and no room joined or lent loadout
    // outlives it.
    inBattle = false;
    connectTestFail = false;
    _isRequestCancelled = Relay().GetStage() == relay::Stage::Joining;
    Relay().LeaveRoom();
    StopAllRoutines();
    if (KS_Customizer::instance) KS_Customizer::instance->EndLend();
    Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading(false);
    Find<MainMenuUiPlayerPanelBehaviour>(Among::Everything)->PlayGame();
}

void Hangar::StartSearchTimer() const {
    const int patience = KS_PlayerInfo::instance->GetTierFromLevel() == kTopTier ? 2 : 1;
    const float seconds = rejoinCooldownSeconds * static_cast<float>(rejoinAttemptMax * patience) + kLaunchSeconds;
    LoadingMenuUI::Instance->StartSearchTimer(math::CeilToInt(seconds));
}

Routine Hangar::Launch(int roundType) {
    co_await Seconds(kLaunchSeconds);
    log::Info("QuickNetworkGame");
    log::Info(roundType == GameMode::KS_DEATHMATCH ? "room is founded, run is beginning.."
                                                   : "Room is found, run is beginning..");
    rejoinAttempt = 0;
    if (!std::exchange(isBreak, false)) JoinRandomRoom(roundType, true);
}

void Hangar::StartRetry(int roundType) {
    // A dropped connection during the wait starts no second chain of retries, which would give up in half the time.
    if (_retry.IsDone()) _retry = StartRoutine(ReJoinRandomRoom(roundType));
}

Routine Hangar::ReJoinRandomRoom(int roundType) {
    co_await Seconds(rejoinCooldownSeconds);
    _retry = nullptr;
    ++rejoinAttempt;
    log::Error("Rejoining");
    JoinRandomRoom(roundType, true);
}

void Hangar::JoinRandomRoom(int roundType, bool useRoundType) {
    inBattle = true;
    Rooms rooms = Counted("Rooms count : ", Relay().RoomList());
    rooms = Counted("Rooms count after idx sort: ", ExpectRoomsFromList(rooms, room_keys::kServerIdx, serverIdx, true));
    rooms = Counted("Rooms count after password sort: ", ExpectRoomsFromList(rooms, room_keys::kPassword, "", true));
    if (useRoundType) {
        rooms = Counted("Rooms count after game mode sort: ",
                        ExpectRoomsFromList(rooms, room_keys::kRoundType, roundType, false));
    }
    ChangeMetaLevel();
    rooms.RemoveIf([this](const relay::RoomListing& room) { return !IsJoinable(room); });
    if (rejoinAttempt <= kLastRatedRetry) {
        const int equipment = PlayerInventory::Instance->GetPlayerSummaryHeliLevel() * match_rules::kRatingPerLevel;
        rooms = FilterRoomForElo(rooms, equipment, math::TruncateToInt(KS_PlayerInfo::instance->Metalevel()));
    }

    if (!rooms.empty()) return JoinOneOf(std::move(rooms));
    log::Error("No available rooms found!");
    if (rejoinAttempt < rejoinAttemptMax) return StartRetry(roundType);
    log::Error("No rooms. Creating new.");
    // A listed room of the current round type, on a random map and under a random name.
    CreateMatch();
}

bool Hangar::IsJoinable(const relay::RoomListing& room) const {
    return room.playerCount < room.maxPlayers && room.open && !room.removed && !failedRoomsNames.Contains(room.name) &&
           _levelSystem->IsMapAvailable(room.properties.Get(room_keys::kLevel).ToText()) && !IsWarmingUp(room);
}

void Hangar::JoinOneOf(List<relay::RoomListing> rooms) {
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const auto& a, const auto& b) { return a.playerCount > b.playerCount; });
    const relay::RoomListing& room = rooms[Random().Range(0, CountWorthPicking(rooms.Count()))];
    currentRoomName = room.name;
    log::Info(fmt::format("selected room is: {} all other server count: {}", room.name, rooms.Count()));
    ResetNetworkScoreParameters();
    JoinToMatch(room);
}

void Hangar::ChangeMetaLevel() {
    KS_PlayerInfo& profile = *KS_PlayerInfo::instance;
    if (profile.MetalevelGetLastKD() == 1) return;
    const float ratio = math::Clamp(profile.MetalevelGetLastKD(), kLowestRatio, kHighestRatio);
    if (ratio < kWeakRatio) {
        profile.SetMetalevel(std::max(0.0F, profile.Metalevel() + (ratio - 1)));
    } else if (ratio > kStrongRatio) {
        profile.SetMetalevel(std::min(kHighestMetaLevel, profile.Metalevel() + (ratio - 1) / 2));
    }
    profile.SetMetalevelGetLastKD(1);
}

}  // namespace vantorra
