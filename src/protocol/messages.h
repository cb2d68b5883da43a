#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "protocol/rooms.h"

// Every message between a client and the room server. On the wire a message is a list: its place in Message::Body,
// then its fields in order. Where a message has a `sender`, the server overwrites it with the true one.
namespace vantorra::protocol {

// Raised whenever a message changes: a client of another version is told so at its hello.
constexpr int kProtocolVersion = 2;

struct PlayerRecord {
    int actorId = 0;
    std::string name;
    ValueTable properties;
    auto Fields() { return std::tie(actorId, name, properties); }
};

// From the client.

struct Hello {
    int protocolVersion = kProtocolVersion;
    std::string gameVersion;
    auto Fields() { return std::tie(protocolVersion, gameVersion); }
};

struct ClockQuery {
    double clientTime = 0;
    auto Fields() { return std::tie(clientTime); }
};

struct CreateRoom {
    RoomSettings settings;
    PlayerRecord player;
    // What a hand-over of this create gave, where it sent the client: the name is kept there for its holder alone.
    std::string ticket;
    auto Fields() { return std::tie(settings, player, ticket); }
};

struct JoinRoom {
    std::string name;
    std::string password;
    PlayerRecord player;
    auto Fields() { return std::tie(name, password, player); }
};

struct JoinRandomRoom {
    PlayerRecord player;
    auto Fields() { return std::tie(player); }
};

struct LeaveRoom {
    auto Fields() { return std::tie(); }
};

// From the server.

struct Welcome {
    double serverTime = 0;
    auto Fields() { return std::tie(serverTime); }
};

struct ClockReply {
    double clientTime = 0;
    double serverTime = 0;
    auto Fields() { return std::tie(clientTime, serverTime); }
};

// New, changed and removed listings, to be merged by name.
struct LobbyNews {
    std::vector<RoomListing> rooms;
    OnlineCounts counts;
    auto Fields() { return std::tie(rooms, counts); }
};

// The whole room list has been sent.
struct LobbyEntered {
    auto Fields() { return std::tie(); }
};

struct RoomEntered {
    int actorId = 0;
    int masterId = 0;
    RoomSettings room;
    std::vector<PlayerRecord> others;
    // The tables that the master has written for actor ids above kLastActorId.
    std::vector<PlayerRecord> guests;
    auto Fields() { return std::tie(actorId, masterId, room, others, guests); }
};

struct Refused {
    Refusal reason = Refusal::Invalid;
    auto Fields() { return std::tie(reason); }
};

struct RoomExited {
    auto Fields() { return std::tie(); }
};

struct PlayerArrived {
    PlayerRecord player;
    auto Fields() { return std::tie(player); }
};

struct PlayerDeparted {
    int actorId = 0;
    int masterId = 0;
    auto Fields() { return std::tie(actorId, masterId); }
};

// Both ways, inside a room. The three writes come back to their sender too, as its confirmation.

struct WriteRoom {
    int sender = 0;
    ValueTable changes;
    auto Fields() { return std::tie(sender, changes); }
};

struct WritePlayer {
    // A client that does not know its actor id yet names itself so.
    static constexpr int kSelf = 0;

    int sender = 0;
    int actorId = kSelf;
    ValueTable changes;
    auto Fields() { return std::tie(sender, actorId, changes); }
};

struct WriteFlag {
    enum class Flag { Visible, Open };

    int sender = 0;
    Flag flag = Flag::Visible;
    bool value = false;
    auto Fields() { return std::tie(sender, flag, value); }
};

struct Rename {
    int sender = 0;
    std::string name;
    auto Fields() { return std::tie(sender, name); }
};

struct Call {
    // Any other target is an actor id.
    static constexpr int kOthers = 0;
    static constexpr int kMaster = -1;

    int sender = 0;
    int target = kOthers;
    int viewId = 0;
    std::string name;
    ValueList arguments;
    auto Fields() { return std::tie(sender, target, viewId, name, arguments); }
};

struct Spawn {
    int sender = 0;
    int viewId = 0;
    std::string templateName;
    glm::vec3 position{0.0F};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    ValueList data;
    Tenure tenure = Tenure::Creator;
    auto Fields() { return std::tie(sender, viewId, templateName, position, rotation, data, tenure); }
};

struct Despawn {
    int sender = 0;
    int viewId = 0;
    auto Fields() { return std::tie(sender, viewId); }
};

struct ViewState {
    int viewId = 0;
    ValueList values;
    auto Fields() { return std::tie(viewId, values); }
};

// One tick of the state stream: the only message that may be lost.
struct State {
    int sender = 0;
    double time = 0;
    std::vector<ViewState> views;
    auto Fields() { return std::tie(sender, time, views); }
};

// From the server: the room is served at another port, perhaps of another host. The client leaves for it, says hello
// there and asks again; a random join asks for this room by name, and a create brings the ticket.
struct HandOver {
    // Empty for the host that the client talks to.
    std::string host;
    int port = 0;
    std::string room;
    // For a create: the name is kept there for whoever brings this, until it lapses. Empty otherwise.
    std::string ticket;
    auto Fields() { return std::tie(host, port, room, ticket); }
};

// The word with which a client that follows a hand-over dials, when it brings a request: it comes for a room there,
// and is never sent on as a newcomer while that worker has a seat. Any other is a newcomer's.
constexpr std::uint32_t kDialForRoom = 1;

struct Message {
    // New messages go at the end: the place is the number on the wire.
    using Body = std::variant<Hello, ClockQuery, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom, Welcome, ClockReply,
                              LobbyNews, LobbyEntered, RoomEntered, Refused, RoomExited, PlayerArrived, PlayerDeparted,
                              WriteRoom, WritePlayer, WriteFlag, Rename, Call, Spawn, Despawn, State, HandOver>;
    Body body;

    bool IsReliable() const { return !std::holds_alternative<State>(body); }
};

std::string Encode(Message message);
// Empty for bytes that are not a message with the right fields.
std::optional<Message> Decode(std::string_view bytes);
// Writes into `stamped` a State as clients write it, with the sender written over, found and changed without decoding
// its views, which its receivers check. False for any other bytes, which Decode must judge.
bool RestampState(std::string_view bytes, int sender, std::string& stamped);

}  // namespace vantorra::protocol
