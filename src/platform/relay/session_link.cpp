/*
 * Carries a session from connecting to closing and feeds what arrives to its handlers. Connect
 * opens the connection; each Dispatch then runs deferred steps and takes arrivals, passing
 * statuses to OnStatus and messages through Receive to the Handle overload for their type. `link`
 * tracks the connection and `stage` the place in lobby or room, and several handlers test them to
 * ignore what comes out of turn. Offline play uses the same two fields with no connection behind
 * them.
 */
#include <algorithm>

#include "platform/relay/object_sink.h"
#include "platform/relay/session.h"

namespace vantorra::relay {
namespace {

using namespace protocol;

// Longer than any of the connection's own time-outs.
constexpr double kLockstepPatienceSeconds = 10;
// A flood must not keep a frame from ending.
constexpr int kMaxArrivalsPerDispatch = 4096;

}  // namespace

Client::Session::Session(Client& client, Audience audience, ObjectSink* objects)
    : _client(client), _audience(std::move(audience)), _objects(objects) {
    local = MakePlayer(0, "", {});
    players = {local};
}

bool Client::Session::Connect(std::string_view gameVersion) {
    // GoOffline leaves the link at Connected, so without this reset the next test would refuse the
    // attempt.
    if (stage == Stage::Offline) Reset();
    if (link != Link::Disconnected) return false;
    connection = std::make_unique<Connection>(server, std::string(gameVersion));
    link = Link::Connecting;
    stage = Stage::Connecting;
    return true;
}

void Client::Session::Disconnect() {
    if (stage == Stage::Offline) return Reset();
    if (link == Link::Disconnected) return;
    link = Link::Disconnecting;
    // Dispatch takes nothing while paused, so the status that ends the connection, and the reset
    // that follows it, would not be reached.
    paused = false;
    connection->Close();
}

void Client::Session::GoOffline() {
    if (link != Link::Disconnected) return;
    // Connected without a connection object, so Send drops whatever it is given.
    link = Link::Connected;
    stage = Stage::Offline;
    EnterRoom({.name = "offline room"}, 1, 1);
}

void Client::Session::Send(Message message) {
    if (connection && link == Link::Connected) connection->Send(std::move(message));
}

void Client::Session::Dispatch() {
    // The count is taken beforehand, so a step queued by another step waits for the next dispatch.
    // A step may also reset the session, which empties the queue; hence the second test.
    for (std::size_t left = _deferred.size(); left > 0 && !paused && !_deferred.empty(); --left) {
        // Moved out first, because a reset within the step clears the queue that held it.
        const std::function<void()> step = std::move(_deferred.front());
        _deferred.pop_front();
        step();
    }

    // A new attempt or request made by a listener belongs to a later frame, as it would with a real delay.
    bool mayWait = lockstep;
    for (int left = kMaxArrivalsPerDispatch; left > 0 && connection && !paused; --left) {
        // Once false, this stays false for the rest of the dispatch: when the stage is found to be
        // InLobby, what remains is drained with a time-out of 0.
        mayWait = mayWait && AwaitsServer();
        std::optional<Connection::Arrival> arrival = connection->Take(mayWait ? kLockstepPatienceSeconds : 0);
        if (!arrival) break;
        if (arrival->status) {
            mayWait = mayWait && *arrival->status == ConnectionStatus::Connected;
            OnStatus(*arrival->status);
        } else {
            Receive(arrival->message);
        }
    }
}

void Client::Session::Receive(const Message& message) {
    // While the link is closing, late messages are dropped and only statuses still count.
    if (link != Link::Disconnecting) std::visit([this](const auto& body) { Handle(body); }, message.body);
}

bool Client::Session::AwaitsServer() const {
    return link == Link::Disconnecting || (stage != Stage::InLobby && stage != Stage::InRoom);
}

void Client::Session::OnStatus(ConnectionStatus status) {
    if (status == ConnectionStatus::Connected) {
        if (link == Link::Connecting) link = Link::InitializingApplication;
        return;
    }
    // Reset overwrites the link, so it is kept here. The reset comes before the callbacks because
    // it would otherwise wipe out a new attempt that a listener starts from one.
    const Link before = link;
    Reset();
    if (before == Link::Connecting || before == Link::InitializingApplication) {
        return Tell([](Listener& listener) { listener.OnConnectFailed(); });
    }
    if (before == Link::Connected) Tell([](Listener& listener) { listener.OnConnectionLost(); });
    Tell([](Listener& listener) { listener.OnDisconnected(); });
}

void Client::Session::Reset() {
    connection.reset();
    link = Link::Disconnected;
    stage = Stage::Disconnected;
    paused = false;
    roomList.clear();
    counts = {};
    _deferred.clear();
    ForgetRoom();
}

void Client::Session::Handle(const Welcome&) {
    if (link != Link::InitializingApplication) return;
    link = Link::Connected;
    stage = Stage::ToLobby;
    Tell([](Listener& listener) { listener.OnConnected(); });
}

void Client::Session::Handle(const LobbyNews& news) {
    counts = news.counts;
    // Merges changes into the known list: with A and B known, news of B removed and C open leaves
    // A and C. A known room is replaced in place and keeps its position.
    for (const RoomListing& listing : news.rooms) {
        const auto sameName = [&](const RoomListing& known) { return known.name == listing.name; };
        const auto known = std::find_if(roomList.begin(), roomList.end(), sameName);
        if (listing.removed) {
            std::erase_if(roomList, sameName);
        } else if (known != roomList.end()) {
            *known = listing;
        } else {
            roomList.push_back(listing);
        }
    }
    if (stage == Stage::InLobby && !news.rooms.empty()) Tell([](Listener& listener) { listener.OnRoomListChanged(); });
}

void Client::Session::Handle(const LobbyEntered&) {
    // A request may be made while still on the way to the lobby. The stage is then Joining and
    // this message is passed over.
    if (stage != Stage::ToLobby) return;
    stage = Stage::InLobby;
    Tell([](Listener& listener) { listener.OnLobbyEntered(); });
}

// The remaining messages are about objects, or are none that a server sends.
template <class Body>
void Client::Session::Handle(const Body& body) {
    if constexpr (requires { _objects->Receive(body, local); }) {
        if (!_objects || !room) return;
        // What an earlier master created for the room is the present one's by now. Without a listed sender or master
        // there is nobody to hand it on from.
        PlayerRef sender = Find(body.sender);
        // With actor 3 gone and actor 2 as master, a Spawn from 3 is handed on as coming from 2,
        // while other kinds from 3 are dropped.
        if (!sender && std::is_same_v<Body, Spawn>) sender = Find(masterId);
        if (sender) _objects->Receive(body, sender);
    }
}

}  // namespace vantorra::relay
