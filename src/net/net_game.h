#pragma once

#include "core/round_type.h"
#include "net/room_spawner.h"

namespace vantorra {

// The battle scene's tie to its room. It resumes the dispatch that matchmaking paused, creates the local vehicle once,
// and leads back to the connection screen when the room is left or the connection is lost. A battle scene that is
// started directly, without a connection, gets a room of its own from here.
class kSNetGame : public RoomSpawner {
public:
    static inline Ref<kSNetGame> instance;

    // For a scene that is started directly: play it without a server.
    bool OfflineMode = false;
    // For a scene that is started directly: what its room plays, unless the scene has rules of its own.
    RoundType developerRoundType = RoundType::KS_DEATHMATCH;
    bool PlayerWasCreated = false;

    void EndGame();
    void Kick();
    void Ban();
    void Exit();
    Routine MoveToLobbyScene();

    static void Describe(Type<kSNetGame>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void CreateDeveloperRoom() const;

    void OnDisconnected() override;
    void OnLobbyEntered() override;
    void OnRandomJoinRefused(protocol::Refusal reason) override;
    void OnRoomEntered() override;
    void OnRoomExited() override;
    void OnPlayerArrived(const relay::PlayerRef& player) override;
    void OnPlayerDeparted(const relay::PlayerRef& player) override;

    bool _isDeveloperStart = false;
};

}  // namespace vantorra
