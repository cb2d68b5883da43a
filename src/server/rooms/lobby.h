#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "server/rooms/room.h"

namespace vantorra::server {

// The rooms of one game version and the clients who look at their list. Changes are gathered and sent together.
class Lobby {
public:
    explicit Lobby(protocol::Switchboard& transport) : _transport(transport) {}

    // Every client of this version is counted from Connect to Disconnect, and watches the list while not in a room.
    void Connect() { ++_clients; }
    void Disconnect() { --_clients; }
    bool IsDeserted() const { return _clients == 0; }
    // Sends the whole list.
    void Watch(PeerId peer);
    void Unwatch(PeerId peer) { _watchers.erase(peer); }

    Room* Find(const std::string& name);
    // The fullest listed room that has a free seat and no password.
    Room* FindFreeSeat(double now);
    Room& Create(protocol::RoomSettings settings);
    // To be called after anything that may show in the room's listing. An empty room is destroyed.
    void NoteChange(Room& room);

    void SendNews();

private:
    protocol::OnlineCounts Counts() const;
    void Send(std::span<const PeerId> peers, const std::vector<protocol::RoomListing>& listings);

    protocol::Switchboard& _transport;
    int _clients = 0;
    std::set<PeerId> _watchers;
    std::map<std::string, Room> _rooms;
    std::set<std::string> _changed;
    // What the watchers have been told.
    std::map<std::string, protocol::RoomListing> _published;
    protocol::OnlineCounts _publishedCounts;
};

}  // namespace vantorra::server
