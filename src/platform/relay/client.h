#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/relay/listener.h"
#include "platform/relay/net_player.h"
#include "platform/relay/room.h"
#include "protocol/address.h"

namespace vantorra::protocol {
struct Message;
}

namespace vantorra::relay {

// How far the connection has got. InitializingApplication: the server is reached and has not yet said welcome.
enum class Link { Disconnected, Connecting, InitializingApplication, Connected, Disconnecting };

// Where the client is, in more detail. Offline mode stays Offline with or without a room.
enum class Stage { NeverConnected, Disconnected, Connecting, ToLobby, InLobby, Joining, InRoom, Leaving, Offline };

const char* NameOf(Link link);
const char* NameOf(Stage stage);

class ObjectSink;

// The multiplayer client: the connection, the lobby, the room and its players. It knows nothing of scenes; networked
// objects and remote calls are in view.h. The game's own client is Relay().
class Client {
public:
    using Report = std::function<void(Listener&)>;
    // Hands a report to whoever listens.
    using Audience = std::function<void(const Report&)>;

    explicit Client(Audience audience, ObjectSink* objects = nullptr);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client();

    void SetServer(protocol::Address address);
    // Starts to connect. Only clients of one game version meet. False unless the client was disconnected or offline.
    bool Connect(std::string_view gameVersion);
    // Also ends offline mode.
    void Disconnect();
    // Hangs up at once and reports nothing. For quitting.
    void Abandon();
    // Offline mode counts as connected and master, has a room at once and loops calls back. A client that is connected
    // or connecting stays online.
    void SetOffline(bool offline);

    bool IsOffline() const { return GetStage() == Stage::Offline; }
    bool IsConnected() const { return GetLink() == Link::Connected; }
    Link GetLink() const;
    Stage GetStage() const;
    // The round trip to the server in milliseconds.
    int Ping() const;
    // Seconds on a clock that all clients of the server share.
    double NetworkTime() const;

    bool InLobby() const { return GetStage() == Stage::InLobby; }
    const std::vector<RoomListing>& RoomList() const;
    const OnlineCounts& Counts() const;

    // Each of these is answered by one report, also when it cannot be sent.
    void CreateRoom(const RoomSettings& settings);
    void JoinRoom(std::string_view name, std::string_view password = {});
    void JoinRandomRoom();
    // Does nothing outside a room.
    void LeaveRoom();

    bool InRoom() const { return static_cast<bool>(CurrentRoom()); }
    // Empty outside a room.
    RoomRef CurrentRoom() const;
    // The current room's table, and an empty one outside a room.
    const ValueTable& RoomProperties() const;

    // Always there. Its name and table outlive rooms and connections.
    PlayerRef LocalPlayer() const;
    void SetPlayerName(std::string_view name);
    // The room's players in the order of arrival, with the local and the injected ones. Outside a room, the local one.
    std::vector<PlayerRef> Players() const;
    std::vector<PlayerRef> OtherPlayers() const;
    // Empty when there is none.
    PlayerRef FindPlayer(int actorId) const;
    PlayerRef Master() const;
    bool IsMaster() const;

    // Lists or unlists, on this client only, a player that the server does not know, as if the server had said so.
    void InjectJoin(int actorId, std::string_view name);
    void InjectLeave(int actorId);

    // While paused, what arrives waits in order and the connection stays alive.
    void SetDispatchPaused(bool paused);
    bool IsDispatchPaused() const;
    // Handles what has arrived. The frame loop calls it.
    void Dispatch();
    // For runs whose frames outrun real time: Dispatch then waits for the answer to a connect, a join or a leave.
    void SetLockstep(bool lockstep);
    // Handles one message at once, as Dispatch does with what the server sends. For trials of what a server may send.
    void Receive(const protocol::Message& message);

    // Sends a message about the room's objects, for view.h. Nothing is sent offline or outside a room.
    void SendToRoom(const protocol::Message& message);

private:
    friend class NetPlayer;
    friend class Room;
    class Session;

    std::unique_ptr<Session> _session;
};

}  // namespace vantorra::relay

namespace vantorra {

// The game's multiplayer client. It reports to every active component that is a relay::Listener.
relay::Client& Relay();

}  // namespace vantorra
