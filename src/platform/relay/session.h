#pragma once

#include <deque>
#include <map>

#include "platform/relay/client.h"
#include "platform/relay/connection.h"

namespace vantorra::relay {

// The inside of a Client: its state, and what each request and each arrival does to it. Private to this folder.
class Client::Session {
public:
    Session(Client& client, Audience audience, ObjectSink* objects);

    // session_link.cpp
    bool Connect(std::string_view gameVersion);
    void Disconnect();
    void Reset();
    void GoOffline();
    void Dispatch();
    void Receive(const protocol::Message& message);
    void Send(protocol::Message message);

    // session_room.cpp
    void CreateRoom(const RoomSettings& settings);
    void JoinRoom(std::string_view name, std::string_view password);
    void JoinRandomRoom();
    void LeaveRoom();
    void List(int actorId, std::string_view name, const ValueTable& properties);
    void Unlist(int actorId, int nextMasterId);
    PlayerRef Find(int actorId) const;
    void Write(Room& room, const ValueTable& changes);
    void Write(NetPlayer& player, const ValueTable& changes);
    // A write made now will reach a room: this client is in one, or has asked for one.
    bool ReachesRoom() const { return stage == Stage::InRoom || stage == Stage::Joining; }

    protocol::Address server;
    Link link = Link::Disconnected;
    Stage stage = Stage::NeverConnected;
    bool paused = false;
    bool lockstep = false;
    std::unique_ptr<Connection> connection;

    std::vector<RoomListing> roomList;
    OnlineCounts counts;

    RoomRef room;
    PlayerRef local;
    std::vector<PlayerRef> players;
    int masterId = 0;

private:
    enum class Request { Create, Join, JoinRandom };

    void Tell(const Report& report) const { _audience(report); }
    // For what a request causes at once: it is reported from the next Dispatch, like an answer of the server.
    void Later(std::function<void()> step) { _deferred.push_back(std::move(step)); }
    bool AwaitsServer() const;
    void OnStatus(ConnectionStatus status);

    bool BeginRequest(Request request, std::string_view password);
    void ReportRefusal(Request request, Refusal reason) const;
    protocol::PlayerRecord LocalRecord() const;
    void EnterRoom(const RoomSettings& settings, int actorId, int firstMasterId);
    void ForgetRoom();
    PlayerRef MakePlayer(int actorId, std::string_view name, const ValueTable& properties) const;

    void Handle(const protocol::Welcome& welcome);
    void Handle(const protocol::LobbyNews& news);
    void Handle(const protocol::LobbyEntered& entered);
    void Handle(const protocol::RoomEntered& entered);
    void Handle(const protocol::Refused& refused);
    void Handle(const protocol::RoomExited& exited);
    void Handle(const protocol::PlayerArrived& arrived);
    void Handle(const protocol::PlayerDeparted& departed);
    void Handle(const protocol::WriteRoom& write);
    void Handle(const protocol::WritePlayer& write);
    void Handle(const protocol::WriteFlag& write);
    void Handle(const protocol::Rename& rename);
    template <class Body>
    void Handle(const Body& body);

    Client& _client;
    Audience _audience;
    ObjectSink* _objects;
    std::deque<std::function<void()>> _deferred;
    Request _request = Request::Join;
    std::string _requestPassword;
    // What the master has written for injected players that this client does not list yet.
    std::map<int, ValueTable> _guestTables;
};

}  // namespace vantorra::relay
