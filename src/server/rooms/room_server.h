#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/log.h"
#include "server/rooms/limits.h"
#include "server/rooms/lobby.h"

namespace vantorra::server {

// The lobby and relay on one UDP port, run by one thread of its own. It greets peers, keeps game versions apart,
// moves peers between lobby and rooms, and drops those that misbehave or fall silent.
class RoomServer {
public:
    // Raises std::runtime_error when the port cannot be had.
    RoomServer(const std::string& host, int port, RoomLimits limits, LogSink log);
    ~RoomServer();

    int Port() const { return _transport->Port(); }

private:
    struct Peer {
        PeerId id = 0;
        double connectedAt = 0;
        // What it may still send.
        double messageCredit = 0;
        double byteCredit = 0;
        // Set by its hello.
        Lobby* lobby = nullptr;
        Room* room = nullptr;
        int actorId = 0;
    };

    void Run();
    void OnEvent(const protocol::Transport::Event& event);
    void OnConnected(PeerId id);
    void OnPacket(Peer& peer, std::string_view bytes);
    void Charge(Peer& peer, std::size_t bytes) const;
    void KeepHouse(double elapsed);
    void Drop(Peer& peer, protocol::Farewell farewell, std::string_view reason);
    void Forget(Peer& peer);

    void Handle(Peer& peer, protocol::Hello hello);
    void Handle(Peer& peer, protocol::ClockQuery query);
    void Handle(Peer& peer, protocol::CreateRoom request);
    void Handle(Peer& peer, protocol::JoinRoom request);
    void Handle(Peer& peer, protocol::JoinRandomRoom request);
    void Handle(Peer& peer, protocol::LeaveRoom request);
    template <class Body>
    void Handle(Peer& peer, Body body);

    bool MayEnterRoom(Peer& peer, const protocol::PlayerRecord& player);
    void EnterRoom(Peer& peer, Room& room, protocol::PlayerRecord player);
    void ExitRoom(Peer& peer);
    void Refuse(Peer& peer, protocol::Refusal reason);
    void Send(Peer& peer, protocol::Message message);
    double Uptime() const { return protocol::SteadySeconds() - _startedAt; }

    const RoomLimits _limits;
    const LogSink _log;
    const double _startedAt = protocol::SteadySeconds();
    std::unique_ptr<protocol::Transport> _transport;
    std::unordered_map<PeerId, Peer> _peers;
    // By game version.
    std::map<std::string, Lobby> _lobbies;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
