#pragma once

#include "platform/relay/listener.h"
#include "platform/scene/component.h"

namespace vantorra {

// What the two components that put the local pilot into a room share: the vehicle they create, the announcement of a
// new master through the chat box beside them, and a log of the room's comings and goings.
class RoomSpawner : public Component, public relay::Listener {
public:
    Ref<SceneObject> playerPrefab;

    static void Describe(Type<RoomSpawner>& type);

protected:
    // Resumes the dispatch that was paused for the scene load, and creates the vehicle on every client.
    void SpawnPilot(Vec3 position, int team) const;

    void OnConnected() override;
    void OnConnectFailed() override;
    void OnRoomListChanged() override;
    void OnMasterChanged(const relay::PlayerRef& master) override;
    void OnPlayerArrived(const relay::PlayerRef& player) override;
    void OnPlayerDeparted(const relay::PlayerRef& player) override;
};

}  // namespace vantorra
