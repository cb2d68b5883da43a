#include "server/rooms/reception.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

namespace vantorra::server::rooms {
namespace {

using namespace protocol;

constexpr double kReserveSeconds = 4;
// Entering the lobby or a room makes the server send far more than it was sent, and a join may be a password guess.
constexpr double kCreditPerMove = 100;
// A worker with fewer free seats than this share of them, at most the most that one pass of the transport seats,
// sends newcomers to a roomier one.
constexpr int kSpareSeatsShare = 16;
constexpr int kMostSpareSeats = 256;
constexpr double kMovingSeconds = 2;
// A worker that is full gives a newcomer the seat of the peer that has gone longest without saying hello, once that
// is longer than an honest client takes to say it: newcomers never close each other.
constexpr double kHelloSeconds = 1;
// What peers cause to be logged, such as their drops, is logged only so often; beyond it, counted.
constexpr int kLogLinesAMinute = 60;

// 0, which is no ticket, for anything but a ticket that this or another server could have given.
std::int64_t TicketOf(const std::string& text) {
    std::int64_t ticket = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticket);
    return error == std::errc() && end == text.data() + text.size() && ticket > 0 ? ticket : 0;
}

template <class Body>
constexpr bool kShowsInLobby = std::is_same_v<Body, WriteRoom> || std::is_same_v<Body, WriteFlag>;

}  // namespace

Reception::Reception(Switchboard& transport, RoomDirectory& directory, AddressBook& addresses, Place place,
                     RoomLimits limits, LogSink log)
    : _transport(transport),
      _directory(directory),
      _addresses(addresses),
      _place(std::move(place)),
      _limits(limits),
      _log(CapLines(std::move(log), kLogLinesAMinute)),
      _mail(std::make_shared<Mailbox>()) {
    NoteSeats();
}

Reception::~Reception() {
    _mail->Close();
}

Reception::Peer* Reception::Find(PeerId id) {
    return id >= 0 && id < std::ssize(_peers) && _peers[id] ? &*_peers[id] : nullptr;
}

void Reception::DropAll() {
    for (const std::optional<Peer>& peer : _peers) {
        if (peer) _transport.Drop(peer->id, Farewell::ShuttingDown);
    }
}

// Whatever serving one peer raises ends that peer's connection alone.
void Reception::OnEvent(const Transport::Event& event) {
    try {
        if (event.kind == Transport::Event::Kind::Connected) return OnConnected(event.peer, event.word == kDialForRoom);
        Peer* peer = Find(event.peer);
        if (!peer) return;
        if (event.kind == Transport::Event::Kind::Disconnected) return Forget(*peer);
        try {
            OnPacket(*peer, event.bytes);
        } catch (const Misbehaviour& offence) {
            Drop(*peer, Farewell::Misbehaviour, fmt::format("it sent {}", offence.what()));
        }
    } catch (...) {
        Fail(event.peer);
    }
}

void Reception::Fail(PeerId id) noexcept {
    const std::string kind = CurrentFailureKind();
    try {
        _log(fmt::format("Dropped {}: serving it failed, and only its connection was ended: {}",
                         _transport.AddressOf(id), kind));
    } catch (...) {
        // The line is lost; the connection still ends.
    }
    try {
        _transport.Drop(id, Farewell::ShuttingDown);
        if (Peer* peer = Find(id)) Forget(*peer);
    } catch (...) {
        // What could not be given back in order is forgotten all the same.
        if (Find(id)) {
            --_peerCount;
            _peers[id].reset();
        }
    }
}

void Reception::OnConnected(PeerId id, bool forRoom) {
    if (Peer* stale = Find(id)) Forget(*stale);
    if (id >= std::ssize(_peers)) _peers.resize(std::max<std::size_t>(id + 1, protocol::Transport::kMaxPeers));
    Peer& peer = _peers[id].emplace(
        Peer{id, Uptime(), "", _limits.messagesPerSecond * kReserveSeconds, _limits.bytesPerSecond * kReserveSeconds});
    peer.serial = ++_lastSerial;
    ++_peerCount;
    NoteSeats();
    std::string address = _transport.HostOf(id);
    switch (_addresses.Connect(address)) {
        case AddressBook::Verdict::Yes:
            peer.address = std::move(address);
            // One that comes for a room here, with the ticket of the name kept here or for a room that is here, is
            // never sent on: before its request is read, it would ask where the name is not kept for it, or the room
            // is not. A worker that has no seat left for it tells it so.
            if (!forRoom && SendElsewhere(peer)) return;
            if (_peerCount > _limits.maxPeers && !MakeRoomFor(peer)) {
                return Drop(peer, Farewell::ServerFull, "the server is full");
            }
            return;
        case AddressBook::Verdict::No:
            return Drop(
                peer, Farewell::ServerFull,
                fmt::format("its address has {} connections already; more are refused without a line until one goes",
                            _limits.connectionsPerAddress));
        case AddressBook::Verdict::NoAgain: return Drop(peer, Farewell::ServerFull, "");
    }
}

bool Reception::SendElsewhere(Peer& peer) {
    const int free = _limits.maxPeers - _peerCount;
    const int spare = std::clamp(_limits.maxPeers / kSpareSeatsShare, 1, kMostSpareSeats);
    if (free >= spare) return false;
    const std::optional<std::pair<Place, int>> roomiest = _directory.RoomiestWorker(_place);
    // One that is near its limit itself takes a newcomer only from a worker that has none left.
    if (!roomiest || roomiest->second <= (free < 0 ? 0 : spare)) return false;
    peer.moving = true;
    // It is counted where it arrives.
    _addresses.Disconnect(peer.address);
    peer.address.clear();
    HandOver(peer, roomiest->first, "", "");
    return true;
}

bool Reception::MakeRoomFor(const Peer& newcomer) {
    const double now = Uptime();
    Peer* longest = nullptr;
    for (std::optional<Peer>& present : _peers) {
        if (!present || present->lobby || present->id == newcomer.id) continue;
        if (now - present->connectedAt < kHelloSeconds) continue;
        if (!longest || present->connectedAt < longest->connectedAt) longest = &*present;
    }
    if (!longest) return false;
    Drop(*longest, Farewell::Silence,
         fmt::format("it said no hello in {:.0f} s, and the full worker gave its seat to a newcomer",
                     now - longest->connectedAt));
    return true;
}

void Reception::NoteSeats() {
    _directory.SetFreeSeats(_place, _limits.maxPeers - _peerCount);
}

void Reception::OnPacket(Peer& peer, std::string_view bytes) {
    if (bytes.size() > kMaxClientPacketBytes) throw Misbehaviour("an oversized packet");
    Charge(peer, bytes.size());
    if (peer.moving) return;
    // States are most of what comes, and need no more than their sender written in.
    if (peer.room && RestampState(bytes, peer.actorId, _stamped)) return peer.room->Relay(peer.actorId, _stamped);
    std::optional<Message> message = Decode(bytes);
    if (!message) throw Misbehaviour("a malformed packet");
    const bool greeted = peer.lobby != nullptr;
    if (greeted == std::holds_alternative<Hello>(message->body)) throw Misbehaviour("no hello, or a second one");
    std::visit([&](auto& body) { Handle(peer, std::move(body)); }, message->body);
}

void Reception::Charge(Peer& peer, std::size_t bytes) const {
    peer.messageCredit -= 1;
    peer.byteCredit -= static_cast<double>(bytes);
    if ((_limits.messagesPerSecond > 0 && peer.messageCredit < 0) ||
        (_limits.bytesPerSecond > 0 && peer.byteCredit < 0)) {
        throw Misbehaviour("a flood");
    }
}

void Reception::KeepHouse(double elapsed) {
    _directory.ForgetLapsed();
    const auto refill = [elapsed](double& credit, double rate) {
        credit = std::min(credit + rate * elapsed, rate * kReserveSeconds);
    };
    const double now = Uptime();
    std::vector<PeerId> silent;
    std::vector<PeerId> slow;
    std::vector<PeerId> moved;
    for (std::optional<Peer>& present : _peers) {
        if (!present) continue;
        Peer& peer = *present;
        const PeerId id = peer.id;
        refill(peer.messageCredit, _limits.messagesPerSecond);
        refill(peer.byteCredit, _limits.bytesPerSecond);
        const double silence = peer.lobby ? _transport.SilentSeconds(id) : now - peer.connectedAt;
        if (peer.moving && silence > kMovingSeconds) {
            moved.push_back(id);
        } else if (silence > _limits.silenceSeconds) {
            silent.push_back(id);
        } else if (IsOverQueued(peer, now)) {
            slow.push_back(id);
        }
    }
    // A newcomer that was sent elsewhere has had time to go, and its seat is for others.
    for (const PeerId id : moved) {
        Drop(*Find(id), Farewell::ServerFull, "");
    }
    for (const PeerId id : silent) {
        Drop(*Find(id), Farewell::Silence, "it fell silent");
    }
    for (const PeerId id : slow) {
        Drop(*Find(id), Farewell::Silence,
             fmt::format("it reads too slowly: {} kB have waited for it for {} s", _transport.QueuedBytes(id) / 1024,
                         _limits.queuedSeconds));
    }
    _addresses.Tidy(now);

    std::erase_if(_lobbies, [](const auto& entry) { return entry.second.IsDeserted(); });
    // The whole list that the lobby's newcomers get with the news is a burst of the server's own.
    for (auto& entry : _lobbies) {
        std::vector<std::pair<PeerId, std::size_t>> newcomers;
        for (const PeerId id : entry.second.Newcomers()) {
            newcomers.emplace_back(id, _transport.QueuedBytes(id));
        }
        entry.second.SendNews(now);
        for (const auto& [id, before] : newcomers) {
            if (Peer* peer = Find(id)) NoteBurst(*peer, before);
        }
    }
}

// What is left of a burst is not held against the peer, but what it fails to take beyond that is.
bool Reception::IsOverQueued(Peer& peer, double now) {
    const std::size_t queued = _transport.QueuedBytes(peer.id);
    peer.burstBytes = std::min(peer.burstBytes, queued);
    if (_limits.queuedBytes == 0 || queued - peer.burstBytes <= _limits.queuedBytes) {
        peer.overQueuedSince = 0;
        return false;
    }
    if (peer.overQueuedSince == 0) peer.overQueuedSince = now;
    return now - peer.overQueuedSince >= _limits.queuedSeconds;
}

void Reception::Drop(Peer& peer, Farewell farewell, std::string_view reason) {
    if (!reason.empty()) _log(fmt::format("Dropped {}: {}", _transport.AddressOf(peer.id), reason));
    _transport.Drop(peer.id, farewell);
    Forget(peer);
}

void Reception::Forget(Peer& peer) {
    if (peer.room) ExitRoom(peer);
    if (peer.lobby) {
        peer.lobby->Unwatch(peer.id);
        peer.lobby->Disconnect();
    }
    if (!peer.address.empty()) _addresses.Disconnect(peer.address);
    --_peerCount;
    NoteSeats();
    _peers[peer.id].reset();
}

void Reception::Handle(Peer& peer, Hello hello) {
    if (hello.protocolVersion != kProtocolVersion) throw Misbehaviour("another version of the protocol");
    if (hello.gameVersion.size() > kMaxNameBytes) throw Misbehaviour("an overlong game version");
    peer.lobby =
        &_lobbies.try_emplace(hello.gameVersion, _transport, _directory, hello.gameVersion, _place).first->second;
    peer.lobby->Connect();
    Send(peer, {Welcome{Uptime()}});
    Watch(peer);
}

void Reception::Handle(Peer& peer, ClockQuery query) {
    Send(peer, {ClockReply{query.clientTime, Uptime()}});
}

// A request that is refused before any room is looked at in earnest takes none of the peer's joins, nor does a join
// that is handed to another worker: it counts where it is answered. A create counts where it is handed over, since a
// name is kept there, and again where it is created. Whether a join is left, and whether the address may still claim
// a name, are asked before any name is looked at, so that one whose joins or claims are spent hears "too many tries"
// whatever the name, and learns nothing of which names are taken; a request that then counts for none gives its join
// back.
void Reception::Handle(Peer& peer, CreateRoom request) {
    if (!MayAskForRoom(peer, request.player)) return;
    if (!Room::Accepts(request.settings)) return Refuse(peer, Refusal::Invalid);
    if (!_directory.MayClaim(peer.address)) return Refuse(peer, Refusal::TooManyTries);
    if (!TakeJoin(peer)) return;
    const std::string& name = request.settings.name;
    const std::string& version = peer.lobby->Version();
    const std::int64_t ticket = TicketOf(request.ticket);
    const std::optional<Place> chosen =
        peer.lobby->Find(name) ? std::nullopt : _directory.PlaceNewRoom(version, name, _place, ticket);
    if (!chosen) {
        GiveBackJoin(peer);
        return Refuse(peer, Refusal::NameTaken);
    }
    // The answer comes at once when the directory decides alone, and else later from the database's side, as mail;
    // the peer's other messages are served meanwhile.
    peer.creating = true;
    const std::string asked = name;
    const auto held = std::make_shared<CreateRoom>(std::move(request));
    const std::optional<RoomDirectory::Reserved> atOnce =
        _directory.Reserve(version, asked, *chosen, _place, ticket, peer.address, _mail,
                           [this, id = peer.id, serial = peer.serial, held](const RoomDirectory::Reserved& reserved) {
                               Peer* waiting = Find(id);
                               if (!waiting || waiting->serial != serial) return;
                               try {
                                   Created(*waiting, std::move(*held), reserved);
                               } catch (...) {
                                   Fail(id);
                               }
                           });
    if (atOnce) Created(peer, std::move(*held), *atOnce);
}

void Reception::Created(Peer& peer, CreateRoom request, const RoomDirectory::Reserved& reserved) {
    peer.creating = false;
    const std::string& name = request.settings.name;
    if (!reserved.place || peer.lobby->Find(name)) {
        GiveBackJoin(peer);
        // A database that did not answer in time decided nothing: the creator may try again.
        return Refuse(
            peer, reserved.claimed == RoomDirectory::Claimed::Unanswered ? Refusal::TooManyTries : Refusal::NameTaken);
    }
    if (*reserved.place != _place) return HandOver(peer, *reserved.place, name, std::to_string(reserved.ticket));
    EnterRoom(peer, peer.lobby->Create(std::move(request.settings)), std::move(request.player));
}

void Reception::TakeMail() {
    _mail->Deliver([this] { _log("An answer for this worker failed, and was dropped: " + CurrentFailureKind()); });
}

void Reception::Handle(Peer& peer, JoinRoom request) {
    if (!MayAskForRoom(peer, request.player)) return;
    if (!TakeJoin(peer)) return;
    Room* room = peer.lobby->Find(request.name);
    if (!room) {
        const std::optional<Place> place = _directory.Find(peer.lobby->Version(), request.name);
        if (place && *place != _place) {
            GiveBackJoin(peer);
            return HandOver(peer, *place, request.name, "");
        }
        // One that asks again and again for a name without a room, as for a kept one, pays for each.
        return Refuse(peer, Refusal::NoSuchRoom);
    }
    // A guesser who has used up its tries, or tries a room that has had too many wrong ones, learns nothing more.
    if (room->HasPassword() && !MayTryPassword(peer, *room)) return Refuse(peer, Refusal::TooManyTries);
    if (const std::optional<Refusal> reason = room->WhyNotAdmit(request.password, Uptime())) {
        if (*reason == Refusal::WrongPassword) NoteWrongPassword(peer, *room);
        return Refuse(peer, *reason);
    }
    EnterRoom(peer, *room, std::move(request.player));
}

// The fullest room that can take the asker: one here is asked at once, and what the directory says of a room elsewhere
// is taken as it stands.
void Reception::Handle(Peer& peer, JoinRandomRoom request) {
    if (!MayAskForRoom(peer, request.player)) return;
    if (!TakeJoin(peer)) return;
    Room* chosen = nullptr;
    for (const auto& [name, place] : _directory.FindFreeSeats(peer.lobby->Version())) {
        if (place != _place) {
            GiveBackJoin(peer);
            return HandOver(peer, place, name, "");
        }
        Room* room = peer.lobby->Find(name);
        if (room && !room->HasPassword() && !room->WhyNotAdmit("", Uptime())) {
            chosen = room;
            break;
        }
    }
    if (!chosen) return Refuse(peer, Refusal::NoMatch);
    EnterRoom(peer, *chosen, std::move(request.player));
}

void Reception::Handle(Peer& peer, LeaveRoom) {
    if (!peer.room) return;
    ExitRoom(peer);
    Send(peer, {RoomExited{}});
    Watch(peer);
}

// All other messages are either for the peer's room or the server's own to send.
template <class Body>
void Reception::Handle(Peer& peer, Body body) {
    if constexpr (requires { body.sender; }) {
        if (!peer.room) return;
        body.sender = peer.actorId;
        peer.room->Handle(std::move(body));
        if (kShowsInLobby<Body>) peer.lobby->NoteChange(*peer.room);
    } else {
        throw Misbehaviour("a message that only a server sends");
    }
}

bool Reception::MayAskForRoom(Peer& peer, const PlayerRecord& player) {
    if (peer.room) throw Misbehaviour("a request for a room from inside one");
    if (peer.creating) {
        Refuse(peer, Refusal::TooManyTries);
        return false;
    }
    peer.messageCredit -= kCreditPerMove;
    if (Room::Accepts(player)) return true;
    Refuse(peer, Refusal::Invalid);
    return false;
}

bool Reception::TakeJoin(Peer& peer) {
    const double now = Uptime();
    if (peer.joins.Has(now, _limits.joinsPerMinute) && _addresses.TakeJoin(peer.address, now)) {
        peer.joins.Take(now, _limits.joinsPerMinute);
        return true;
    }
    Refuse(peer, Refusal::TooManyTries);
    return false;
}

void Reception::GiveBackJoin(Peer& peer) {
    const double now = Uptime();
    peer.joins.GiveBack(now, _limits.joinsPerMinute);
    _addresses.GiveBackJoin(peer.address, now);
}

// The room's own limit spares the addresses of its members and of those who left it lately, so that strangers'
// guesses do not keep out a player who comes back after a lost connection. Its address's limit still holds.
bool Reception::MayTryPassword(Peer& peer, Room& room) {
    const double now = Uptime();
    if (!_addresses.MayGuessPassword(peer.address, now)) return false;
    if (room.wrongPasswords.Has(now, _limits.wrongPasswordsPerMinutePerRoom) || room.LeftLately(peer.address, now)) {
        return true;
    }
    return std::any_of(_peers.begin(), _peers.end(), [&](const std::optional<Peer>& other) {
        return other && other->room == &room && other->address == peer.address;
    });
}

void Reception::NoteWrongPassword(Peer& peer, Room& room) {
    const double now = Uptime();
    room.wrongPasswords.Take(now, _limits.wrongPasswordsPerMinutePerRoom);
    const bool roomTakesMore = room.wrongPasswords.Has(now, _limits.wrongPasswordsPerMinutePerRoom);
    const bool addressTriesMore = _addresses.NoteWrongPassword(peer.address, now);
    std::string line = fmt::format("A wrong password for the room \"{}\" from {}", Printable(room.Name()),
                                   _transport.AddressOf(peer.id));
    if (!roomTakesMore) line += "; the room takes no more for a while";
    if (!addressTriesMore) line += "; the address may try no more for a while";
    _log(line);
}

void Reception::EnterRoom(Peer& peer, Room& room, PlayerRecord player) {
    peer.lobby->Unwatch(peer.id);
    peer.room = &room;
    SendBurst(peer, [&] { peer.actorId = room.Admit(peer.id, std::move(player), Uptime()); });
    peer.lobby->NoteChange(room);
}

void Reception::Watch(Peer& peer) {
    SendBurst(peer, [&] { peer.lobby->Watch(peer.id); });
}

template <class Sending>
void Reception::SendBurst(Peer& peer, Sending send) {
    const std::size_t before = _transport.QueuedBytes(peer.id);
    send();
    NoteBurst(peer, before);
}

void Reception::NoteBurst(Peer& peer, std::size_t queuedBefore) {
    const std::size_t after = _transport.QueuedBytes(peer.id);
    peer.burstBytes = std::min(peer.burstBytes, queuedBefore) + (after > queuedBefore ? after - queuedBefore : 0);
}

void Reception::ExitRoom(Peer& peer) {
    Room& room = *std::exchange(peer.room, nullptr);
    room.Dismiss(peer.actorId, Uptime());
    room.NoteLeaving(peer.address, Uptime());
    peer.lobby->NoteChange(room);
}

void Reception::Refuse(Peer& peer, Refusal reason) {
    Send(peer, {Refused{reason}});
}

// The client leaves this worker for that one and asks there again.
void Reception::HandOver(Peer& peer, const Place& place, const std::string& room, std::string ticket) {
    Send(peer, {protocol::HandOver{place.host, place.port, room, std::move(ticket)}});
}

void Reception::Send(Peer& peer, Message message) {
    _transport.Send(peer.id, Encode(std::move(message)), true);
}

}  // namespace vantorra::server::rooms
