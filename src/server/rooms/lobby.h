#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "server/rooms/directory.h"
#include "server/rooms/room.h"

namespace vantorra::server::rooms {

// The rooms of one game version on one worker, and the clients there who look at the list of every worker's rooms.
// Changes are gathered and sent together.
class Lobby {
public:
    Lobby(protocol::Switchboard& transport, RoomDirectory& directory, std::string version, Place place);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    const std::string& Version() const { return _version; }

    // Every client of this version is counted from Connect to Disconnect, and watches the list while not in a room.
    void Connect() { ++_clients; }
    void Disconnect() { --_clients; }
    bool IsDeserted() const { return _clients == 0; }
    // The whole list follows with the next news, and then LobbyEntered; one who goes into a room before is spared it.
    void Watch(PeerId peer) { _newcomers.insert(peer); }
    void Unwatch(PeerId peer) {
        _watchers.erase(peer);
        _newcomers.erase(peer);
    }

    // Those who get the whole list with the next news.
    const std::set<PeerId>& Newcomers() const { return _newcomers; }

    // A room on this worker.
    Room* Find(const std::string& name);
    Room& Create(protocol::RoomSettings settings);
    // To be called after anything that may show in the room's listing. An empty room is destroyed and withdrawn.
    void NoteChange(Room& room);

    // Tells the directory of this worker's changes, and the watchers of everybody's. `now` is the server's time.
    void SendNews(double now);

private:
    void Publish(double now);
    // What has changed in the directory since the watchers were told.
    std::vector<protocol::RoomListing> Catch();
    void Send(std::span<const PeerId> peers, const std::vector<protocol::RoomListing>& listings);

    protocol::Switchboard& _transport;
    RoomDirectory& _directory;
    const std::string _version;
    const Place _place;
    int _clients = 0;
    std::set<PeerId> _watchers;
    std::set<PeerId> _newcomers;
    std::map<std::string, Room> _rooms;
    std::set<std::string> _changed;
    // What the watchers have been told.
    std::uint64_t _publishedRevision = 0;
    std::map<std::string, protocol::RoomListing> _published;
    protocol::OnlineCounts _publishedCounts;
};

}  // namespace vantorra::server::rooms
