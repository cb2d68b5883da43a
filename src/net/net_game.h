#pragma once

#include "platform/relay/listener.h"
#include "platform/scene/component.h"

namespace vantorra {

// The battle scene's tie to its room. It resumes the dispatch that matchmaking paused, creates the local vehicle once,
// and leads back to the connection screen when the room is left or the connection is lost. A battle scene that is
// started directly, without a connection, gets a room of its own from here.
class kSNetGame : public Component, public relay::Listener {
public:
    static inline Ref<kSNetGame> instance;

    Ref<SceneObject> playerPrefab;
    // For a scene that is started directly: play it without a server.
    bool OfflineMode = false;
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
    void CreateDeveloperRoom();

    void OnConnected() override;
    void OnConnectFailed() override;
    void OnDisconnected() override;
    void OnLobbyEntered() override;
    void OnRoomListChanged() override;
    void OnRandomJoinRefused(protocol::Refusal reason) override;
    void OnRoomEntered() override;
    void OnRoomExited() override;
    void OnMasterChanged(const relay::PlayerRef& master) override;
    void OnPlayerArrived(const relay::PlayerRef& player) override;
    void OnPlayerDeparted(const relay::PlayerRef& player) override;

    bool _isDeveloperStart = false;
};

}  // namespace vantorra
