#include "server/rooms/room_server.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "server/thread_name.h"

namespace vantorra::server::rooms {
namespace {

using namespace protocol;

constexpr int kIdleMilliseconds = 20;
// With no peer at all nothing is due but the housekeeping, which has nobody to look after: a datagram, the mail or the
// end wakes the worker before this.
constexpr int kRestingMilliseconds = 1000;
constexpr double kHousekeepingSeconds = 0.1;
// When datagrams pile up, what the passes send is held for up to this long and sent together, so that a peer gets
// the states of its room in fewer datagrams and the worker catches up.
constexpr double kGatherSeconds = 0.005;
// The transport keeps one seat more than each limit, so that the one too many can be told why.
constexpr int kSpareSeats = 1;
// The doorway's share of seats for peers that have not shown their address is told of at most once in this time.
constexpr double kDoorwayLineSeconds = 60;
constexpr int kFailureLinesAMinute = 60;

}  // namespace

RoomServer::RoomServer(const std::string& host, int port, RoomDirectory& directory, AddressBook& addresses,
                       bool takesRooms, RoomLimits limits, LogSink log, std::string name)
    : _transport(Transport::Listen(host, port, std::min(limits.maxPeers + kSpareSeats, Transport::kMaxPeers),
                                   limits.connectionsPerAddress > 0 ? limits.connectionsPerAddress + kSpareSeats : 0)),
      _directory(directory),
      _reception(*_transport, directory, addresses, {"", _transport->Port()}, limits, log),
      _log(std::move(log)),
      _failures(CapLines(_log, kFailureLinesAMinute)),
      _name(std::move(name)) {
    _reception.SetWake([transport = _transport.get()] { transport->Wake(); });
    if (takesRooms) _directory.AddPlace({"", Port()});
}

RoomServer::~RoomServer() {
    _directory.RemovePlace({"", Port()});
    _stopping = true;
    _transport->Wake();
    if (_thread.joinable()) _thread.join();
    _directory.RemoveSeats({"", Port()});
}

void RoomServer::Open() {
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
}

// A pass that fails, as when memory runs out, is logged and the next one begins: the worker never stops for it.
void RoomServer::Run() {
    NameThisThread(_name);
    _transport->Gather(kGatherSeconds);
    double lastHousekeeping = SteadySeconds();
    while (!_stopping) {
        try {
            Pass(lastHousekeeping);
        } catch (...) {
            try {
                _failures(fmt::format("Port {}: a pass of the worker failed, and the next one begins: {}", Port(),
                                      CurrentFailureKind()));
            } catch (...) {
                // Even the line found no room.
            }
        }
    }
    try {
        _reception.DropAll();
    } catch (...) {
        // The peers that were not told fall silent.
    }
}

void RoomServer::Pass(double& lastHousekeeping) {
    _transport->Wait(_isResting ? kRestingMilliseconds : kIdleMilliseconds);
    // What the answers that came by mail send goes out with this pass's service, not after the next wait.
    _reception.TakeMail();
    _transport->Service([this](const Transport::Event& event) { _reception.OnEvent(event); });
    // Whatever came and took a seat, a request to connect among them, ends the rest at once.
    if (_isResting) _isResting = _transport->IsEmpty();
    const double now = SteadySeconds();
    if (now - lastHousekeeping < kHousekeepingSeconds) return;
    // One that fails is not tried again at once.
    const double elapsed = now - std::exchange(lastHousekeeping, now);
    _reception.KeepHouse(elapsed);
    NoteDoorway(now);
    NoteHolding(now);
    _isResting = _transport->IsEmpty();
}

// One line when the share of half-open seats has been full, and then one a minute for as long as it is.
void RoomServer::NoteDoorway(double now) {
    const std::uint64_t asked = _transport->TurnedAwayWhenFull();
    const std::uint64_t closed = _transport->ClosedHalfOpen();
    const std::uint64_t yielded = _transport->YieldedToNewcomers();
    if ((asked == _askedToShow && yielded == _yieldedToNewcomers) ||
        (_doorwayLineAt != 0 && now - _doorwayLineAt < kDoorwayLineSeconds)) {
        return;
    }
    _log(fmt::format(
        "Port {}: the seats for peers that have not shown their address are full; {} requests to connect were asked to "
        "show it, and {} half-open connections were closed, {} of them for newcomers, since the last such line",
        Port(), asked - _askedToShow, closed - _closedHalfOpen, yielded - _yieldedToNewcomers));
    _askedToShow = asked;
    _closedHalfOpen = closed;
    _yieldedToNewcomers = yielded;
    _doorwayLineAt = now;
}

// One line when datagrams were dropped for what their peers hold, and then one a minute for as long as they are.
void RoomServer::NoteHolding(double now) {
    const std::uint64_t dropped = _transport->DroppedForHolding();
    if (dropped == _droppedForHolding || (_holdingLineAt != 0 && now - _holdingLineAt < kDoorwayLineSeconds)) return;
    _log(
        fmt::format("Port {}: {} datagrams were dropped unread, since the last such line, because their peers held too "
                    "much of what they had sent and not yet finished",
                    Port(), dropped - _droppedForHolding));
    _droppedForHolding = dropped;
    _holdingLineAt = now;
}

}  // namespace vantorra::server::rooms
