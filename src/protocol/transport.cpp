#include "protocol/transport.h"

#include <fmt/core.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/encoding.h"
#include "protocol/transport_library.h"

namespace vantorra::protocol {
namespace {

constexpr std::size_t kChannels = 1;
constexpr int kServerSocketBufferBytes = 8 * 1024 * 1024;
// Each connected peer is pinged once in this time, at a moment set by its seat rather than by when it last answered,
// so that the pings of many peers never bunch into one burst. The library pings only a peer that has confirmed
// nothing for longer.
constexpr enet_uint32 kPingMilliseconds = 1000;
constexpr enet_uint32 kBackstopPingMilliseconds = 2 * kPingMilliseconds;
constexpr double kPingTurnsAPeriod = 10;
// The most datagrams that the library reads in one pass.
constexpr enet_uint32 kDatagramsAPass = 256;
// The library walks every seat of a listener three times a pass, taken or not. It is let walk only up to the highest
// seat that is taken and this many more: as many as one pass can seat, so that no newcomer finds every walked seat
// taken.
constexpr std::size_t kFreeSeatsWalked = kDatagramsAPass;
// Both sides watch SilentSeconds, which is exact; the library's own time-out only backs them up.
constexpr enet_uint32 kBackstopMilliseconds = 60'000;
// Above the protocol's limit, so that an oversized packet is seen and its sender dropped, not left to retry for ever.
constexpr std::size_t kServerReassemblyBytes = 8 * kMaxClientPacketBytes;

ENetAddress Resolve(const std::string& host, int port) {
    ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        throw std::runtime_error(fmt::format("the host name \"{}\" is unknown", host));
    }
    return address;
}

// The library drops without a word a datagram that names a connection it does not know, and its sender would find out
// only by silence. A server answers such a datagram with this: two bytes that no host without compression accepts,
// then the datagram's peer field as it came. The answer is no longer than what it answers.
constexpr enet_uint8 kForgottenMark = 0xFF;
constexpr std::size_t kForgottenBytes = 4;
// A listener asks the sender of a request to connect to show that it reads at its address: it answers FF FE and a
// token made for that address and port alone, and the sender proves it by sending back FF FD and the token. Both are
// shorter than any request to connect.
constexpr enet_uint8 kShowAddressMark = 0xFE;
constexpr enet_uint8 kAddressShownMark = 0xFD;
constexpr std::size_t kTokenBytes = 4;
constexpr std::size_t kShowAddressBytes = 2 + kTokenBytes;

// Anyone may ask whether a listener answers at an address, as a server asks of itself at the address that it gives
// players: FF FC and 8 bytes of its own, answered by FF FB and the same bytes.
constexpr enet_uint8 kAreYouThereMark = 0xFC;
constexpr enet_uint8 kHereMark = 0xFB;
constexpr std::size_t kAreYouThereBytes = 10;

// Requests to connect from senders that have not shown their address take at most this share of a listener's seats
// in all, and this many of one address. Beyond them a sender is asked to show its address, and once it has, its
// requests are seated for as long as its address has seats left. So a flood of requests that never finish, or that
// come from made-up addresses, fills this share alone and keeps nobody out.
constexpr std::size_t kUnshownShare = 32;
constexpr std::size_t kUnshownPerAddress = 4;
// The longest round trip that an honest peer may have, and what the handshake of one takes at the listener if one of
// its datagrams is lost: the listener's answer goes again after the library's first wait of half a second, so the
// handshake ends a round trip after that. With half a second more for a server that is slow to read, a peer that is
// still finishing within kHonestHandshakeSeconds is one that may be honest.
constexpr double kLongestRoundTripSeconds = 1.5;
constexpr double kHonestHandshakeSeconds = kLongestRoundTripSeconds + 0.5 + 0.5;
// A seat whose peer has not finished connecting in this time is given back, whoever the peer is.
constexpr double kHalfOpenSeconds = 3;
// When the share is full, a request to connect takes the seat of a half-open one of the share that has had its time,
// chosen by what a flood has and an honest peer lacks: first those of the addresses that hold more half-open seats of
// the share than kHousehold and none of whose connections has finished lately, which have had kFloodYieldSeconds; then
// the others once they have had kHonestHandshakeSeconds; among them, those of the address that holds the most such
// seats, and then the one seated longest ago. So a flood can never put out a peer that is still answering, nor one
// member of an honest crowd another, while the seats of a flood from few addresses go to newcomers soon.
constexpr double kFloodYieldSeconds = 1;
// How many players behind one address, such as two behind one router, may start together and still be honest.
constexpr std::size_t kHousehold = 2;
// An address one of whose connections has finished within this time is answering: its other half-open seats may be
// honest.
constexpr double kAnsweringSeconds = 10;
// A token is good in the period in which it was made and the next; a shown address stays shown this long.
constexpr double kTokenPeriodSeconds = 10;
constexpr double kShownSeconds = 10;
// At this many, a sender that shows its address takes the place of the one that showed its own longest ago, so that a
// sweep from many addresses and ports that fills the table keeps no newcomer out.
constexpr std::size_t kMostShownAddresses = 8192;
// Each port of an IP address is shown on its own, and one IP address has at most so many shown at once: twice the
// connections that the listener takes from one address, so that one who reconnects finds room. A port beyond them
// stays unshown, and its requests are seated only within the share of those that have not shown theirs; so one host,
// however many ports it answers from, never fills the table for the others. A listener that takes any number of
// connections from one address shows any number of its ports.
constexpr std::size_t kShownPerConnection = 2;
// How often the half-open seats are counted and the late ones given back.
constexpr double kDoorwaySeconds = 0.05;
// What the peers of a listener hold of what they were sent, being put together or waiting to be handed on, is bounded
// beside each peer's own limit: the peers of one IP address hold at most as much as four whole packets of the largest
// size being put together, and all of a listener's peers at most kHeldInAll, beyond which a peer may still hold one
// client packet's worth; a listener that takes any number of connections from one address bounds only the whole. A
// datagram that could take its peer beyond a bound is dropped unread, as if lost: its sender
// sends it again later, and one that keeps trying falls silent and is dropped.
constexpr std::size_t kHeldPerAddress = 4 * kServerReassemblyBytes;
constexpr std::size_t kHeldInAll = 64 * 1024 * 1024;

void WriteMark(std::array<enet_uint8, kShowAddressBytes>& bytes, enet_uint8 mark, std::span<const enet_uint8> token) {
    bytes[0] = kForgottenMark;
    bytes[1] = mark;
    std::copy(token.begin(), token.end(), bytes.begin() + 2);
}

bool HasMark(std::span<const enet_uint8> bytes, enet_uint8 mark) {
    return bytes.size() == kShowAddressBytes && bytes[0] == kForgottenMark && bytes[1] == mark;
}

std::uint64_t KeyOf(const ENetAddress& address) {
    return (static_cast<std::uint64_t>(address.host) << 16) | address.port;
}

// What a listener knows of the requests to connect that it has seated and not yet heard back from.
class Doorway {
public:
    // `perAddress` is the most connections that one IP address may have, or 0 for any number.
    Doorway(std::size_t seats, std::size_t perAddress)
        : _unshownShare(std::max<std::size_t>(seats / kUnshownShare, 1)),
          _mostShownPerAddress(perAddress > 0 ? kShownPerConnection * perAddress : kMostShownAddresses),
          _mostHeldPerAddress(perAddress > 0 ? kHeldPerAddress : kHeldInAll),
          _since(seats),
          _held(seats) {
        if (RAND_bytes(_key.data(), static_cast<int>(_key.size())) != 1) {
            throw std::runtime_error("no source of randomness");
        }
    }

    // Whether the library may seat the request to connect that the host has just read; if not, its sender is asked to
    // show its address.
    bool Admit(ENetHost* host, double now) {
        const ENetAddress& sender = library::SenderOf(host);
        if (IsShown(sender, now)) return true;
        // A made-up address that is turned away takes no memory either.
        const auto counted = _unshownByAddress.find(sender.host);
        const std::size_t fromAddress = counted == _unshownByAddress.end() ? 0 : counted->second;
        if (fromAddress < kUnshownPerAddress && (_unshown < _unshownShare || YieldSeat(host, now))) {
            ++_unshown;
            ++_unshownByAddress[sender.host];
            return true;
        }
        if (_unshown >= _unshownShare) ++_turnedAwayWhenFull;
        std::array<enet_uint8, kShowAddressBytes> answer{};
        WriteMark(answer, kShowAddressMark, Token(sender, Period(now)));
        library::AnswerSender(host, answer);
        return false;
    }

    // The sender has sent back a token: if it is one that was made for it, its address is shown.
    void NoteShown(const ENetHost* host, std::span<const enet_uint8> token, double now) {
        const ENetAddress& sender = library::SenderOf(host);
        const long period = Period(now);
        if (!std::ranges::equal(token, Token(sender, period)) &&
            !std::ranges::equal(token, Token(sender, period - 1))) {
            return;
        }
        const std::uint64_t key = KeyOf(sender);
        const auto shown = _shownUntil.find(key);
        if (shown != _shownUntil.end()) {
            _byExpiry.erase({shown->second, key});
            shown->second = now + kShownSeconds;
            _byExpiry.emplace(shown->second, key);
            return;
        }
        if (const auto ofAddress = _shownByAddress.find(sender.host);
            ofAddress != _shownByAddress.end() && ofAddress->second >= _mostShownPerAddress) {
            return;
        }
        if (_shownUntil.size() >= kMostShownAddresses) {
            Forget(_byExpiry.begin());
        }
        _shownUntil.emplace(key, now + kShownSeconds);
        _byExpiry.emplace(now + kShownSeconds, key);
        ++_shownByAddress[sender.host];
    }

    std::size_t ShownCount() const { return _shownUntil.size(); }

    // Whether the library may read a datagram for the connection in the seat: not when it could take what the peers
    // hold beyond a bound.
    bool Takes(ENetHost* host, std::size_t seat, std::span<const enet_uint8> bytes) {
        // The datagram before was read in full, and what its peer holds now is known.
        Settle(host, std::exchange(_last, seat));
        Settle(host, seat);
        const std::size_t most = library::MostHeldBy(bytes);
        if (most == 0) return true;
        const auto ofAddress = _heldByAddress.find(library::AddressOf(library::Seats(host).data()[seat]).host);
        const std::size_t byAddress = ofAddress == _heldByAddress.end() ? 0 : ofAddress->second;
        const bool withinAll = _heldInAll + most <= kHeldInAll || _held[seat].bytes + most <= kMaxClientPacketBytes;
        if (byAddress + most <= _mostHeldPerAddress && withinAll) return true;
        ++_droppedForHolding;
        return false;
    }

    // Once a pass has read and handed on what came: what each peer that held anything holds now.
    void SettleHeld(ENetHost* host) {
        Settle(host, _last);
        std::erase_if(_holding, [&](std::size_t seat) {
            Settle(host, seat);
            _held[seat].listed = _held[seat].bytes > 0;
            return !_held[seat].listed;
        });
    }

    std::uint64_t DroppedForHolding() const { return _droppedForHolding; }

    // A connection from the address has finished connecting.
    void NoteFinished(const ENetAddress& address, double now) { _answeringAt[address.host] = now; }

    // Counts the half-open seats anew, gives back those that have been half open too long, and lists the seats of the
    // share in the order in which they go to newcomers.
    void Walk(ENetHost* host, double now) {
        if (now - _walkedAt < kDoorwaySeconds) return;
        _walkedAt = now;
        _unshown = 0;
        _unshownByAddress.clear();
        _yielding.clear();
        _nextYielding = 0;
        while (!_byExpiry.empty() && _byExpiry.begin()->first <= now) {
            Forget(_byExpiry.begin());
        }
        if (now - _answeringSweptAt >= 1) {
            _answeringSweptAt = now;
            std::erase_if(_answeringAt,
                          [&](const auto& answering) { return now - answering.second > kAnsweringSeconds; });
        }
        const std::span<ENetPeer> walked = library::Seats(host);
        for (std::size_t seat = 0; seat < walked.size(); ++seat) {
            ENetPeer& peer = walked[seat];
            Since& since = _since[seat];
            if (!library::IsHalfOpen(peer)) {
                since = {};
                continue;
            }
            if (since.connectId != library::ConnectIdOf(peer) || since.at == 0) {
                since = {library::ConnectIdOf(peer), now};
            } else if (now - since.at > kHalfOpenSeconds) {
                enet_peer_reset(&peer);
                since = {};
                ++_closedHalfOpen;
                continue;
            }
            if (IsShown(library::AddressOf(peer), now)) continue;
            ++_unshown;
            ++_unshownByAddress[library::AddressOf(peer).host];
            _yielding.push_back({since, seat, library::AddressOf(peer).host});
        }
        _earliestDue = std::numeric_limits<double>::infinity();
        for (Yielding& yielding : _yielding) {
            yielding.ofAddress = _unshownByAddress[yielding.address];
            yielding.flood = std::cmp_greater_equal(yielding.ofAddress, kUnshownPerAddress) &&
                             !_answeringAt.contains(yielding.address);
            yielding.due = yielding.since.at + (yielding.flood ? kFloodYieldSeconds : kHonestHandshakeSeconds);
            _earliestDue = std::min(_earliestDue, yielding.due);
        }
        std::ranges::sort(_yielding, {}, [](const Yielding& yielding) {
            return std::tuple(!yielding.flood, -yielding.ofAddress, yielding.since.at);
        });
    }

    std::uint64_t TurnedAwayWhenFull() const { return _turnedAwayWhenFull; }
    std::uint64_t ClosedHalfOpen() const { return _closedHalfOpen; }
    std::uint64_t YieldedToNewcomers() const { return _yieldedToNewcomers; }

private:
    struct Since {
        enet_uint32 connectId = 0;
        double at = 0;
    };
    // A half-open seat of the share, as the last walk found it: how many the share held of its address, whether they
    // look like a flood's, and from when it may go to a newcomer.
    struct Yielding {
        Since since;
        std::size_t seat = 0;
        enet_uint32 address = 0;
        int ofAddress = 0;
        bool flood = false;
        double due = 0;
    };
    static constexpr std::size_t kPassed = std::numeric_limits<std::size_t>::max();

    // Gives back, for a newcomer, the first seat of the share in the walk's order that has had its time. Seats that
    // have finished or changed hands since the walk, or have been given back, are passed over.
    bool YieldSeat(ENetHost* host, double now) {
        // So a flood of requests that finds no seat that has had its time costs no walk of the list each.
        if (now < _earliestDue) return false;
        const std::span<ENetPeer> seats = library::Seats(host);
        for (std::size_t next = _nextYielding; next < _yielding.size(); ++next) {
            Yielding& yielding = _yielding[next];
            if (yielding.seat < seats.size() &&
                (!library::IsHalfOpen(seats[yielding.seat]) ||
                 library::ConnectIdOf(seats[yielding.seat]) != yielding.since.connectId)) {
                yielding.seat = kPassed;
            }
            if (yielding.seat >= seats.size()) {
                if (next == _nextYielding) ++_nextYielding;
                continue;
            }
            ENetPeer& peer = seats[yielding.seat];
            if (now < yielding.due) continue;
            if (const auto counted = _unshownByAddress.find(yielding.address);
                counted != _unshownByAddress.end() && --counted->second <= 0) {
                _unshownByAddress.erase(counted);
            }
            enet_peer_reset(&peer);
            _since[yielding.seat] = {};
            yielding.seat = kPassed;
            --_unshown;
            ++_closedHalfOpen;
            ++_yieldedToNewcomers;
            return true;
        }
        return false;
    }
    // What a seat's peer held when it was last looked at, and its IP address then.
    struct Held {
        std::size_t bytes = 0;
        enet_uint32 address = 0;
        // In _holding.
        bool listed = false;
    };

    void Settle(ENetHost* host, std::size_t seat) {
        if (seat >= _held.size()) return;
        const ENetPeer& peer = library::Seats(host).data()[seat];
        const std::size_t now = library::IsLive(peer) ? library::WaitingBytes(peer) : 0;
        const enet_uint32 address = library::AddressOf(peer).host;
        Held& held = _held[seat];
        if (held.bytes == now && (now == 0 || held.address == address)) return;
        if (held.bytes > 0) {
            const auto counted = _heldByAddress.find(held.address);
            counted->second -= held.bytes;
            if (counted->second == 0) _heldByAddress.erase(counted);
            _heldInAll -= held.bytes;
        }
        held.bytes = now;
        held.address = address;
        if (now == 0) return;
        _heldByAddress[address] += now;
        _heldInAll += now;
        if (!held.listed) _holding.push_back(seat);
        held.listed = true;
    }

    // Forgets a shown sender.
    void Forget(std::set<std::pair<double, std::uint64_t>>::iterator shown) {
        const auto host = static_cast<enet_uint32>(shown->second >> 16);
        if (--_shownByAddress[host] == 0) _shownByAddress.erase(host);
        _shownUntil.erase(shown->second);
        _byExpiry.erase(shown);
    }

    static long Period(double now) { return static_cast<long>(now / kTokenPeriodSeconds); }

    std::array<enet_uint8, kTokenBytes> Token(const ENetAddress& address, long period) const {
        std::array<enet_uint8, sizeof(enet_uint32) + sizeof(enet_uint16) + sizeof(long)> message{};
        std::memcpy(message.data(), &address.host, sizeof address.host);
        std::memcpy(message.data() + sizeof address.host, &address.port, sizeof address.port);
        std::memcpy(message.data() + sizeof address.host + sizeof address.port, &period, sizeof period);
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int size = 0;
        HMAC(EVP_sha256(), _key.data(), static_cast<int>(_key.size()), message.data(), message.size(), digest.data(),
             &size);
        std::array<enet_uint8, kTokenBytes> token{};
        std::copy_n(digest.begin(), kTokenBytes, token.begin());
        return token;
    }

    bool IsShown(const ENetAddress& address, double now) const {
        const auto shown = _shownUntil.find(KeyOf(address));
        return shown != _shownUntil.end() && shown->second > now;
    }

    const std::size_t _unshownShare;
    const std::size_t _mostShownPerAddress;
    const std::size_t _mostHeldPerAddress;
    std::array<unsigned char, 32> _key{};
    std::unordered_map<std::uint64_t, double> _shownUntil;
    // The same, by when each stops being shown: the first is the one that showed its address longest ago.
    std::set<std::pair<double, std::uint64_t>> _byExpiry;
    // How many ports of each IP address _shownUntil holds.
    std::unordered_map<enet_uint32, std::size_t> _shownByAddress;
    // Counted at each walk, and since then for each request let through.
    std::size_t _unshown = 0;
    std::unordered_map<enet_uint32, int> _unshownByAddress;
    std::vector<Since> _since;
    double _walkedAt = 0;
    std::uint64_t _turnedAwayWhenFull = 0;
    std::uint64_t _closedHalfOpen = 0;
    std::uint64_t _yieldedToNewcomers = 0;
    // The half-open seats of the share in the order in which they go to newcomers, and the first not yet passed.
    std::vector<Yielding> _yielding;
    std::size_t _nextYielding = 0;
    // No seat of the list may go sooner.
    double _earliestDue = 0;
    // When a connection of each address last finished connecting, for kAnsweringSeconds.
    std::unordered_map<enet_uint32, double> _answeringAt;
    double _answeringSweptAt = 0;
    // By seat; the seats that held something when last looked at; and the sums of what they held.
    std::vector<Held> _held;
    std::vector<std::size_t> _holding;
    std::unordered_map<enet_uint32, std::size_t> _heldByAddress;
    std::size_t _heldInAll = 0;
    // The seat of the last datagram that was let through.
    std::size_t _last = std::numeric_limits<std::size_t>::max();
    std::uint64_t _droppedForHolding = 0;
};

// The doorway of the listener that the thread is serving, for its intercept.
thread_local Doorway* servedDoorway = nullptr;

// A server's: tells the sender of a datagram for an unknown connection, such as one made before a restart, and keeps
// the doorway.
int ENET_CALLBACK AnswerStrangers(ENetHost* host, ENetEvent*) {
    const std::span<const enet_uint8> bytes = library::Received(host);
    if (bytes.size() == kAreYouThereBytes && bytes[0] == kForgottenMark && bytes[1] == kAreYouThereMark) {
        std::array<enet_uint8, kAreYouThereBytes> answer{};
        std::copy(bytes.begin(), bytes.end(), answer.begin());
        answer[1] = kHereMark;
        library::AnswerSender(host, answer);
        return 1;
    }
    if (HasMark(bytes, kAddressShownMark)) {
        if (servedDoorway) servedDoorway->NoteShown(host, bytes.subspan(2), SteadySeconds());
        return 1;
    }
    if (bytes.size() < kForgottenBytes) return 0;
    const library::PeerField named = library::ReadPeerField(bytes.data());
    if (library::NamesNoConnection(named)) {
        if (!servedDoorway || !library::AsksToConnect(bytes)) return 0;
        return servedDoorway->Admit(host, SteadySeconds()) ? 0 : 1;
    }
    if (library::Knows(host, named)) {
        return servedDoorway && !servedDoorway->Takes(host, named.id, bytes) ? 1 : 0;
    }
    const std::array<enet_uint8, kForgottenBytes> answer{kForgottenMark, kForgottenMark, bytes[0], bytes[1]};
    library::AnswerSender(host, answer);
    return 1;
}

// A client's: shows its address to a server that it is dialling and that asks for it, and asks again at once rather
// than when the library would, half a second later. Only the first request of each dial is sent again so, so that a
// server that keeps asking is not answered at once for ever.
int ShowAddress(ENetHost* host, std::span<const enet_uint8> bytes) {
    const ENetAddress& sender = library::SenderOf(host);
    bool shown = false;
    for (ENetPeer& peer : library::Seats(host)) {
        if (!library::IsDialling(peer) || library::AddressOf(peer).host != sender.host ||
            library::AddressOf(peer).port != sender.port) {
            continue;
        }
        if (!std::exchange(shown, true)) {
            std::array<enet_uint8, kShowAddressBytes> answer{};
            WriteMark(answer, kAddressShownMark, bytes.subspan(2));
            library::AnswerSender(host, answer);
        }
        library::SendRequestAgain(peer);
    }
    return 1;
}

// A client's: ends the connection that a server says it does not know.
int ENET_CALLBACK HearForgotten(ENetHost* host, ENetEvent* event) {
    const std::span<const enet_uint8> bytes = library::Received(host);
    if (HasMark(bytes, kShowAddressMark)) return ShowAddress(host, bytes);
    if (bytes.size() != kForgottenBytes || bytes[0] != kForgottenMark || bytes[1] != kForgottenMark) return 0;
    ENetPeer* peer = library::ConnectionNamed(host, library::ReadPeerField(bytes.data() + 2));
    if (!peer) return 1;
    enet_peer_reset(peer);
    if (!event) return 1;
    event->type = ENET_EVENT_TYPE_DISCONNECT;
    event->peer = peer;
    event->data = static_cast<enet_uint32>(Farewell::Forgotten);
    return 1;
}

void Configure(ENetPeer* peer) {
    enet_peer_ping_interval(peer, kBackstopPingMilliseconds);
    enet_peer_timeout(peer, 0, kBackstopMilliseconds, kBackstopMilliseconds);
    library::KeepUnreliablePackets(peer);
}

// The library has one size limit for both directions, and the one that it is given is for what comes in: what the
// server sends may be larger while this lives.
class SendingLarger {
public:
    explicit SendingLarger(ENetHost* host) : _host(host), _incomingLimit(library::PacketLimit(host)) {
        library::SetPacketLimit(host, kMaxServerPacketBytes);
    }
    SendingLarger(const SendingLarger&) = delete;
    SendingLarger& operator=(const SendingLarger&) = delete;
    ~SendingLarger() { library::SetPacketLimit(_host, _incomingLimit); }

private:
    ENetHost* _host;
    std::size_t _incomingLimit;
};

}  // namespace

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Transport::Host {
    Host(const ENetAddress* address, int maxPeers)
        : enet(enet_host_create(address, maxPeers, kChannels, 0, 0)),
          seats(enet ? library::Seats(enet).size() : 0),
          heldBytes(seats) {
        if (!enet) throw std::runtime_error("the UDP port cannot be opened");
        enet_uint32 random = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&random), sizeof random) != 1) {
            enet_host_destroy(enet);
            throw std::runtime_error("no source of randomness");
        }
        library::Reseed(enet, random);
        wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() {
        Release();
        library::WalkSeats(enet, seats);
        enet_host_destroy(enet);
        close(wakeUp);
    }

    // Seats beyond those walked are still the host's.
    ENetPeer* Peer(PeerId id) const { return library::Seats(enet).data() + id; }
    PeerId IdOf(const ENetPeer* peer) const { return static_cast<PeerId>(library::SeatOf(enet, peer)); }

    // Pings the peers whose turn has come: each seat's once in kPingMilliseconds, a tenth of them at a time, so that
    // their answers do not wake a quiet listener for each one.
    void PingInTurn(double now) {
        if (now - lastPingTurn < kPingMilliseconds / 1000.0 / kPingTurnsAPeriod) return;
        const double elapsed = std::min(now - lastPingTurn, kPingMilliseconds / 1000.0);
        lastPingTurn = now;
        const std::span<ENetPeer> walked = library::Seats(enet);
        const double end = pingTurn + elapsed * 1000 / kPingMilliseconds * static_cast<double>(walked.size());
        for (auto seat = static_cast<std::size_t>(pingTurn); seat < static_cast<std::size_t>(end); ++seat) {
            ENetPeer& peer = walked[seat % walked.size()];
            // One that has a call on its way confirms that instead.
            if (!library::IsConnected(peer) || library::AwaitsAcknowledgement(peer) ||
                library::MillisecondsSinceHeard(enet, peer) < static_cast<std::int32_t>(kPingMilliseconds / 2)) {
                continue;
            }
            enet_peer_ping(&peer);
        }
        pingTurn = std::fmod(end, static_cast<double>(walked.size()));
    }

    // Walks no more seats than are taken, and kFreeSeatsWalked beyond them. The library seats a newcomer in the
    // lowest free seat that it walks.
    void WalkTakenSeats() {
        const std::span<const ENetPeer> walked = library::Seats(enet);
        std::size_t top = walked.size();
        while (top > 0 && library::IsFree(walked[top - 1])) {
            --top;
        }
        library::WalkSeats(enet, std::min(seats, top + kFreeSeatsWalked));
    }

    // Hands the held packets to the library, in the order in which they were sent.
    void Release() {
        if (heldPackets.empty()) return;
        const SendingLarger larger(enet);
        for (const HeldPacket& held : heldPackets) {
            for (std::size_t i = held.first; i < held.first + held.count; ++i) {
                enet_peer_send(Peer(heldPeers[i]), 0, held.packet);
            }
            library::FreeIfUnsent(held.packet);
        }
        for (const PeerId peer : heldPeers) {
            heldBytes[peer] = 0;
        }
        heldPackets.clear();
        heldPeers.clear();
    }

    ENetHost* enet;
    const std::size_t seats;
    bool listening = false;
    // A listener's.
    std::optional<Doorway> doorway;
    // What the handlers of a pass that is behind send is held for up to this long; see Gather.
    double gatherSeconds = 0;
    bool gathering = false;
    struct HeldPacket {
        ENetPacket* packet;
        std::size_t first;
        std::size_t count;
    };
    std::vector<HeldPacket> heldPackets;
    std::vector<PeerId> heldPeers;
    // What is held for each seat, in bytes.
    std::vector<std::size_t> heldBytes;
    double heldSince = 0;
    int wakeUp = -1;
    double pingTurn = 0;
    double lastPingTurn = SteadySeconds();
};

Transport::Transport(std::unique_ptr<Host> host) : _host(std::move(host)) {}

Transport::~Transport() = default;

std::unique_ptr<Transport> Transport::Listen(const std::string& host, int port, int maxPeers, int maxPeersPerAddress) {
    const ENetAddress address = Resolve(host, port);
    auto listener = std::make_unique<Host>(&address, maxPeers);
    // The library counts the connections of the datagram's IP address, in any state but unused, before it takes one.
    ENetHost* enet = listener->enet;
    if (maxPeersPerAddress > 0) library::LimitSeatsPerAddress(enet, static_cast<std::size_t>(maxPeersPerAddress));
    library::SetPacketLimit(enet, kServerReassemblyBytes);
    library::SetWaitingLimit(enet, 2 * kServerReassemblyBytes);
    enet_socket_set_option(library::SocketOf(enet), ENET_SOCKOPT_RCVBUF, kServerSocketBufferBytes);
    enet_socket_set_option(library::SocketOf(enet), ENET_SOCKOPT_SNDBUF, kServerSocketBufferBytes);
    library::Intercept(enet, AnswerStrangers);
    listener->listening = true;
    listener->doorway.emplace(listener->seats, static_cast<std::size_t>(std::max(maxPeersPerAddress, 0)));
    listener->WalkTakenSeats();
    return std::unique_ptr<Transport>(new Transport(std::move(listener)));
}

std::unique_ptr<Transport> Transport::Open(int maxPeers, const std::string& localHost) {
    const std::optional<ENetAddress> local = localHost.empty() ? std::nullopt : std::optional(Resolve(localHost, 0));
    auto host = std::make_unique<Host>(local ? &*local : nullptr, maxPeers);
    library::SetPacketLimit(host->enet, kMaxServerPacketBytes);
    library::Intercept(host->enet, HearForgotten);
    return std::unique_ptr<Transport>(new Transport(std::move(host)));
}

std::vector<int> Transport::Unanswered(const std::string& host, const std::vector<int>& ports, double seconds) {
    std::vector<int> unanswered = ports;
    const ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL) return unanswered;
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    const std::string nonce = RandomBytes(kAreYouThereBytes - 2);
    std::array<enet_uint8, kAreYouThereBytes> asking{kForgottenMark, kAreYouThereMark};
    std::copy(nonce.begin(), nonce.end(), asking.begin() + 2);
    try {
        for (const int port : ports) {
            const ENetAddress to = Resolve(host, port);
            ENetBuffer buffer{.data = asking.data(), .dataLength = asking.size()};
            enet_socket_send(socket, &to, &buffer, 1);
        }
    } catch (const std::runtime_error&) {
        enet_socket_destroy(socket);
        return unanswered;
    }
    const double deadline = SteadySeconds() + seconds;
    while (!unanswered.empty() && SteadySeconds() < deadline) {
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(socket, &wait, static_cast<enet_uint32>(std::max(1.0, (deadline - SteadySeconds()) * 1000)));
        std::array<enet_uint8, kAreYouThereBytes + 1> answer{};
        ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
        ENetAddress from{};
        const int received = enet_socket_receive(socket, &from, &buffer, 1);
        if (received != static_cast<int>(kAreYouThereBytes) || answer[1] != kHereMark ||
            !std::equal(asking.begin() + 2, asking.end(), answer.begin() + 2)) {
            continue;
        }
        std::erase(unanswered, static_cast<int>(from.port));
    }
    enet_socket_destroy(socket);
    return unanswered;
}

int Transport::Port() const {
    return library::PortOf(_host->enet);
}

Transport::PeerId Transport::Dial(const std::string& host, int port, std::uint32_t word) {
    const ENetAddress address = Resolve(host, port);
    ENetPeer* peer = enet_host_connect(_host->enet, &address, kChannels, word);
    if (!peer) throw std::runtime_error("no room for another connection");
    return _host->IdOf(peer);
}

void Transport::Gather(double seconds) {
    _host->gatherSeconds = seconds;
}

void Transport::Wait(int milliseconds) {
    std::array<pollfd, 2> sources{{{library::SocketOf(_host->enet), POLLIN, 0}, {_host->wakeUp, POLLIN, 0}}};
    // What is held goes out with the next pass, which must not wait.
    poll(sources.data(), sources.size(), _host->heldPackets.empty() ? milliseconds : 0);
    eventfd_t calls = 0;
    if (sources[1].revents != 0) eventfd_read(_host->wakeUp, &calls);
}

void Transport::Wake() {
    eventfd_write(_host->wakeUp, 1);
}

void Transport::Service(const std::function<void(const Event&)>& handle) {
    // A full service walks every peer, so it is done once and the events that it has queued are then drained.
    const enet_uint32 receivedBefore = library::DatagramsReceived(_host->enet);
    ENetEvent event;
    servedDoorway = _host->doorway ? &*_host->doorway : nullptr;
    int found = enet_host_service(_host->enet, &event, 0);
    servedDoorway = nullptr;
    // A pass that has read all it may read has left more waiting.
    struct Gathering {
        Gathering(Host& host, bool behind) : host(host) { host.gathering = host.gatherSeconds > 0 && behind; }
        ~Gathering() { host.gathering = false; }
        Host& host;
    } gathering(*_host, library::DatagramsReceived(_host->enet) - receivedBefore >= kDatagramsAPass);
    for (; found > 0; found = enet_host_check_events(_host->enet, &event)) {
        const PeerId peer = _host->IdOf(event.peer);
        // Whoever comes or goes, nothing held reaches another occupant of a seat.
        if (event.type != ENET_EVENT_TYPE_RECEIVE) _host->Release();
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            if (_host->doorway) _host->doorway->NoteFinished(library::AddressOf(*event.peer), SteadySeconds());
            Configure(event.peer);
            handle({Event::Kind::Connected, peer, {}, Farewell::Silence, event.data});
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            handle({Event::Kind::Disconnected, peer, {}, static_cast<Farewell>(event.data)});
        } else {
            const std::unique_ptr<ENetPacket, void (*)(ENetPacket*)> packet(event.packet, enet_packet_destroy);
            const std::string_view bytes(reinterpret_cast<const char*>(packet->data), packet->dataLength);
            handle({Event::Kind::Received, peer, bytes, Farewell::Silence});
        }
    }
    // The pings go with what the handlers have queued, and the seats that have just been taken are walked.
    const double now = SteadySeconds();
    _host->PingInTurn(now);
    if (_host->doorway) {
        _host->doorway->SettleHeld(_host->enet);
        _host->doorway->Walk(_host->enet, now);
    }
    if (_host->listening) _host->WalkTakenSeats();
    if (!_host->gathering || now - _host->heldSince >= _host->gatherSeconds) {
        _host->Release();
        enet_host_flush(_host->enet);
    }
}

void Transport::Send(std::span<const PeerId> peers, std::string_view bytes, bool reliable) {
    const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) throw std::bad_alloc();
    if (_host->gathering) {
        if (_host->heldPackets.empty()) _host->heldSince = SteadySeconds();
        _host->heldPackets.push_back({packet, _host->heldPeers.size(), peers.size()});
        _host->heldPeers.insert(_host->heldPeers.end(), peers.begin(), peers.end());
        for (const PeerId peer : peers) {
            _host->heldBytes[peer] += bytes.size();
        }
        return;
    }
    // Nothing overtakes what is held.
    _host->Release();
    {
        const SendingLarger larger(_host->enet);
        for (const PeerId peer : peers) {
            enet_peer_send(_host->Peer(peer), 0, packet);
        }
    }
    library::FreeIfUnsent(packet);
}

void Transport::Close(PeerId peer, Farewell farewell) {
    _host->Release();
    enet_peer_disconnect_later(_host->Peer(peer), static_cast<enet_uint32>(farewell));
}

void Transport::Drop(PeerId peer, Farewell farewell) {
    // Nothing held outlives the peer's seat.
    _host->Release();
    enet_peer_disconnect_now(_host->Peer(peer), static_cast<enet_uint32>(farewell));
}

std::uint64_t Transport::TurnedAwayWhenFull() const {
    return _host->doorway ? _host->doorway->TurnedAwayWhenFull() : 0;
}

std::uint64_t Transport::ClosedHalfOpen() const {
    return _host->doorway ? _host->doorway->ClosedHalfOpen() : 0;
}

std::uint64_t Transport::YieldedToNewcomers() const {
    return _host->doorway ? _host->doorway->YieldedToNewcomers() : 0;
}

std::size_t Transport::HeldBytes() const {
    std::size_t held = 0;
    for (const ENetPeer& peer : library::Seats(_host->enet)) {
        if (library::IsLive(peer)) held += library::WaitingBytes(peer);
    }
    return held;
}

std::uint64_t Transport::DroppedForHolding() const {
    return _host->doorway ? _host->doorway->DroppedForHolding() : 0;
}

std::size_t Transport::ShownAddresses() const {
    return _host->doorway ? _host->doorway->ShownCount() : 0;
}

bool Transport::IsEmpty() const {
    return _host->heldPackets.empty() && std::ranges::all_of(library::Seats(_host->enet), library::IsFree);
}

int Transport::RoundTripMilliseconds(PeerId peer) const {
    return library::RoundTripMilliseconds(*_host->Peer(peer));
}

double Transport::SilentSeconds(PeerId peer) const {
    return library::MillisecondsSinceHeard(_host->enet, *_host->Peer(peer)) / 1000.0;
}

// What is held counts as queued, and stays held.
std::size_t Transport::QueuedBytes(PeerId peer) const {
    return library::QueuedBytes(*_host->Peer(peer)) + _host->heldBytes[peer];
}

std::string Transport::AddressOf(PeerId peer) const {
    return fmt::format("{}:{}", HostOf(peer), library::PortOf(*_host->Peer(peer)));
}

std::string Transport::HostOf(PeerId peer) const {
    std::array<char, 64> host{};
    enet_address_get_host_ip(&library::AddressOf(*_host->Peer(peer)), host.data(), host.size());
    return host.data();
}

}  // namespace vantorra::protocol
