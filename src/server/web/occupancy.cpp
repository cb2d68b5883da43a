/*
 * Counts the web connections and the bytes they hold, by address and in all, and picks which
 * connection goes when a newcomer or a request finds no room. A connection's Place passes its
 * events on to an Occupancy, which does the accounting under one mutex and keeps places in lists
 * by what they wait for, oldest first, so that the front of a list is the next to go. Enter must
 * come first: until it succeeds, a Place has no Occupancy to ask. Evicted connections are handed
 * out as owners, to be closed once the mutex is released.
 */
#include "server/web/occupancy.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/web/web_reading.h"

namespace vantorra::server::web {
namespace {

// Each connection may hold so much out of the part of the total kept for small requests.
constexpr std::size_t kSmallBytes = 64 << 10;
// What held may fall by before it is worth giving back to the system, or a sixteenth of the total if that is less.
constexpr std::size_t kFallenBytes = 16 << 20;

// SIZE_MAX stands for no limit, and is caught before the doubling, which would overflow. With
// heldBytes at 256 MB the share is 16 MB, unless RequestCap gives more than 8 MB.
std::size_t ShareOfAddress(const WebLimits& limits) {
    const std::size_t request = RequestCap(limits);
    if (limits.heldBytes == 0 || request == SIZE_MAX) return SIZE_MAX;
    return std::max(limits.heldBytes / 16, 2 * request);
}

}  // namespace

std::optional<LimitAnswer> AnswerTo(Room room) {
    switch (room) {
        case Room::kYes: return std::nullopt;
        case Room::kAddress:
            return LimitAnswer{429, "Your address holds too much of the server at once; try again in a while."};
        case Room::kTotal: return HeldAnswer();
    }
    // Reached only by a value outside the enumeration, which is refused like a full total.
    return HeldAnswer();
}

std::optional<LimitAnswer> AnswerTo(Entry entry) {
    switch (entry) {
        case Entry::kIn: return std::nullopt;
        case Entry::kAddressFull: return LimitAnswer{429, "Too many connections from your address."};
        case Entry::kFull: return FullAnswer();
    }
    return FullAnswer();
}

LimitAnswer BusyAnswer() {
    return {503, "The server has too many requests waiting for its workers; try again in a while."};
}

LimitAnswer FullAnswer() {
    return {503, "The server has too many connections; try again in a while."};
}

LimitAnswer HeldAnswer() {
    return {503, "The server holds all the memory it may for requests; try again in a while."};
}

Place::~Place() {
    Leave();
}

// `bytes` is a running total, so only the growth is taken: after 10 kB, a call with 25 kB takes 15
// kB. A total that has not grown needs no room.
Room Place::Brought(std::size_t bytes, WebClock::time_point now) {
    if (bytes <= _requestBytes) return Room::kYes;
    if (!_occupancy) return Room::kTotal;
    return _occupancy->Take(*this, _requestBytes, bytes - _requestBytes, false, false, now);
}

Room Place::Shaking(std::size_t bytes, bool isDoubtful, WebClock::time_point now) {
    if (!_occupancy) return Room::kTotal;
    // The bytes are taken first, and the place joins a list of handshakes only if they were
    // granted. The mutex is released between the two steps, so the second checks again that the
    // place is still counted.
    const Room room = _occupancy->Take(*this, _tlsBytes, bytes, false, true, now);
    if (room == Room::kYes) _occupancy->Shaking(*this, isDoubtful);
    return room;
}

void Place::OnServer() {
    if (_occupancy) _occupancy->OnServer(*this);
}

void Place::OnClient(bool isDoubtful) {
    if (_occupancy) _occupancy->OnClient(*this, isDoubtful);
}

void Place::Shaken(std::size_t kept, WebClock::time_point now) {
    if (!_occupancy) return;
    _occupancy->Give(*this, _tlsBytes, kept);
    _occupancy->Shaken(*this, now);
}

void Place::Whole() {
    if (_occupancy) _occupancy->Whole(*this);
}

Room Place::Reading(std::size_t bytes) {
    if (!_occupancy) return Room::kTotal;
    if (bytes == 0) {
        // A route with nothing to read still runs only for a connection that is counted.
        const std::lock_guard lock(_occupancy->_mutex);
        return _isCounted ? Room::kYes : Room::kTotal;
    }
    return _occupancy->Take(*this, _readingBytes, bytes, false);
}

Room Place::Answered(std::size_t bytes, bool isForced, WebClock::time_point now) {
    if (!_occupancy) return Room::kTotal;
    // The reading's cost goes back first, so that its room can serve the answer.
    _occupancy->Give(*this, _readingBytes);
    const Room room = _occupancy->Take(*this, _answerBytes, bytes, isForced);
    if (room == Room::kYes) _occupancy->Answered(*this, now);
    return room;
}

void Place::Sent() {
    if (_occupancy) _occupancy->Give(*this, _answerBytes);
}

void Place::Kept() {
    if (_occupancy) _occupancy->Kept(*this);
}

void Place::Began(WebClock::time_point now) {
    if (_occupancy) _occupancy->Began(*this, now);
}

void Place::Leave() {
    if (_occupancy) _occupancy->Leave(*this);
}

std::size_t Place::Bytes() const {
    if (!_occupancy) return 0;
    const std::lock_guard lock(_occupancy->_mutex);
    return _bytes;
}

// The first event is told at once, as nothing has been told before. Within 60 seconds of a line
// the counts stay and grow; the next line tells them all and starts them again from zero.
std::optional<std::array<int, Tally::kKinds>> Tally::Due(WebClock::time_point now) {
    if (std::ranges::all_of(_counts, [](int count) { return count == 0; })) return std::nullopt;
    if (_told && now - *_told < kInterval) return std::nullopt;
    _told = now;
    return std::exchange(_counts, {});
}

// With heldBytes at 256 MB the part kept for small requests is 32 MB. An answer is far behind
// after a tenth of its deadline, 3 seconds out of 30, but not before 1 second: a deadline of 5
// seconds would give half a second. The seconds become clock ticks before the division, which
// would otherwise drop the fraction.
Occupancy::Occupancy(const WebLimits& limits, std::size_t connections, LogSink log)
    : _perAddress(limits.connectionsPerAddress),
      _connections(connections),
      _heldBytes(limits.heldBytes == 0 ? SIZE_MAX : limits.heldBytes),
      _share(ShareOfAddress(limits)),
      _reserve(limits.heldBytes / 8),
      _farBehind(std::max<WebClock::duration>(kLeastFarBehind,
                                              WebClock::duration(std::chrono::seconds(limits.answerSeconds)) / 10)),
      _log(std::move(log)) {}

Entry Occupancy::Enter(Place& place, std::string address, std::weak_ptr<Evictable> owner,
                       std::shared_ptr<Evictable>& evicted, WebClock::time_point now) {
    // Written without the mutex, since the place is in no list yet and no other connection's call
    // can reach it.
    place._address = std::move(address);
    place._owner = std::move(owner);
    const std::lock_guard lock(_mutex);
    // Looked up without making an entry, so that a newcomer turned away leaves none behind.
    const auto found = _addresses.find(place._address);
    if (_perAddress > 0 && found != _addresses.end() && found->second.connections >= _perAddress) {
        // A client that keeps as many connections as its address may have still gets in.
        if (found->second.idle.empty()) return Entry::kAddressFull;
        // This also lowers _open, which does not exceed _connections, so the test of the total
        // below finds room and one call evicts one connection at most.
        EvictHeld(*found->second.idle.front(), evicted);
    }
    if (_open >= _connections && !_idle.empty()) {
        EvictHeld(*_idle.front(), evicted);
        _full.Add(kIdleClosed);
    } else if (_open >= _connections) {
        // The list is in order of time, so if its front is not far behind, no other is.
        const bool isFarBehind = !_answered.empty() && now - _answered.front()->_answeredSince >= _farBehind;
        if (!_shakingDoubtful.empty() || !_shaking.empty()) {
            EvictHeld(_shakingDoubtful.empty() ? *_shaking.front() : *_shakingDoubtful.front(), evicted);
            // With answers far behind after 3 seconds and one at 4, a request that began 0.4
            // seconds ago is spared and the answer goes; had it waited 1.2 seconds, the request
            // would go.
            _full.Add(kNotWholeClosed);
        } else if (!_waiting.empty() && (!isFarBehind || now - _waiting.front()->_waitingSince >= kLeastWaited)) {
            EvictHeld(*_waiting.front(), evicted);
            _full.Add(kNotWholeClosed);
        } else if (isFarBehind) {
            EvictHeld(*_answered.front(), evicted);
            _full.Add(kFarBehindClosed);
        } else {
            _full.Add(kTurnedAway);
            return Entry::kFull;
        }
    }
    // Looked up afresh, because an eviction above may have removed the address's entry and left
    // `found` invalid.
    ++_addresses[place._address].connections;
    ++_open;
    // A bare pointer that stays set even after the place has left, so the Occupancy must outlive
    // its places.
    place._occupancy = this;
    place._isCounted = true;
    place._isWaiting = true;
    place._waitingSince = now;
    place._waitingAt = _waiting.insert(_waiting.end(), &place);
    return Entry::kIn;
}

std::vector<std::string> Occupancy::DueLines(WebClock::time_point now) {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> lines;
    if (const auto counts = _full.Due(now)) {
        lines.push_back(fmt::format(
            "The web back end is at its most connections, {}; since the last such line it turned away {} "
            "newcomers, and closed for newcomers {} connections that had not sent a whole request and {} that were "
            "far behind in taking their answers, and {} kept open between requests",
            _connections, (*counts)[kTurnedAway], (*counts)[kNotWholeClosed], (*counts)[kFarBehindClosed],
            (*counts)[kIdleClosed]));
    }
    if (const auto counts = _heldFull.Due(now)) {
        lines.push_back(
            fmt::format("The web back end holds the most bytes it may, {} MB; since the last such line it closed {} "
                        "connections that had not sent a whole request and {} kept open between requests, to make "
                        "room for smaller requests",
                        _heldBytes >> 20, (*counts)[kNotWholeClosed], (*counts)[kIdleClosed]));
    }
    return lines;
}

// DueLines has released the mutex by the time the lines are logged, so a slow log does not hold up
// other connections.
void Occupancy::TellDue() {
    for (const std::string& line : DueLines()) {
        _log(line);
    }
}

std::size_t Occupancy::Held() const {
    const std::lock_guard lock(_mutex);
    return _held;
}

// Compares with the highest mark since the last true, then lowers the mark to what is held now.
// With a total of 256 MB, a fall from 100 MB to 84 MB is enough; with 64 MB, a fall of 4 MB.
bool Occupancy::HasFallen() {
    const std::lock_guard lock(_mutex);
    if (_heldMost < _held + std::min(kFallenBytes, _heldBytes / 16)) return false;
    _heldMost = _held;
    return true;
}

Room Occupancy::Take(Place& place, std::size_t& part, std::size_t bytes, bool isForced, bool mayTakeRoom,
                     WebClock::time_point now) {
    std::vector<std::shared_ptr<Evictable>> evicted;
    const Room room = TakeHeld(place, part, bytes, isForced, mayTakeRoom, now, evicted);
    // Evict runs without the mutex, which is not recursive: a connection that calls Leave on its
    // place while closing would otherwise lock it twice. `evicted` also keeps the owners alive
    // until then, so that no place is destroyed under the mutex.
    for (const std::shared_ptr<Evictable>& connection : evicted) {
        connection->Evict(Total::kBytes);
    }
    if (!evicted.empty()) TellDue();
    return room;
}

Room Occupancy::TakeHeld(Place& place, std::size_t& part, std::size_t bytes, bool isForced, bool mayTakeRoom,
                         WebClock::time_point now, std::vector<std::shared_ptr<Evictable>>& evicted) {
    const std::lock_guard lock(_mutex);
    // A place no longer counted holds nothing; what it must send, a route's done write, goes as it is.
    if (!place._isCounted) return isForced ? Room::kYes : Room::kTotal;
    // The reference stays valid through the evictions below: this place is itself counted, so its
    // address keeps at least one connection and its entry is not erased.
    Address& address = _addresses[place._address];
    if (!isForced) {
        // A document larger than the share is still sent to an address that holds nothing else.
        if (address.bytes + bytes > _share && address.bytes > place._bytes) return Room::kAddress;
        // The part kept aside lets a small request in from anywhere, whatever the large ones hold. What a finished TLS
        // connection holds for its encryption is no part of the size of its request.
        const std::size_t own = &part == &place._tlsBytes ? place._bytes : place._bytes - place._tlsBytes;
        const bool isSmall = own + bytes <= kSmallBytes;
        // Out of 256 MB, small requests may fill all and larger ones 224 MB.
        const std::size_t most = isSmall ? _heldBytes : _heldBytes - _reserve;
        const auto evict = [&](Place& other, std::size_t kind) {
            std::shared_ptr<Evictable> owner;
            EvictHeld(other, owner);
            if (owner) evicted.push_back(std::move(owner));
            _heldFull.Add(kind);
        };
        // When the bytes would not fit even into an empty server, nobody is closed for them.
        const bool mayEvict = (isSmall || mayTakeRoom) && bytes <= most;
        const auto evictLongest = [&](std::list<Place*>& waiting, std::size_t kind) {
            for (auto longest = waiting.begin(); mayEvict && _held + bytes > most && longest != waiting.end();) {
                // The iterator moves on before the eviction, which erases the element it stood on.
                // Places that hold nothing are passed over, as closing them would free no bytes.
                Place& other = **longest++;
                if (&other != &place && other._bytes > 0) evict(other, kind);
            }
        };
        // Handshakes of doubtful addresses, then kept connections that idle on their peers, then other handshakes.
        evictLongest(_shakingDoubtful, kNotWholeClosed);
        evictLongest(_idle, kIdleClosed);
        evictLongest(_shaking, kNotWholeClosed);
        // Then requests on their way, once they have had their least time.
        for (auto oldest = _waiting.begin(); mayEvict && _held + bytes > most && oldest != _waiting.end() &&
                                             now - (*oldest)->_waitingSince >= kLeastWaited;) {
            // The list is ordered by when the waiting began, so the loop can stop at the first
            // that has not had its least time.
            Place& other = **oldest++;
            if (&other != &place && other._bytes > 0) evict(other, kNotWholeClosed);
        }
        if (_held + bytes > most) return Room::kTotal;
    }
    // The four sums move together: an address's bytes are the sum of its places' bytes, and _held
    // is the sum over all addresses. A forced take may bring _held above _heldBytes, so limits are
    // tested by adding to _held; the difference could wrap around.
    address.bytes += bytes;
    place._bytes += bytes;
    part += bytes;
    _held += bytes;
    _heldMost = std::max(_heldMost, _held);
    return Room::kYes;
}

void Occupancy::Give(Place& place, std::size_t& part, std::size_t kept) {
    const std::lock_guard lock(_mutex);
    // Eviction sets the place's bytes to zero but leaves its parts as they were, so a place no
    // longer counted must not give them back a second time.
    if (!place._isCounted || part <= kept) return;
    const std::size_t bytes = std::min(part - kept, place._bytes);
    _addresses[place._address].bytes -= bytes;
    place._bytes -= bytes;
    _held -= bytes;
    part -= bytes;
}

void Occupancy::Whole(Place& place) {
    const std::lock_guard lock(_mutex);
    StopWaiting(place);
}

void Occupancy::Shaking(Place& place, bool isDoubtful) {
    const std::lock_guard lock(_mutex);
    // A place already in a list of handshakes must not be inserted again: the iterator to its
    // first element would be lost, and that element would outlive the place.
    if (!place._isCounted || place._isShakingOnClient) return;
    if (place._isWaiting) _waiting.erase(place._waitingAt);
    place._isWaiting = false;
    place._isShaking = true;
    ShakingOnClient(place, isDoubtful);
}

void Occupancy::OnClient(Place& place, bool isDoubtful) {
    const std::lock_guard lock(_mutex);
    // Eviction clears _isShaking, so a step that finishes late does not put the place back into a
    // list.
    if (!place._isShaking || place._isShakingOnClient) return;
    ShakingOnClient(place, isDoubtful);
}

void Occupancy::ShakingOnClient(Place& place, bool isDoubtful) {
    place._isShakingOnClient = true;
    // The list is remembered because an address may be doubtful at one step and not at the next,
    // and the element must be erased from the list that holds it.
    place._shakingIn = isDoubtful ? &_shakingDoubtful : &_shaking;
    place._shakingAt = place._shakingIn->insert(place._shakingIn->end(), &place);
}

// Out of both lists the place cannot be picked for eviction. _isShaking stays set, so that
// OnClient can put it back.
void Occupancy::OnServer(Place& place) {
    const std::lock_guard lock(_mutex);
    if (!place._isShakingOnClient) return;
    place._shakingIn->erase(place._shakingAt);
    place._isShakingOnClient = false;
}

void Occupancy::Shaken(Place& place, WebClock::time_point now) {
    const std::lock_guard lock(_mutex);
    if (!place._isCounted || !place._isShaking) return;
    StopWaiting(place);
    place._isWaiting = true;
    place._waitingSince = now;
    place._waitingAt = _waiting.insert(_waiting.end(), &place);
}

// The caller holds the mutex. Each flag tells whether its iterator is valid, so a second call
// changes nothing.
void Occupancy::StopWaiting(Place& place) {
    if (place._isWaiting) _waiting.erase(place._waitingAt);
    place._isWaiting = false;
    if (place._isShakingOnClient) place._shakingIn->erase(place._shakingAt);
    place._isShakingOnClient = false;
    place._isShaking = false;
}

void Occupancy::Answered(Place& place, WebClock::time_point now) {
    const std::lock_guard lock(_mutex);
    if (!place._isCounted || place._isAnswered) return;
    place._isAnswered = true;
    place._answeredSince = now;
    place._answeredAt = _answered.insert(_answered.end(), &place);
}

void Occupancy::Kept(Place& place) {
    const std::lock_guard lock(_mutex);
    if (!place._isCounted) return;
    auto& address = _addresses[place._address];
    // What its TLS holds stays with it while it idles.
    const std::size_t given = place._bytes - std::min(place._bytes, place._tlsBytes);
    address.bytes -= given;
    _held -= given;
    place._bytes -= given;
    place._requestBytes = 0;
    place._readingBytes = 0;
    place._answerBytes = 0;
    StopWaiting(place);
    if (place._isAnswered) _answered.erase(place._answeredAt);
    place._isAnswered = false;
    if (place._isIdle) return;
    place._isIdle = true;
    place._idleAt = _idle.insert(_idle.end(), &place);
    place._addressIdleAt = address.idle.insert(address.idle.end(), &place);
}

void Occupancy::Began(Place& place, WebClock::time_point now) {
    const std::lock_guard lock(_mutex);
    // A kept connection evicted in the meantime is no longer idle, and is not listed again.
    if (!place._isIdle) return;
    _idle.erase(place._idleAt);
    _addresses[place._address].idle.erase(place._addressIdleAt);
    place._isIdle = false;
    place._isWaiting = true;
    place._waitingSince = now;
    place._waitingAt = _waiting.insert(_waiting.end(), &place);
}

void Occupancy::Leave(Place& place) {
    const std::lock_guard lock(_mutex);
    LeaveHeld(place);
}

void Occupancy::EvictHeld(Place& place, std::shared_ptr<Evictable>& owner) {
    owner = place._owner.lock();
    LeaveHeld(place);
}

// The caller holds the mutex. It may run twice for one place, at its eviction and again when the
// place is destroyed; the flags make the second run do nothing. The idle lists come first, since
// the address's own list goes with its entry, which is erased with its last connection.
void Occupancy::LeaveHeld(Place& place) {
    StopWaiting(place);
    if (place._isIdle) {
        _idle.erase(place._idleAt);
        _addresses[place._address].idle.erase(place._addressIdleAt);
    }
    place._isIdle = false;
    if (place._isAnswered) _answered.erase(place._answeredAt);
    place._isAnswered = false;
    if (!place._isCounted) return;
    place._isCounted = false;
    const auto address = _addresses.find(place._address);
    address->second.bytes -= place._bytes;
    _held -= place._bytes;
    place._bytes = 0;
    --_open;
    if (--address->second.connections <= 0) _addresses.erase(address);
}

}  // namespace vantorra::server::web
