/*
 * Creates the local pilot's vehicle for the components built on this one, and logs what the relay
 * reports about the connection and the players. A change of master is also announced in the chat.
 */
#include "net/room_spawner.h"

#include "net/chat/simple_chatbox.h"
#include "platform/relay/view.h"
#include "platform/scene/type.h"

namespace vantorra {

void RoomSpawner::Describe(Type<RoomSpawner>& type) {
    DESCRIBE_FIELDS(playerPrefab);
}

void RoomSpawner::SpawnPilot(Vec3 position, int team) const {
    // Dispatch resumes before the vehicle is created. The team travels with the vehicle as its
    // creation data.
    Relay().SetDispatchPaused(false);
    relay::Instantiate(playerPrefab, position, math::kIdentity, {team});
    log::Info(fmt::format("Instantiated {} for {}", playerPrefab->Name(), Relay().LocalPlayer()->Name()));
}

void RoomSpawner::OnConnected() {
    log::Info("Connected to the server");
}

void RoomSpawner::OnConnectFailed() {
    log::Info("Could not connect to the server");
}

void RoomSpawner::OnRoomListChanged() {
    log::Info("The room list has changed");
}

void RoomSpawner::OnMasterChanged(const relay::PlayerRef& master) {
    log::Info("The master is now " + master->Name());
    // Without a connection the change is only logged, as the chat calls below go out through the
    // relay.
    if (!Relay().IsConnected()) return;
    const std::string self = Relay().LocalPlayer()->Name();
    const Ref<relay::View> view = Get<relay::View>();
    // Each client that gets this callback while connected sends its own pair of messages, so the
    // master is greeted once by each of them.
    view->Call(&kSChatbox::SendChatMessage, relay::To::Master, "Hi master! From:" + self);
    view->Call(&kSChatbox::SendChatMessage, relay::To::All,
               fmt::format("WE GOT A NEW MASTER: {}=={} From:{}", master->Name(), Relay().Master()->Name(), self));
}

void RoomSpawner::OnPlayerArrived(const relay::PlayerRef& player) {
    log::Info("Player connected: " + player->Name());
}

void RoomSpawner::OnPlayerDeparted(const relay::PlayerRef& player) {
    log::Info("Player disconnected: " + player->Name());
}

}  // namespace vantorra
