#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/log.h"
#include "server/rooms/addresses.h"
#include "server/rooms/limits.h"
#include "server/rooms/lobby.h"
#include "server/rooms/mailbox.h"

namespace vantorra::server::rooms {

// The lobby and the relay of one worker, without the socket: it greets peers, keeps game versions apart, moves peers
// between lobby and rooms, hands to another worker those who ask for a room there, and drops those that misbehave or
// fall silent. It is told of each event of the transport, and answers
// through the switchboard.
class Reception {
public:
    // `place` is where clients reach this one; the directory knows the rooms of the others.
    // The directory and the address book are shared with the other workers.
    Reception(protocol::Switchboard& transport, RoomDirectory& directory, AddressBook& addresses, Place place,
              RoomLimits limits, LogSink log);
    ~Reception();
    Reception(const Reception&) = delete;
    Reception& operator=(const Reception&) = delete;

    // Answers from other threads wait for the worker's thread here; `wake` is called from them when one comes.
    void SetWake(std::function<void()> wake) { _mail->SetWake(std::move(wake)); }
    // Runs the answers that have come.
    void TakeMail();

    void OnEvent(const protocol::Transport::Event& event);
    // To be called a few times a second: it refills the peers' credit, drops the silent and sends the lobbies' news.
    void KeepHouse(double elapsed);
    // Says goodbye to every peer.
    void DropAll();

private:
    struct Peer {
        PeerId id = 0;
        double connectedAt = 0;
        // Its IP address, once the address book has counted it.
        std::string address;
        // What it may still send.
        double messageCredit = 0;
        double byteCredit = 0;
        // Set by its hello.
        Lobby* lobby = nullptr;
        Room* room = nullptr;
        int actorId = 0;
        Allowance joins;
        // What is left of the server's own bursts to it: the lobby's list, a room's snapshot and objects. It has
        // time to take them, and only what waits beyond them counts against the limit.
        std::size_t burstBytes = 0;
        // Since when more than the limit has waited for it, or 0.
        double overQueuedSince = 0;
        // Sent to a roomier worker on arrival: what it says here is passed over until it goes.
        bool moving = false;
        // Tells this connection from an earlier one in the same seat.
        std::uint64_t serial = 0;
        // Its create waits for the database's word on the name.
        bool creating = false;
    };

    Peer* Find(PeerId id);
    // `forRoom` when it follows a hand-over with a request for a room here.
    void OnConnected(PeerId id, bool forRoom);
    // A newcomer to a worker that is near its limit of seats goes to the roomiest worker, if that has more to spare.
    // False when it stays.
    bool SendElsewhere(Peer& peer);
    // At the limit: drops, for the newcomer, the peer that has gone longest without saying hello, if one has gone
    // long enough. False when none has.
    bool MakeRoomFor(const Peer& newcomer);
    void NoteSeats();
    void OnPacket(Peer& peer, std::string_view bytes);
    void Charge(Peer& peer, std::size_t bytes) const;
    // An empty reason is left out of the log.
    void Drop(Peer& peer, protocol::Farewell farewell, std::string_view reason);
    bool IsOverQueued(Peer& peer, double now);
    void Forget(Peer& peer);
    // In a catch: ends the connection of a peer whose serving failed, with one line that says how.
    void Fail(PeerId id) noexcept;

    void Handle(Peer& peer, protocol::Hello hello);
    void Handle(Peer& peer, protocol::ClockQuery query);
    void Handle(Peer& peer, protocol::CreateRoom request);
    // The rest of a create, once the name is kept or refused.
    void Created(Peer& peer, protocol::CreateRoom request, const RoomDirectory::Reserved& reserved);
    void Handle(Peer& peer, protocol::JoinRoom request);
    void Handle(Peer& peer, protocol::JoinRandomRoom request);
    void Handle(Peer& peer, protocol::LeaveRoom request);
    template <class Body>
    void Handle(Peer& peer, Body body);

    // Whether a peer in the lobby may ask for a room at all; and then, whether it and its address have a join left.
    // Each tells the peer why not.
    bool MayAskForRoom(Peer& peer, const protocol::PlayerRecord& player);
    bool TakeJoin(Peer& peer);
    // For a join that was taken for a request that came to nothing.
    void GiveBackJoin(Peer& peer);
    // Whether the password may be tried, and if it was wrong, what is held against the guesser and the room.
    bool MayTryPassword(Peer& peer, Room& room);
    void NoteWrongPassword(Peer& peer, Room& room);
    void EnterRoom(Peer& peer, Room& room, protocol::PlayerRecord player);
    void Watch(Peer& peer);
    template <class Sending>
    void SendBurst(Peer& peer, Sending send);
    // What was queued for the peer since it had that many bytes waiting is a burst of the server's own.
    void NoteBurst(Peer& peer, std::size_t queuedBefore);
    void ExitRoom(Peer& peer);
    void Refuse(Peer& peer, protocol::Refusal reason);
    void HandOver(Peer& peer, const Place& place, const std::string& room, std::string ticket);
    void Send(Peer& peer, protocol::Message message);
    double Uptime() const { return protocol::SteadySeconds() - _directory.StartedAt(); }

    protocol::Switchboard& _transport;
    RoomDirectory& _directory;
    AddressBook& _addresses;
    const Place _place;
    const RoomLimits _limits;
    const LogSink _log;
    // By id, which the transport keeps below its number of seats.
    std::vector<std::optional<Peer>> _peers;
    int _peerCount = 0;
    // A state on its way, kept to spare an allocation for each.
    std::string _stamped;
    // By game version.
    std::map<std::string, Lobby> _lobbies;
    std::uint64_t _lastSerial = 0;
    const std::shared_ptr<Mailbox> _mail;
};

}  // namespace vantorra::server::rooms
