#include "net/room_spawner.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"

namespace vantorra {

// A simpler spawner that a test scene may carry in place of kSNetGame: it creates a vehicle where it stands, and loads
// its scene again when the room or the connection is lost.
class GameManager : public RoomSpawner {
public:
    static void Describe(Type<GameManager>& type) { type.Base<RoomSpawner>(); }

private:
    static constexpr int kTeam = 1;

    void OnCreate() override {
        log::Info(fmt::format("<color=blue>GameManager GO = {}</color>", Object().Name()));
        if (!Relay().IsConnected()) return scenes::Load(scenes::CurrentIndex() - 1);
        SpawnPilot(Object().Position(), kTeam);
    }

    void OnRoomExited() override { Reload("Left the room"); }
    void OnDisconnected() override { Reload("Disconnected from the server"); }

    static void Reload(std::string_view reason) {
        log::Info(reason);
        scenes::Load(scenes::CurrentName());
    }
};

REGISTER_COMPONENT(GameManager);

}  // namespace vantorra
