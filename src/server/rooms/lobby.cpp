/*
 * Keeps one version's rooms on this worker and brings the shared directory and the watching
 * clients up to date. A new or emptied room reaches the directory at once, while other changes
 * gather as names until the next SendNews. That call first pushes them out through Publish, then
 * has Catch compare the directory with what watchers were last told. Watchers get only the
 * difference; newcomers get the whole list, and are watchers from then on.
 */
#include "server/rooms/lobby.h"

#include <algorithm>

namespace vantorra::server::rooms {
namespace {

using namespace protocol;

constexpr std::size_t kListingsPerMessage = 64;

}  // namespace

Lobby::Lobby(Switchboard& transport, RoomDirectory& directory, std::string version, Place place)
    : _transport(transport), _directory(directory), _version(std::move(version)), _place(std::move(place)) {}

Lobby::~Lobby() {
    for (const auto& entry : _rooms) {
        _directory.Withdraw(_version, entry.first, _place);
    }
    _directory.SetCounts(_version, _place, 0, 0);
}

Room* Lobby::Find(const std::string& name) {
    const auto found = _rooms.find(name);
    return found == _rooms.end() ? nullptr : &found->second;
}

// The directory knows the room at once, not with the next news: a join for it then finds it, and only a name that is
// kept and has no room yet is unknown to a join.
Room& Lobby::Create(RoomSettings settings) {
    // Copied first, because the settings are moved into the room on the next line.
    const std::string name = settings.name;
    Room& room = _rooms.try_emplace(name, _transport, std::move(settings)).first->second;
    _directory.Publish(_version, name, {.place = _place, .listing = room.Listing(), .visible = room.IsVisible()});
    return room;
}

// An empty room leaves every list at once, and its name is free: it is not left for the next news, which a lobby
// that has lost its last client with it would never send.
void Lobby::NoteChange(Room& room) {
    if (!room.IsEmpty()) {
        _changed.insert(room.Name());
        return;
    }
    // The copy outlives the room, which the erase destroys; the caller's reference is dangling
    // after this.
    const std::string name = room.Name();
    _rooms.erase(name);
    _changed.erase(name);
    _directory.Withdraw(_version, name, _place);
}

void Lobby::Publish(double now) {
    for (const std::string& name : _changed) {
        const Room* room = Find(name);
        if (!room) {
            _directory.Withdraw(_version, name, _place);
            continue;
        }
        // A room counts as having a free seat only if a stranger without a password would be
        // admitted now.
        _directory.Publish(_version, name,
                           {.place = _place,
                            .listing = room->Listing(),
                            .visible = room->IsVisible(),
                            .freeSeat = room->IsVisible() && !room->HasPassword() && !room->WhyNotAdmit("", now)});
    }
    _changed.clear();
    // With 10 clients, 3 watchers and 1 newcomer, the counts set are 10 and 6.
    const int watching = static_cast<int>(_watchers.size() + _newcomers.size());
    _directory.SetCounts(_version, _place, _clients, _clients - watching);
}

std::vector<RoomListing> Lobby::Catch() {
    std::vector<RoomListing> news;
    // Read before the listings: a change landing between the two reads is then looked at again
    // next time, not missed.
    const std::uint64_t revision = _directory.Revision(_version);
    if (revision == _publishedRevision) return news;
    _publishedRevision = revision;
    std::map<std::string, RoomListing> listings = _directory.Listings(_version);
    for (auto& [name, listing] : listings) {
        const auto told = _published.find(name);
        if (told == _published.end() || told->second != listing) news.push_back(listing);
    }
    for (const auto& entry : _published) {
        if (!listings.contains(entry.first)) news.push_back({.name = entry.first, .removed = true});
    }
    _published = std::move(listings);
    return news;
}

void Lobby::SendNews(double now) {
    Publish(now);
    const std::vector<RoomListing> news = Catch();
    const OnlineCounts counts = _directory.Counts(_version);
    if (!news.empty() || counts != _publishedCounts) {
        // Stored before sending, since Send puts these counts into each message.
        _publishedCounts = counts;
        if (!_watchers.empty()) Send(std::vector(_watchers.begin(), _watchers.end()), news);
    }
    if (_newcomers.empty()) return;

    const std::vector newcomers(_newcomers.begin(), _newcomers.end());
    std::vector<RoomListing> listings;
    // Taken after Catch, so newcomers start from the same state that the next difference builds
    // on.
    for (const auto& entry : _published) {
        listings.push_back(entry.second);
    }
    Send(newcomers, listings);
    _transport.Send(newcomers, Encode({LobbyEntered{}}), true);
    _watchers.merge(_newcomers);
}

void Lobby::Send(std::span<const PeerId> peers, const std::vector<RoomListing>& listings) {
    auto next = listings.begin();
    // Runs at least once, so that changed counts go out even without listings; 150 listings go as
    // 64, 64 and 22.
    do {
        const auto end = next + std::min<std::ptrdiff_t>(kListingsPerMessage, listings.end() - next);
        _transport.Send(peers, Encode({LobbyNews{{next, end}, _publishedCounts}}), true);
        next = end;
    } while (next != listings.end());
}

}  // namespace vantorra::server::rooms
