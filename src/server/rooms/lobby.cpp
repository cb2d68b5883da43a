#include "server/rooms/lobby.h"

#include <algorithm>

namespace vantorra::server {
namespace {

using namespace protocol;

constexpr std::size_t kListingsPerMessage = 64;

}  // namespace

void Lobby::Watch(PeerId peer) {
    // The others are brought up to date first, so that one published list serves everybody.
    if (!_changed.empty()) SendNews();
    _watchers.insert(peer);

    std::vector<RoomListing> listings;
    for (const auto& entry : _published) {
        listings.push_back(entry.second);
    }
    Send({&peer, 1}, listings);
    _transport.Send(peer, Encode({LobbyEntered{}}), true);
}

Room* Lobby::Find(const std::string& name) {
    const auto found = _rooms.find(name);
    return found == _rooms.end() ? nullptr : &found->second;
}

Room* Lobby::FindFreeSeat(double now) {
    Room* fullest = nullptr;
    for (auto& [name, room] : _rooms) {
        if (!room.IsVisible() || room.HasPassword() || room.WhyNotAdmit("", now)) continue;
        if (!fullest || room.MemberCount() > fullest->MemberCount()) fullest = &room;
    }
    return fullest;
}

Room& Lobby::Create(RoomSettings settings) {
    const std::string name = settings.name;
    return _rooms.try_emplace(name, _transport, std::move(settings)).first->second;
}

void Lobby::NoteChange(Room& room) {
    const std::string& name = *_changed.insert(room.Name()).first;
    if (room.IsEmpty()) _rooms.erase(name);
}

void Lobby::SendNews() {
    std::vector<RoomListing> news;
    for (const std::string& name : _changed) {
        const Room* room = Find(name);
        if (room && room->IsVisible()) {
            RoomListing listing = room->Listing();
            if (_published[name] == listing) continue;
            _published[name] = listing;
            news.push_back(std::move(listing));
        } else if (_published.erase(name) != 0) {
            news.push_back({.name = name, .removed = true});
        }
    }
    _changed.clear();

    if (news.empty() && Counts() == _publishedCounts) return;
    _publishedCounts = Counts();
    if (!_watchers.empty()) Send(std::vector(_watchers.begin(), _watchers.end()), news);
}

OnlineCounts Lobby::Counts() const {
    return {_clients, _clients - static_cast<int>(_watchers.size()), static_cast<int>(_rooms.size())};
}

void Lobby::Send(std::span<const PeerId> peers, const std::vector<RoomListing>& listings) {
    auto next = listings.begin();
    do {
        const auto end = next + std::min<std::ptrdiff_t>(kListingsPerMessage, listings.end() - next);
        _transport.Send(peers, Encode({LobbyNews{{next, end}, Counts()}}), true);
        next = end;
    } while (next != listings.end());
}

}  // namespace vantorra::server
