/*
 * Takes a battle scene into its room and out again. OnStart goes straight to OnRoomEntered if
 * matchmaking has already joined a room; otherwise it marks a developer start, which leads through
 * the lobby to a random join or a new room, or directly into offline play. On the way out, leaving
 * the room starts a routine that waits until the client is out of it and then calls Exit, while a
 * lost connection calls Exit at once.
 */
#include "net/net_game.h"

#include "battle_ui/hud/kill_log.h"
#include "battle_ui/panels/score_table.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "modes/game_mode_base.h"
#include "net/custom_properties.h"
#include "platform/math/random.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "profile/ks_player_info.h"

namespace vantorra {
namespace {

// The vehicle moves to a spawn point when it starts.
constexpr Vec3 kFirstPosition{10, 10, 10};
constexpr int kDeveloperRoomPlayers = 16;
constexpr int kDeveloperRoomNumbers = 9999;

void RefreshScoreTable() {
    if (ScoreUiBehaviour::Instance) ScoreUiBehaviour::Instance->ForcedUpdate();
}

}  // namespace

REGISTER_COMPONENT(kSNetGame);

void kSNetGame::Describe(Type<kSNetGame>& type) {
    type.Base<RoomSpawner>();
    DESCRIBE_FIELDS(OfflineMode, developerRoundType);
    DESCRIBE_OPERATIONS(EndGame, Kick, Ban, Exit);
    DESCRIBE_PROPERTIES(PlayerWasCreated);
}

void kSNetGame::OnStart() {
    relay::Client& client = Relay();
    if (client.InRoom()) return OnRoomEntered();

    log::Info(fmt::format("No room at the start of the battle; the connection is {}", NameOf(client.GetLink())));
    // Must be set before connecting, since OnLobbyEntered does nothing without it.
    _isDeveloperStart = true;
    if (client.GetStage() == relay::Stage::NeverConnected) {
        if (OfflineMode) {
            client.SetOffline(true);
            OnRoomEntered();
        } else {
            client.Connect(kGameVersion);
        }
    } else if (client.InLobby() || client.IsOffline()) {
        // The client is past the point where a lobby callback would be awaited, so the step is
        // taken by hand.
        OnLobbyEntered();
    }
}

void kSNetGame::OnLobbyEntered() {
    // Leaving a room also leads to the lobby, and must not start another battle.
    if (!std::exchange(_isDeveloperStart, false)) return;
    log::Info("Joined the lobby");
    if (Relay().RoomList().empty()) return CreateDeveloperRoom();
    log::Error("JOIN");
    Relay().JoinRandomRoom();
}

void kSNetGame::OnRandomJoinRefused(protocol::Refusal) {
    // A listed room may have filled up or closed before the join reached it, so a refusal ends
    // like an empty list.
    CreateDeveloperRoom();
}

void kSNetGame::CreateDeveloperRoom() const {
    RoundType roundType = developerRoundType;
    // A scene with rules of its own is built for one kind of round.
    if (Find<GameModeBase>()) roundType = GameMode::instance->DefaulMode;

    using namespace room_keys;
    // The level must be the running scene's name: a client that rejoins reads this property to
    // learn which scene to load.
    Relay().CreateRoom({
        .name = fmt::format("Tutorial{}", Random().Range(1, kDeveloperRoomNumbers)),
        .maxPlayers = kDeveloperRoomPlayers,
        .properties = {{kLevel, scenes::CurrentName()}, {kServerIdx, 0}, {kRoundType, roundType}, {kNovice, -1}},
        .listedKeys = {kLevel, kServerIdx, kRoundType, kNovice},
    });
}

void kSNetGame::OnRoomEntered() {
    // OnStart may call this directly and the relay may call it too. The second call must not spawn
    // a second vehicle.
    if (PlayerWasCreated) return;
    log::Info("Joined the room " + Relay().CurrentRoom()->Name());
    // The offline start gets here without passing the lobby, so the flag may still be set. Left
    // so, the next lobby entry would start another battle.
    _isDeveloperStart = false;
    // Whoever asked before there was a room got no proper answer.
    Utilities::DropRoundTypeCache();
    SpawnPilot(kFirstPosition, 0);
    PlayerWasCreated = true;

    if (!KillLogUI::Instance) return;
    // Gives the feed a join line for those already in the room; NetworkManager announces the later
    // ones.
    for (const relay::PlayerRef& player : Relay().Players()) {
        KillLogUI::Instance->Log(nullptr, player, KillLogUI::LogUITypeEnum::Join);
    }
}

void kSNetGame::OnPlayerArrived(const relay::PlayerRef& player) {
    // The base class does its part first, so that the table is refreshed from the new state.
    RoomSpawner::OnPlayerArrived(player);
    RefreshScoreTable();
}

void kSNetGame::OnPlayerDeparted(const relay::PlayerRef& player) {
    RoomSpawner::OnPlayerDeparted(player);
    RefreshScoreTable();
}

void kSNetGame::EndGame() {
    if (Relay().InRoom()) {
        Relay().LeaveRoom();
    } else {
        // With no room to leave, no exit callback would follow, so the scene is changed here.
        Exit();
    }
}

void kSNetGame::Kick() {
    Relay().LeaveRoom();
}

void kSNetGame::Ban() {
    Relay().LeaveRoom();
}

void kSNetGame::OnRoomExited() {
    log::Info("Left the room");
    StartRoutine(MoveToLobbyScene());
}

void kSNetGame::OnDisconnected() {
    // Offline play has no server to lose, so the battle goes on.
    if (Relay().IsOffline()) return;
    log::Info("Disconnected from the server");
    Exit();
}

Routine kSNetGame::MoveToLobbyScene() {
    log::Info("MoveToLobbyScene");
    while (Relay().InRoom()) {
        co_await NextFrame();
    }
    Exit();
}

void kSNetGame::Exit() {
    log::Info("Called exit");
    if (KS_PlayerInfo::instance) KS_PlayerInfo::instance->_needToresetProfile = true;
    scenes::Load(Utilities::MainMenuPreloaderLevelName);
}

}  // namespace vantorra
