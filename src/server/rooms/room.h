#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "protocol/transport.h"
#include "server/rooms/limits.h"

namespace vantorra::server::rooms {

using PeerId = protocol::Switchboard::PeerId;

// One room: its members, tables and networked objects. It passes messages on in the order in which they came, with
// the true sender, and keeps just enough to bring a late joiner up to date. It knows no rule of the game.
class Room {
public:
    // Once every actor id has been given, the id of one who left at least this long ago, and left no object of the
    // room's behind, is given again. A message that was meant for the one who left has long been delivered by then.
    static constexpr double kIdRestSeconds = 60;
    // How long the room remembers the address of one who left it.
    static constexpr double kLeaverSeconds = 300;

    Room(protocol::Switchboard& transport, protocol::RoomSettings settings);

    static bool Accepts(const protocol::RoomSettings& settings);
    static bool Accepts(const protocol::PlayerRecord& player);

    const std::string& Name() const { return _settings.name; }
    bool IsEmpty() const { return _members.empty(); }
    int MemberCount() const { return static_cast<int>(_members.size()); }
    bool IsVisible() const { return _settings.visible; }
    protocol::RoomListing Listing() const;

    bool HasPassword() const { return !_passwordHash.empty(); }
    // `now` is in seconds on the steady clock.
    std::optional<protocol::Refusal> WhyNotAdmit(const std::string& password, double now) const;
    // Returns the new member's actor id.
    int Admit(PeerId peer, protocol::PlayerRecord player, double now);
    void Dismiss(int actorId, double now);
    // What the room holds against password guessers, whoever they are.
    Allowance wrongPasswords;
    // A room with a password remembers for a while the addresses of those who have left it.
    void NoteLeaving(const std::string& address, double now);
    bool LeftLately(const std::string& address, double now) const;

    // The messages' senders are members. These raise Misbehaviour.
    void Handle(protocol::WriteRoom write);
    void Handle(protocol::WritePlayer write);
    void Handle(protocol::WriteFlag write);
    void Handle(protocol::Rename rename);
    void Handle(protocol::Call call);
    void Handle(protocol::Spawn spawn);
    void Handle(protocol::Despawn despawn);
    void Handle(protocol::State state);
    // Passes a state, its sender already written in, to the others as it is.
    void Relay(int sender, std::string_view state);

private:
    struct Member {
        PeerId peer;
        protocol::PlayerRecord player;
    };

    static constexpr int kNobody = 0;

    // The member who has been here longest.
    int MasterId() const { return _arrivals.front(); }
    std::optional<int> FreeActorId(double now) const;
    std::string HashOf(const std::string& password) const;
    protocol::RoomEntered Snapshot(int joinerId) const;
    bool WriteGuest(const protocol::WritePlayer& write);
    void SendTo(int actorId, protocol::Message message);
    void SendToAllBut(int actorId, protocol::Message message);
    // Fills _recipients.
    void ListAllBut(int actorId);

    protocol::Switchboard& _transport;
    protocol::RoomSettings _settings;
    std::string _salt;
    // Empty for a room without a password.
    std::string _passwordHash;
    int _lastActorId = 0;
    std::map<int, Member> _members;
    // The members' actor ids in the order in which they came.
    std::vector<int> _arrivals;
    // The ids of those who have left, and when, in that order.
    std::deque<std::pair<int, double>> _departures;
    // The addresses of those who have left, and when they last did.
    std::map<std::string, double> _leavers;
    // The members' actor ids and peers, for quick sending.
    std::vector<std::pair<int, PeerId>> _roster;
    std::vector<PeerId> _recipients;
    std::map<int, ValueTable> _guestTables;
    // In the order of their creation.
    std::vector<protocol::Spawn> _objects;
    std::set<int> _destroyedSceneViews;
};

}  // namespace vantorra::server::rooms
