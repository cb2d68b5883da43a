/*
 * A front that passes calls on to a Session, which holds the link, the stage, the room, the
 * players and the connection. What is decided here is mostly what to answer when there is no
 * connection or room, or in offline mode. Messages leave through the session's Send and are
 * handled through Dispatch, or directly through Receive.
 */
#include "platform/relay/client.h"

#include "platform/base/error.h"
#include "platform/relay/session.h"
#include "protocol/transport.h"

namespace vantorra::relay {
namespace {

// Cuts between characters, so that the name stays valid UTF-8.
std::string_view Shortened(std::string_view name) {
    std::size_t length = std::min(name.size(), protocol::kMaxNameBytes);
    // Bytes of the form 10xxxxxx continue a character. If the limit falls between the two bytes of
    // "é", C3 and A9, the cut moves back before C3. A name that fits skips the loop, which also
    // avoids reading past its end.
    while (length > 0 && length < name.size() && (name[length] & 0xC0) == 0x80) {
        --length;
    }
    return name.substr(0, length);
}

}  // namespace

void RaiseMissing(const char* what) {
    throw NullReferenceError(std::string("null reference: no ") + what);
}

const char* NameOf(Link link) {
    constexpr std::array kNames{"Disconnected", "Connecting", "InitializingApplication", "Connected", "Disconnecting"};
    // The names must keep the order of the enum; a value beyond the table throws instead of
    // reading outside it.
    return kNames.at(static_cast<std::size_t>(link));
}

const char* NameOf(Stage stage) {
    constexpr std::array kNames{"NeverConnected", "Disconnected", "Connecting", "ToLobby", "InLobby",
                                "Joining",        "InRoom",       "Leaving",    "Offline"};
    return kNames.at(static_cast<std::size_t>(stage));
}

Client::Client(Audience audience, ObjectSink* objects)
    : _session(std::make_unique<Session>(*this, std::move(audience), objects)) {}

// Defined here because the unique_ptr can destroy a Session only where that type is complete.
Client::~Client() = default;

void Client::SetServer(protocol::Address address) {
    _session->server = std::move(address);
}

bool Client::Connect(std::string_view gameVersion) {
    return _session->Connect(gameVersion);
}

void Client::Disconnect() {
    _session->Disconnect();
}

void Client::Abandon() {
    _session->Reset();
}

// Switching off acts only in offline mode, so passing false never hangs up a live connection.
void Client::SetOffline(bool offline) {
    if (offline) {
        _session->GoOffline();
    } else if (IsOffline()) {
        _session->Disconnect();
    }
}

Link Client::GetLink() const {
    return _session->link;
}

Stage Client::GetStage() const {
    return _session->stage;
}

int Client::Ping() const {
    return _session->connection ? _session->connection->Ping() : 0;
}

double Client::NetworkTime() const {
    // Without a connection the local clock stands in. The two may differ, so the time can jump
    // when a connection comes or goes.
    return _session->connection ? _session->connection->ServerTime() : protocol::SteadySeconds();
}

const std::vector<RoomListing>& Client::RoomList() const {
    return _session->roomList;
}

const OnlineCounts& Client::Counts() const {
    return _session->counts;
}

void Client::CreateRoom(const RoomSettings& settings) {
    _session->CreateRoom(settings);
}

void Client::JoinRoom(std::string_view name, std::string_view password) {
    _session->JoinRoom(name, password);
}

void Client::JoinRandomRoom() {
    _session->JoinRandomRoom();
}

void Client::LeaveRoom() {
    _session->LeaveRoom();
}

RoomRef Client::CurrentRoom() const {
    return _session->room;
}

const ValueTable& Client::RoomProperties() const {
    // Static, so that the returned reference stays valid after the call.
    static const ValueTable kNone;
    return InRoom() ? _session->room->Properties() : kNone;
}

PlayerRef Client::LocalPlayer() const {
    return _session->local;
}

void Client::SetPlayerName(std::string_view name) {
    NetPlayer& local = *_session->local;
    // Compared after shortening, so a long name that is cut to the present one changes and sends
    // nothing.
    if (local._name == Shortened(name)) return;
    local._name = Shortened(name);
    if (_session->ReachesRoom()) _session->Send({protocol::Rename{.name = local._name}});
}

std::vector<PlayerRef> Client::Players() const {
    return _session->players;
}

std::vector<PlayerRef> Client::OtherPlayers() const {
    std::vector<PlayerRef> others = Players();
    std::erase(others, _session->local);
    return others;
}

PlayerRef Client::FindPlayer(int actorId) const {
    return _session->Find(actorId);
}

PlayerRef Client::Master() const {
    return IsOffline() ? _session->local : _session->Find(_session->masterId);
}

bool Client::IsMaster() const {
    // Online, having no room means not being master, whatever masterId holds.
    return IsOffline() || (_session->room && _session->masterId == _session->local->Id());
}

void Client::InjectJoin(int actorId, std::string_view name) {
    _session->List(actorId, name, {});
}

void Client::InjectLeave(int actorId) {
    // The present master is passed along unchanged, as no server is there to name another.
    _session->Unlist(actorId, _session->masterId);
}

void Client::SetDispatchPaused(bool paused) {
    _session->paused = paused;
}

bool Client::IsDispatchPaused() const {
    return _session->paused;
}

void Client::Dispatch() {
    _session->Dispatch();
}

void Client::SetLockstep(bool lockstep) {
    _session->lockstep = lockstep;
}

void Client::Receive(const protocol::Message& message) {
    _session->Receive(message);
}

void Client::SendToRoom(const protocol::Message& message) {
    // Offline is a stage of its own, so an offline room sends nothing; messages during Joining and
    // Leaving are dropped as well.
    if (_session->stage == Stage::InRoom) _session->Send(message);
}

}  // namespace vantorra::relay
