#include "server/web/web_server.h"

#include <fmt/core.h>
#include <openssl/ssl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/write.hpp>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "server/web/web_reading.h"

namespace vantorra::server {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;
using namespace std::chrono_literals;

constexpr std::size_t kWorkers = 16;
// No address has more of the workers at once.
constexpr std::size_t kWorkersPerAddress = kWorkers / 4;
// Requests that have come whole and wait for a worker; beyond them the server is busy.
constexpr int kMostWaiting = kWorkers * 64;
// However long its deadline, no request waits longer for a worker.
constexpr auto kMostWait = 10s;
constexpr int kBacklog = 1024;
// Kept for the rest of the process: the database, the rooms, the logs.
constexpr rlim_t kOtherDescriptors = 1024;
// What the system and the server take for an open connection, beside what it holds of requests and answers.
constexpr std::size_t kBytesPerConnection = 64 << 10;
// A read asks for about as much as the request has brought so far, within these. A loop reads each of its connections
// that has bytes in turn: small reads keep that round short, so that many large
// bodies on their way hold up a small request beside them little (8 kB: 3.4 ms against 8.4 ms with 64 kB, beside
// 128 connections sending 3.4 MB bodies as fast as they can).
constexpr std::size_t kLeastRead = 2 << 10;
constexpr std::size_t kMostRead = 8 << 10;
// What may wait unread in the buffer: the headers, or a chunk's line.
constexpr std::size_t kMostBuffered = kMaxHeaderBytes + kMostRead;
// Each connection may hold so much out of the part of the total kept for small requests.
constexpr std::size_t kSmallBytes = 64 << 10;
// Connections that are told they are too many and then drained a while; beyond these they are closed at once, so that
// a flood from one address cannot take the places of others.
constexpr int kMostToldAway = 256;
// After a refusal, what still comes is read and thrown away for so long, so that the client gets to read the answer.
constexpr auto kLingering = 1s;
// What is read and thrown away after the last answer: enough for what a client had on its way, such as the rest of a
// refused request's headers or a request sent while the answer came. The rest of a large body is not read: reading it
// all as fast as a client can send would take the one loop of plain connections from everybody else (128 connections
// whose bodies of 3.4 MB were refused kept it busy, and honest requests waited 140 ms instead of 0.6 ms).
constexpr std::size_t kMostDrained = 64 << 10;
// While its answer is on its way, how often a closing connection looks whether the client has taken it all: soon at
// first, as a small answer is taken at once, then ever less often. Thousands of slow readers would keep the loop busy
// with looking if they were looked at 20 times a second (at 4,096 connections, newcomers waited seconds for it).
constexpr auto kFirstClosingLook = 1ms;
constexpr auto kLastClosingLook = 500ms;
constexpr auto kFullLogInterval = 1min;
constexpr std::string_view kBusy = "The server is busy; try again in a while.";
constexpr std::string_view kFull = "The server has too many connections; try again in a while.";
constexpr std::string_view kAddressHoldsTooMuch =
    "Your address holds too much of the server at once; try again in a while.";
constexpr std::string_view kCouldNotAnswer = "The server could not answer.";

// Raises the process's limit of descriptors as far as it may go, since every connection takes one; with `chosen` 0, as
// many connections as the descriptors and the memory allow.
std::size_t ConnectionsAllowed(int chosen) {
    rlimit descriptors{};
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }
    if (chosen > 0) return static_cast<std::size_t>(chosen);
    if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0) return 1024;
    const rlim_t free = descriptors.rlim_cur > 2 * kOtherDescriptors ? descriptors.rlim_cur - kOtherDescriptors
                                                                     : descriptors.rlim_cur / 2;
    const auto memory = static_cast<std::size_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::size_t>(getpagesize());
    return std::max<std::size_t>(16, std::min(static_cast<std::size_t>(free), memory / kBytesPerConnection));
}

std::size_t ShareOfAddress(const WebLimits& limits) {
    const std::size_t request = RequestCap(limits);
    if (limits.heldBytes == 0 || request == SIZE_MAX) return SIZE_MAX;
    return std::max(limits.heldBytes / 16, 2 * request);
}

class Connection;
class Occupancy;

// A connection's place in the server: what it holds, and how far it has come. It is counted from its entry until it
// leaves, which it does however the connection ends: its destruction gives back whatever it still holds.
struct Place {
    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place();

    std::string address;
    std::size_t bytes = 0;
    // It takes one of the places of its address and of the total.
    bool isCounted = false;
    // It has sent no whole request yet, since then.
    bool isWaiting = false;
    std::list<Place*>::iterator waitingAt;
    Clock::time_point waitingSince;
    // Its answer is on its way, since then.
    bool isAnswered = false;
    std::list<Place*>::iterator answeredAt;
    Clock::time_point answeredSince;
    Occupancy* occupancy = nullptr;
    std::weak_ptr<Connection> owner;
};

// Events that the log tells at once, then at most once a minute with how many came since the last line.
class Tally {
public:
    static constexpr std::size_t kKinds = 3;

    void Add(std::size_t kind) { ++_counts.at(kind); }
    // The counts to tell now, which then start again, or nothing.
    std::optional<std::array<int, kKinds>> Due(Clock::time_point now) {
        if (std::ranges::all_of(_counts, [](int count) { return count == 0; })) return std::nullopt;
        if (_told && now - *_told < kFullLogInterval) return std::nullopt;
        _told = now;
        return std::exchange(_counts, {});
    }

private:
    std::array<int, kKinds> _counts{};
    std::optional<Clock::time_point> _told;
};

// The connections and the bytes that they hold, by address and in all. Any thread may call.
class Occupancy {
public:
    enum class Entry { kIn, kAddressFull, kFull };
    enum class Room { kYes, kAddress, kTotal };

    Occupancy(const WebLimits& limits, std::size_t connections, LogSink log)
        : _perAddress(limits.connectionsPerAddress),
          _connections(connections),
          _heldBytes(limits.heldBytes == 0 ? SIZE_MAX : limits.heldBytes),
          _share(ShareOfAddress(limits)),
          _reserve(limits.heldBytes / 8),
          _farBehind(std::max<Clock::duration>(kLeastFarBehind, std::chrono::seconds(limits.answerSeconds) / 10)),
          _log(std::move(log)) {}

    std::size_t MostConnections() const { return _connections; }

    // At the total, the connection that has waited longest for a whole request goes, as `evicted`, if there is one;
    // else the one that has been longest in taking its answer, if that is long. One that has only just come, whose
    // request may be on its way, goes only when no answer is far behind: newcomers would otherwise close each other.
    Entry Enter(Place& place, std::shared_ptr<Connection>& evicted) {
        const std::lock_guard lock(_mutex);
        const auto found = _addresses.find(place.address);
        if (_perAddress > 0 && found != _addresses.end() && found->second.connections >= _perAddress) {
            return Entry::kAddressFull;
        }
        if (_open >= _connections) {
            const Clock::time_point now = Clock::now();
            const bool isFarBehind = !_answered.empty() && now - _answered.front()->answeredSince >= _farBehind;
            if (!_waiting.empty() && (!isFarBehind || now - _waiting.front()->waitingSince >= kLeastWaited)) {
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
        ++_addresses[place.address].connections;
        ++_open;
        place.occupancy = this;
        place.isCounted = true;
        place.isWaiting = true;
        place.waitingSince = Clock::now();
        place.waitingAt = _waiting.insert(_waiting.end(), &place);
        return Entry::kIn;
    }

    // `isForced`: counted even beyond the limits, for an answer that may not be taken back. At the total, a small
    // request takes the room of those that have waited longer for a whole request, the longest first.
    Room Take(Place& place, std::size_t bytes, bool isForced = false);

    void Give(Place& place, std::size_t bytes) {
        const std::lock_guard lock(_mutex);
        if (!place.isCounted) return;
        bytes = std::min(bytes, place.bytes);
        _addresses[place.address].bytes -= bytes;
        place.bytes -= bytes;
        _held -= bytes;
    }

    // It has sent a whole request, and is no longer the one to go at the total.
    void Whole(Place& place) {
        const std::lock_guard lock(_mutex);
        if (!place.isWaiting) return;
        _waiting.erase(place.waitingAt);
        place.isWaiting = false;
    }

    // Its answer is on its way: from now on it may go at the total once it is far behind in taking it.
    void Answered(Place& place) {
        const std::lock_guard lock(_mutex);
        if (!place.isCounted || place.isAnswered) return;
        place.isAnswered = true;
        place.answeredSince = Clock::now();
        place.answeredAt = _answered.insert(_answered.end(), &place);
    }

    void Leave(Place& place) {
        const std::lock_guard lock(_mutex);
        LeaveHeld(place);
    }

    // What the log is to tell by now of connections closed or turned away at the totals.
    std::vector<std::string> DueLines() {
        const std::lock_guard lock(_mutex);
        std::vector<std::string> lines;
        const Clock::time_point now = Clock::now();
        if (const auto counts = _full.Due(now)) {
            lines.push_back(fmt::format(
                "The web back end is at its most connections, {}; since the last such line it turned away {} "
                "newcomers, and closed for newcomers {} connections that had not sent a whole request and {} that were "
                "far behind in taking their answers",
                _connections, (*counts)[kTurnedAway], (*counts)[kNotWholeClosed], (*counts)[kFarBehindClosed]));
        }
        if (const auto counts = _heldFull.Due(now)) {
            lines.push_back(fmt::format(
                "The web back end holds the most bytes it may, {} MB; since the last such line it closed {} "
                "connections that had not sent a whole request, to make room for smaller requests",
                _heldBytes >> 20, (*counts)[kNotWholeClosed]));
        }
        return lines;
    }

    void TellDue() {
        for (const std::string& line : DueLines()) {
            _log(line);
        }
    }

private:
    struct Address {
        int connections = 0;
        std::size_t bytes = 0;
    };

    // The kinds of the tallies.
    static constexpr std::size_t kTurnedAway = 0;
    static constexpr std::size_t kNotWholeClosed = 1;
    static constexpr std::size_t kFarBehindClosed = 2;
    // However short the answer deadline, an answer is not far behind sooner.
    static constexpr auto kLeastFarBehind = std::chrono::seconds(1);
    // A connection that has waited less for a whole request may have it on its way.
    static constexpr auto kLeastWaited = std::chrono::seconds(1);

    Room TakeHeld(Place& place, std::size_t bytes, bool isForced, std::vector<std::shared_ptr<Connection>>& evicted) {
        const std::lock_guard lock(_mutex);
        if (!place.isCounted) return Room::kTotal;
        if (isForced) {
            _addresses[place.address].bytes += bytes;
            place.bytes += bytes;
            _held += bytes;
            return Room::kYes;
        }
        Address& address = _addresses[place.address];
        // A document larger than the share is still sent to an address that holds nothing else.
        if (address.bytes + bytes > _share && address.bytes > place.bytes) return Room::kAddress;
        // The part kept aside lets a small request in from anywhere, whatever the large ones hold.
        const bool isSmall = place.bytes + bytes <= kSmallBytes;
        const std::size_t most = isSmall ? _heldBytes : _heldBytes - _reserve;
        for (auto oldest = _waiting.begin();
             isSmall && _held + bytes > most && oldest != _waiting.end() && *oldest != &place && bytes <= most;) {
            Place& other = **oldest++;
            if (other.bytes == 0) continue;
            std::shared_ptr<Connection> owner;
            EvictHeld(other, owner);
            if (owner) evicted.push_back(std::move(owner));
            _heldFull.Add(kNotWholeClosed);
        }
        if (_held + bytes > most) return Room::kTotal;
        address.bytes += bytes;
        place.bytes += bytes;
        _held += bytes;
        return Room::kYes;
    }

    void EvictHeld(Place& place, std::shared_ptr<Connection>& owner) {
        owner = place.owner.lock();
        LeaveHeld(place);
    }

    void LeaveHeld(Place& place) {
        if (place.isWaiting) _waiting.erase(place.waitingAt);
        place.isWaiting = false;
        if (place.isAnswered) _answered.erase(place.answeredAt);
        place.isAnswered = false;
        if (!place.isCounted) return;
        place.isCounted = false;
        const auto address = _addresses.find(place.address);
        address->second.bytes -= place.bytes;
        _held -= place.bytes;
        place.bytes = 0;
        --_open;
        if (--address->second.connections <= 0) _addresses.erase(address);
    }

    const int _perAddress;
    const std::size_t _connections;
    const std::size_t _heldBytes;
    const std::size_t _share;
    const std::size_t _reserve;
    const Clock::duration _farBehind;
    const LogSink _log;
    std::mutex _mutex;
    std::map<std::string, Address> _addresses;
    // Those that have sent no whole request, the oldest first.
    std::list<Place*> _waiting;
    // Those whose answers are on their way, the oldest first.
    std::list<Place*> _answered;
    std::size_t _open = 0;
    std::size_t _held = 0;
    Tally _full;
    Tally _heldFull;
};

Place::~Place() {
    if (occupancy) occupancy->Leave(*this);
}

// Runs jobs on threads of its own, and shares them fairly among the addresses that the jobs are for: one address has at
// most `share` of the threads at once, and a thread that comes free takes the next job of the address that has the
// fewest at work, of those the one that has waited longest. So the further jobs of a busy address wait their turn
// without taking the places of others'.
class FairWorkers {
public:
    FairWorkers(std::size_t threads, std::size_t share) : _share(std::max<std::size_t>(1, share)), _ready(_share) {
        for (std::size_t i = 0; i < threads; ++i) {
            _threads.emplace_back([this] { Run(); });
        }
    }
    ~FairWorkers() { Stop(); }

    FairWorkers(const FairWorkers&) = delete;
    FairWorkers& operator=(const FairWorkers&) = delete;

    // Any thread may call.
    void Post(const std::string& address, std::function<void()> job) {
        {
            const std::lock_guard lock(_mutex);
            if (_isStopping) return;
            const auto [found, isNew] = _addresses.try_emplace(address);
            found->second.jobs.push_back(std::move(job));
            MakeReady(found);
        }
        _wake.notify_one();
    }

    // Waits for the jobs at work; those still waiting are dropped.
    void Stop() {
        {
            const std::lock_guard lock(_mutex);
            _isStopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) {
            if (thread.joinable()) thread.join();
        }
        Addresses dropped;
        {
            const std::lock_guard lock(_mutex);
            _ready.assign(_share, {});
            dropped.swap(_addresses);
        }
        // Their connections may go with them, outside the lock.
        dropped.clear();
    }

private:
    struct Address;
    using Addresses = std::map<std::string, Address>;
    struct Address {
        std::deque<std::function<void()>> jobs;
        std::size_t working = 0;
        // In the list of those ready at its number of jobs at work.
        bool isReady = false;
        std::list<Addresses::iterator>::iterator readyAt;
    };

    // Lists an address that has jobs waiting and room for one more at work.
    void MakeReady(Addresses::iterator address) {
        Address& state = address->second;
        if (state.isReady || state.jobs.empty() || state.working >= _share) return;
        auto& ready = _ready[state.working];
        state.readyAt = ready.insert(ready.end(), address);
        state.isReady = true;
    }

    void Unready(Address& state) {
        if (!state.isReady) return;
        _ready[state.working].erase(state.readyAt);
        state.isReady = false;
    }

    // The next job, or nothing once stopping; the address is counted at work.
    std::optional<std::pair<Addresses::iterator, std::function<void()>>> Next(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            if (_isStopping) return std::nullopt;
            for (auto& ready : _ready) {
                if (ready.empty()) continue;
                const Addresses::iterator address = ready.front();
                Address& state = address->second;
                Unready(state);
                std::function<void()> job = std::move(state.jobs.front());
                state.jobs.pop_front();
                ++state.working;
                MakeReady(address);
                return std::pair(address, std::move(job));
            }
            _wake.wait(lock);
        }
    }

    void Run() {
        std::unique_lock lock(_mutex);
        while (auto next = Next(lock)) {
            lock.unlock();
            try {
                next->second();
            } catch (...) {
                // A job answers its own failures; whatever escapes it ends that job alone.
            }
            next->second = nullptr;
            lock.lock();
            Address& state = next->first->second;
            Unready(state);
            --state.working;
            MakeReady(next->first);
            if (state.working == 0 && state.jobs.empty()) _addresses.erase(next->first);
        }
    }

    const std::size_t _share;
    std::mutex _mutex;
    std::condition_variable _wake;
    Addresses _addresses;
    // By how many jobs each has at work, the fewest first; in each, the one that has waited longest first.
    std::vector<std::list<Addresses::iterator>> _ready;
    bool _isStopping = false;
    std::vector<std::thread> _threads;
};

// TLS handshakes by address: a quota of those left unfinished, and how many are under way, beyond which the others
// wait their turn. Any thread may call.
class Handshakes {
public:
    // Called when a waiting handshake's turn comes; false when its connection has gone meanwhile.
    using Turn = std::function<bool()>;

    Handshakes(const WebLimits& limits, LogSink log, FailureLog& failures)
        : _perAddress(limits.handshakesPerAddress),
          _unfinished("TLS handshakes left unfinished", limits.unfinishedHandshakesPerMinute, std::chrono::minutes(1),
                      std::move(log)),
          _failures(failures) {}

    // One more may come from the address; it costs one of the quota until it is finished.
    bool Allows(const std::string& address) { return _unfinished.Take(address); }

    // Runs `turn` once the address has fewer handshakes under way than it may, at once if it has.
    void Queue(const std::string& address, Turn turn) {
        {
            const std::lock_guard lock(_mutex);
            Address& state = _addresses[address];
            if (_perAddress > 0 && state.underWay >= _perAddress) {
                state.waiting.push_back(std::move(turn));
                return;
            }
            ++state.underWay;
        }
        if (!Pass(address, turn)) Release(address);
    }

    // `isFinished`: it came to its end, or to nothing that the client is to blame for, and costs no quota.
    // `hadTurn`: it was under way, and the next may go.
    void End(const std::string& address, bool isFinished, bool hadTurn) {
        if (isFinished) _unfinished.GiveBack(address);
        if (hadTurn) Release(address);
    }

private:
    struct Address {
        int underWay = 0;
        std::deque<Turn> waiting;
    };

    // Tells a connection that its turn has come. One that cannot be told, as no memory is left to tell it, is taken
    // for one that has gone: its deadline closes it, and the turn passes on.
    bool Pass(const std::string& address, const Turn& turn) noexcept {
        try {
            return turn();
        } catch (...) {
            _failures.Tell(address, Step::kShaking, CurrentFailure(Step::kShaking));
            return false;
        }
    }

    // The turn passes to the next that waits and is still there, or is given back.
    void Release(const std::string& address) {
        for (;;) {
            Turn turn;
            {
                const std::lock_guard lock(_mutex);
                const auto found = _addresses.find(address);
                if (found == _addresses.end()) return;
                Address& state = found->second;
                if (state.waiting.empty()) {
                    if (--state.underWay <= 0) _addresses.erase(found);
                    return;
                }
                turn = std::move(state.waiting.front());
                state.waiting.pop_front();
            }
            if (Pass(address, turn)) return;
        }
    }

    const int _perAddress;
    AddressQuota _unfinished;
    FailureLog& _failures;
    std::mutex _mutex;
    std::map<std::string, Address> _addresses;
};

// One handshake from its admission to its end, whichever way it ends.
class Handshake {
public:
    Handshake(Handshakes& handshakes, std::string address) : _handshakes(handshakes), _address(std::move(address)) {}
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;
    // One that never had its turn cost nothing. Passing the turn on never throws; what else could, a lock, would leave
    // one turn of its address taken.
    ~Handshake() {
        try {
            _handshakes.End(_address, _isFinished || !_hasTurn, _hasTurn);
        } catch (...) {
            // The address has one turn fewer until the server restarts.
        }
    }

    void HasTurn() { _hasTurn = true; }
    void Finished() { _isFinished = true; }

private:
    Handshakes& _handshakes;
    const std::string _address;
    bool _hasTurn = false;
    bool _isFinished = false;
};

// A request waiting for a worker, and the connection that it is for; the worker takes it or the deadline does,
// whichever comes first. Cancelled, on the connection's loop, it gives back its body and its connection there and
// then, so that a worker that comes to it later has nothing to let go, and waiting requests whose connections have gone
// hold no more than the queue itself.
class Job {
public:
    Job(std::shared_ptr<Connection> connection, HttpRequest request)
        : _connection(std::move(connection)), _request(std::move(request)) {}

    // Then the worker has the connection and the request.
    bool Take() { return Claim(kTaken); }
    bool Cancel() {
        if (!Claim(kCancelled)) return false;
        _connection.reset();
        // Destroyed, as assigning an empty one would keep the body's room.
        _request.reset();
        return true;
    }
    bool IsTaken() const { return _state == kTaken; }

    std::shared_ptr<Connection> TakenConnection() { return std::move(_connection); }
    HttpRequest& TakenRequest() { return *_request; }

private:
    static constexpr int kWaiting = 0;
    static constexpr int kTaken = 1;
    static constexpr int kCancelled = 2;

    bool Claim(int state) {
        int expected = kWaiting;
        return _state.compare_exchange_strong(expected, state);
    }

    std::atomic<int> _state = kWaiting;
    std::shared_ptr<Connection> _connection;
    std::optional<HttpRequest> _request;
};

// The status line and the headers of an answer, as they are sent.
std::string HeadOf(const HttpResponse& response) {
    std::ostringstream text;
    text << response.base();
    return std::move(text).str();
}

class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    // On the thread of the loop that accepted the connection, as all that follows.
    virtual void Start() = 0;
    // Closes for a newcomer at the total, telling the client why where it still can. Any thread may call.
    virtual void Evict() = 0;
    // Only tells the client that it is one too many.
    virtual void TellAway(int status, std::string_view reason) = 0;

    // The last to go, so that all else of the connection is gone when it gives its place back.
    Place place;
    std::optional<Handshake> handshake;
};

// Bytes counted for a place for as long as it lives.
class HeldWhileRouted {
public:
    HeldWhileRouted(Occupancy& occupancy, Place& place, std::size_t bytes)
        : _occupancy(occupancy), _place(place), _bytes(bytes) {}
    HeldWhileRouted(const HeldWhileRouted&) = delete;
    HeldWhileRouted& operator=(const HeldWhileRouted&) = delete;
    ~HeldWhileRouted() { _occupancy.Give(_place, _bytes); }

private:
    Occupancy& _occupancy;
    Place& _place;
    std::size_t _bytes;
};

Occupancy::Room Occupancy::Take(Place& place, std::size_t bytes, bool isForced) {
    std::vector<std::shared_ptr<Connection>> evicted;
    const Room room = TakeHeld(place, bytes, isForced, evicted);
    for (const std::shared_ptr<Connection>& connection : evicted) {
        connection->Evict();
    }
    if (!evicted.empty()) TellDue();
    return room;
}

}  // namespace

class WebServer::Core {
public:
    Core(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes, LogSink log);
    ~Core();

    const WebLimits limits;
    const Routes routes;
    const LogSink log;
    mutable FailureLog failures;
    std::optional<ssl::context> tls;
    Occupancy occupancy;
    Handshakes handshakes;
    std::atomic<int> waiting = 0;
    std::atomic<int> toldAway = 0;

    // Never throws: a failure of the translation or of the route is answered.
    HttpResponse Answer(HttpRequest& request, Place& place);
    int Port() const { return _port; }

private:
    // A thread of its own that reads and writes connections. The first accepts them all; the others take them in turn,
    // with their TLS handshakes, so that neither a flood of handshakes nor many large bodies on their way hold up the
    // accepting or the connections of the other threads. On one thread for all plain connections, 128 connections
    // sending bodies of 3.4 MB as fast as they could kept it busy, and an honest request waited 45 ms for it.
    struct Loop {
        net::io_context io{1};
        tcp::acceptor acceptor{io};
        net::steady_timer resting{io};
        net::steady_timer telling{io};
        std::optional<net::executor_work_guard<net::io_context::executor_type>> idle;
        std::thread thread;
        // Waiting for the next connection, or resting before it waits again; waiting to tell.
        bool isAccepting = false;
        bool isTelling = false;
    };

    void Accept(Loop& loop);
    // Tells now and then of the connections closed or turned away at the totals, however few come after.
    void Tell(Loop& loop);
    // Runs the loop until it is stopped, whatever one of its handlers throws, and starts again the accepting and the
    // telling that a failure to arm them stopped.
    void Run(Loop& loop);
    void Resume(Loop& loop);
    // One line for a failure of the loop's own, in a catch.
    void TellLoopFailure(std::string_view what) noexcept;
    // On the first loop's thread. A failure ends that connection alone.
    void AdmitAlone(tcp::socket socket) noexcept;
    void Admit(tcp::socket socket);

    // Before the workers, whose waiting requests hold connections of theirs.
    std::vector<std::unique_ptr<Loop>> _loops;

public:
    FairWorkers workers{kWorkers, kWorkersPerAddress};

private:
    int _port = 0;
    std::size_t _nextLoop = 0;
};

namespace {

template <class Stream>
class Session final : public Connection {
public:
    static constexpr bool kIsTls = !std::is_same_v<Stream, tcp::socket>;

    Session(WebServer::Core& core, Stream stream)
        : _core(core), _stream(std::move(stream)), _reader(core.limits), _buffer(kMostBuffered) {}

    ~Session() override {
        if (_isToldAway) --_core.toldAway;
    }

    void Start() override {
        auto handler = [self = Self()] {
            self->ArmUntil(self->_core.limits.requestSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_core.limits.requestSeconds)
                               : Clock::time_point::max());
            self->_requestDeadline = self->_timer.expiry();
            if constexpr (kIsTls) {
                self->_phase = Phase::kShaking;
                self->_core.handshakes.Queue(self->place.address, [weak = std::weak_ptr(self)] {
                    const std::shared_ptr<Session> session = weak.lock();
                    if (!session) return false;
                    if (faultForTests) faultForTests(Step::kShaking);
                    net::post(session->Executor(), session->Guarded([session] { session->Shake(); }));
                    return true;
                });
            } else {
                self->_phase = Phase::kReading;
                self->ReadSome();
            }
        };
        net::dispatch(Executor(), Guarded(std::move(handler)));
    }

    void Evict() override {
        auto handler = [self = Self()] {
            switch (self->_phase) {
                case Phase::kNew:
                case Phase::kShaking: return self->Close();
                // Far behind in taking its answer, which is cut short.
                case Phase::kAnswering:
                case Phase::kClosing: return self->CutOff();
                default: return self->Refuse(503, kFull);
            }
        };
        net::post(Executor(), Guarded(std::move(handler)));
    }

    void TellAway(int status, std::string_view reason) override {
        _isToldAway = true;
        auto handler = [self = Self(), status, reason] {
            self->_phase = Phase::kReading;
            self->Refuse(status, reason);
        };
        net::dispatch(Executor(), Guarded(std::move(handler)));
    }

private:
    enum class Phase { kNew, kShaking, kReading, kWaiting, kAnswering, kClosing, kClosed };

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }

    // A handler of this connection's that ends it alone for whatever it throws.
    template <class Handler>
    auto Guarded(Handler handler) {
        return [self = Self(), handler = std::move(handler)](auto&&... arguments) mutable {
            try {
                handler(std::forward<decltype(arguments)>(arguments)...);
            } catch (...) {
                self->Failed();
            }
        };
    }

    // In a catch: one line with the address, and the connection ends, with an answer where one can still be sent.
    void Failed() noexcept {
        const bool isRead = _phase == Phase::kNew || _phase == Phase::kShaking || _phase == Phase::kReading;
        const Step step = isRead ? Step::kReading : Step::kSending;
        const Failure failure = CurrentFailure(step);
        _core.failures.Tell(place.address, step, failure);
        try {
            const bool mayAnswer =
                _phase == Phase::kReading || _phase == Phase::kWaiting || (_phase == Phase::kAnswering && !_isWriting);
            if (mayAnswer && !_isWriting) {
                // Whatever the worker still sends is given back.
                if (const auto job = WaitingJob()) job->Cancel();
                _phase = Phase::kReading;
                _job.reset();
                return Refuse(failure.status, failure.reason.empty() ? kCouldNotAnswer : failure.reason);
            }
        } catch (...) {
            // Nothing is left to answer with.
        }
        try {
            CutOff();
        } catch (...) {
            // The deadline closes it.
        }
    }
    tcp::socket& Socket() { return boost::beast::get_lowest_layer(_stream); }
    auto Executor() { return Socket().get_executor(); }

    void ArmUntil(Clock::time_point deadline) {
        _timer.expires_at(deadline);
        auto handler = [self = Self()](const ErrorCode& error) {
            // A wait that was replaced by another, or that fired just before it was.
            if (error || self->_timer.expiry() > Clock::now()) return;
            self->Late();
        };
        _timer.async_wait(Guarded(std::move(handler)));
    }

    void Late() {
        switch (_phase) {
            case Phase::kShaking: return Close();
            case Phase::kReading: return Refuse(408, "The request took too long to arrive.");
            case Phase::kWaiting:
                // A worker has it already, and the answer will come.
                if (const auto job = WaitingJob(); job && job->Cancel()) Refuse(503, kBusy);
                return;
            case Phase::kAnswering: return CutOff();
            case Phase::kClosing: return _isAnswered ? CutOff() : Close();
            default: return;
        }
    }

    // Its turn has come.
    void Shake() {
        handshake->HasTurn();
        if (_phase != Phase::kShaking) {
            // Closed before its turn, which cost nothing.
            handshake->Finished();
            handshake.reset();
            return;
        }
        _stream.async_handshake(ssl::stream_base::server,
                                Guarded([self = Self()](const ErrorCode& error) { self->Shaken(error); }));
    }

    void Shaken(const ErrorCode& error) {
        if (_phase != Phase::kShaking) return;
        // Left unfinished, or finished; either way the next of its address may go.
        if (!error) handshake->Finished();
        handshake.reset();
        if (error) return Close();
        _phase = Phase::kReading;
        ReadSome();
    }

    void ReadSome() {
        if (_buffer.size() + kMostRead > kMostBuffered) return Refuse(400, "A line of the request is too long.");
        const std::size_t size = std::clamp(_received, kLeastRead, kMostRead);
        _stream.async_read_some(_buffer.prepare(size), [self = Self()](const ErrorCode& error, std::size_t count) {
            self->Read(error, count);
        });
    }

    void Read(const ErrorCode& error, std::size_t count) {
        if (_phase != Phase::kReading) return;
        // The client has gone, or given up.
        if (error) return Close();
        try {
            _buffer.commit(count);
            _received += count;
            if (_received > RequestCap(_core.limits)) return Refuse(413, "The request is too large.");
            if (Hold(_received)) Parse();
        } catch (...) {
            Fail(Step::kReading);
        }
    }

    // Ends this connection alone for what its reading threw, with an answer where one can still be sent.
    void Fail(Step step) {
        const Failure failure = CurrentFailure(step);
        _core.failures.Tell(place.address, step, failure);
        try {
            Refuse(failure.status, failure.reason.empty() ? kCouldNotAnswer : failure.reason);
        } catch (...) {
            Close();
        }
    }

    // Counts so many bytes in all for the request, or refuses it and returns false.
    bool Hold(std::size_t bytes) {
        if (bytes <= _counted) return true;
        switch (_core.occupancy.Take(place, bytes - _counted)) {
            case Occupancy::Room::kAddress: Refuse(429, kAddressHoldsTooMuch); return false;
            case Occupancy::Room::kTotal: Refuse(503, kBusy); return false;
            case Occupancy::Room::kYes: break;
        }
        _counted = bytes;
        return true;
    }

    void Parse() {
        try {
            for (;;) {
                const auto bytes = _buffer.data();
                RequestReader::Progress progress = RequestReader::Progress::kMore;
                const std::size_t taken =
                    _reader.Feed({static_cast<const char*>(bytes.data()), bytes.size()}, progress);
                _buffer.consume(taken);
                if (progress == RequestReader::Progress::kWhole) return HandOn();
                if (progress == RequestReader::Progress::kHeader) {
                    // The library sets the whole body's room aside before its first byte; what came of the body
                    // with the headers is still in the buffer, and part of it.
                    if (const auto length = _reader.DeclaredLength();
                        length && !Hold(_received - _buffer.size() + *length)) {
                        return;
                    }
                    if (_reader.WantsContinue()) return GoOn();
                    continue;
                }
                if (taken == 0 || _buffer.size() == 0) break;
            }
        } catch (...) {
            return Fail(Step::kReading);
        }
        ReadSome();
    }

    void GoOn() {
        static constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
        _isWriting = true;
        auto handler = [self = Self()](const ErrorCode& error, std::size_t) {
            self->_isWriting = false;
            if (self->_refusal) return self->Send(std::move(*self->_refusal));
            if (self->_phase != Phase::kReading) return;
            if (error) return self->Close();
            self->Parse();
        };
        net::async_write(_stream, net::buffer(kGoOn.data(), kGoOn.size()), Guarded(std::move(handler)));
    }

    void HandOn() {
        _core.occupancy.Whole(place);
        _phase = Phase::kWaiting;
        if (_core.waiting.fetch_add(1) >= kMostWaiting) {
            --_core.waiting;
            return Refuse(503, kBusy);
        }
        ArmUntil(std::min(_requestDeadline, Clock::now() + kMostWait));
        const auto job = std::make_shared<Job>(Self(), _reader.Release());
        _job = job;
        _core.workers.Post(place.address, [job, &core = _core] {
            --core.waiting;
            if (!job->Take()) return;
            const auto self = std::static_pointer_cast<Session>(job->TakenConnection());
            self->Work(job->TakenRequest());
        });
    }

    // The job that waits for a worker, or nothing once a worker has done with it.
    std::shared_ptr<Job> WaitingJob() const { return _job.lock(); }

    // On a worker, which never touches the socket: it hands the answer back to the connection's own thread, which
    // sends it.
    void Work(HttpRequest& request) {
        try {
            AnswerOnWorker(request);
        } catch (...) {
            const Failure failure = CurrentFailure(Step::kRouting);
            _core.failures.Tell(place.address, Step::kRouting, failure);
            try {
                // The loop answers, as the worker gives the connection back.
                auto handler = [self = Self(), status = failure.status] {
                    if (self->_phase != Phase::kWaiting) return;
                    self->_phase = Phase::kReading;
                    self->Refuse(status, kCouldNotAnswer);
                };
                net::post(Executor(), Guarded(std::move(handler)));
            } catch (...) {
                // Nothing is left to answer with, and the connection waits until the server closes.
            }
        }
    }

    void AnswerOnWorker(HttpRequest& request) {
        // A route that may have changed something has done it, and its answer says what came of it; one that only
        // reads may be refused, and is asked again.
        const bool isDone = request.method() != http::verb::get && request.method() != http::verb::head;
        HttpResponse response = _core.Answer(request, place);
        const std::size_t bytes = response.body().size();
        std::size_t counted = 0;
        switch (_core.occupancy.Take(place, bytes, isDone)) {
            case Occupancy::Room::kYes: counted = bytes; break;
            case Occupancy::Room::kAddress: response = Refusal(429, kAddressHoldsTooMuch); break;
            case Occupancy::Room::kTotal: response = Refusal(503, kBusy); break;
        }
        std::string head = HeadOf(response);
        auto handler = [self = Self(), response = std::move(response), head = std::move(head), counted]() mutable {
            if (self->_phase != Phase::kWaiting) return self->_core.occupancy.Give(self->place, counted);
            self->_answerBytes = counted;
            self->_isAnswered = true;
            self->_core.occupancy.Answered(self->place);
            self->ArmUntil(self->_core.limits.answerSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_core.limits.answerSeconds)
                               : Clock::time_point::max());
            self->Send(std::move(response), std::move(head));
        };
        net::post(Executor(), Guarded(std::move(handler)));
    }

    // One sentence, and the connection is closed.
    void Refuse(int status, std::string_view reason) {
        if (_phase == Phase::kAnswering || _phase == Phase::kClosing || _phase == Phase::kClosed) return;
        // A worker that has the request has the connection, and will answer; one that has done with it has posted its
        // answer.
        if (const auto job = _phase == Phase::kWaiting ? WaitingJob() : nullptr;
            _phase == Phase::kWaiting && (!job || (job->Cancel(), job->IsTaken()))) {
            return;
        }
        // A read that waits would write into the buffer that the goodbye reads into.
        ErrorCode ignored;
        if (!_isWriting) Socket().cancel(ignored);
        // A refusal beyond the limit of its address is told only so long.
        ArmUntil(Clock::now() + kLingering);
        if (_isWriting) {
            _phase = Phase::kAnswering;
            _refusal = Refusal(status, reason);
            return;
        }
        Send(Refusal(status, reason));
    }

    // `head`, when given, is that of `response`. What the socket takes at once is written before this returns.
    void Send(HttpResponse response, std::string head = {}) {
        _phase = Phase::kAnswering;
        if (faultForTests) faultForTests(Step::kSending);
        _response = std::make_unique<HttpResponse>(std::move(response));
        _head = head.empty() ? HeadOf(*_response) : std::move(head);
        const std::string_view body = _response->body();
        const std::array<net::const_buffer, 2> whole{net::buffer(_head), net::buffer(body.data(), body.size())};
        _isWriting = true;
        auto handler = [self = Self()](const ErrorCode& error, std::size_t) {
            self->_isWriting = false;
            if (self->_phase != Phase::kAnswering) return;
            if (error) return self->Close();
            self->Finish();
        };
        net::async_write(_stream, whole, Guarded(std::move(handler)));
    }

    // Says goodbye so that the answer arrives whole, whatever the client has sent meanwhile: writing ends, and what
    // still comes is read and thrown away until the client has taken all, or closes, or the deadline passes.
    void Finish() {
        _phase = Phase::kClosing;
        _response.reset();
        _core.occupancy.Give(place, std::exchange(_answerBytes, 0));
        if constexpr (kIsTls) {
            auto handler = [self = Self()](const ErrorCode&) {
                if (self->_phase != Phase::kClosing) return;
                self->EndWriting();
            };
            _stream.async_shutdown(Guarded(std::move(handler)));
        } else {
            EndWriting();
        }
        Look();
    }

    void EndWriting() {
        ErrorCode ignored;
        Socket().shutdown(tcp::socket::shutdown_send, ignored);
        Drain();
    }

    void Drain() {
        _buffer.clear();
        if (_drained >= kMostDrained) return;
        Socket().async_read_some(_buffer.prepare(kMostRead),
                                 [self = Self()](const ErrorCode& error, std::size_t count) {
                                     if (self->_phase != Phase::kClosing) return;
                                     if (error) return self->Close();
                                     self->_drained += count;
                                     self->Drain();
                                 });
    }

    // Closes once the client has taken every byte and nothing waits unread, which would turn the close into a reset; or
    // once it has taken every byte and sent more than is read after an answer, as a reset then loses nothing it has.
    void Look() {
        _lookAfter = std::min<Clock::duration>(_lookAfter * 2, kLastClosingLook);
        _looking.expires_after(_lookAfter);
        auto handler = [self = Self()](const ErrorCode& error) {
            if (error || self->_phase != Phase::kClosing) return;
            int unsent = 0;
            int unread = 0;
            const int socket = self->Socket().native_handle();
            if (ioctl(socket, TIOCOUTQ, &unsent) == 0 && unsent == 0 &&
                (self->_drained >= kMostDrained || (ioctl(socket, FIONREAD, &unread) == 0 && unread == 0))) {
                return self->Close();
            }
            self->Look();
        };
        _looking.async_wait(Guarded(std::move(handler)));
    }

    // Cut off: what the system still holds for the client is thrown away.
    void CutOff() {
        ErrorCode ignored;
        Socket().set_option(net::socket_base::linger(true, 0), ignored);
        Close();
    }

    void Close() {
        if (_phase == Phase::kClosed) return;
        _phase = Phase::kClosed;
        ErrorCode ignored;
        Socket().close(ignored);
        _timer.cancel();
        _looking.cancel();
        _response.reset();
        _core.occupancy.Leave(place);
    }

    WebServer::Core& _core;
    Stream _stream;
    net::steady_timer _timer{Socket().get_executor()};
    net::steady_timer _looking{Socket().get_executor()};
    Phase _phase = Phase::kNew;
    RequestReader _reader;
    boost::beast::flat_buffer _buffer;
    std::size_t _received = 0;
    // What the occupancy counts for the request: what has come, or what its length has set aside.
    std::size_t _counted = 0;
    Clock::time_point _requestDeadline;
    // The job holds the connection while it waits, and not the other way round.
    std::weak_ptr<Job> _job;
    std::unique_ptr<HttpResponse> _response;
    std::string _head;
    std::optional<HttpResponse> _refusal;
    std::size_t _answerBytes = 0;
    // What has been read and thrown away after the answer.
    std::size_t _drained = 0;
    Clock::duration _lookAfter = kFirstClosingLook / 2;
    bool _isWriting = false;
    bool _isAnswered = false;
    bool _isToldAway = false;
};

WebReply Reply(const Routes::Handler& handler, const WebRequest& request, std::string_view method,
               FailureLog& failures) {
    try {
        return handler(request);
    } catch (...) {
        Failure failure = CurrentFailure(Step::kRouting);
        if (!failure.kind.empty()) failure.kind = fmt::format("{} {}: {}", method, request.path, failure.kind);
        failures.Tell(request.address, Step::kRouting, failure);
        return {.body = failure.reason.empty() ? std::string(kCouldNotAnswer) : failure.reason,
                .status = failure.status};
    }
}

}  // namespace

WebServer::Core::Core(const std::string& host, int port, const TlsFiles& files, const WebLimits& limits, Routes routes,
                      LogSink log)
    : limits(limits),
      routes(std::move(routes)),
      log(std::move(log)),
      failures(this->log),
      occupancy(limits, ConnectionsAllowed(limits.connections), this->log),
      handshakes(limits, this->log, failures) {
    if (!files.certificate.empty()) {
        try {
            tls.emplace(ssl::context::tls_server);
            if (SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION) != 1) throw std::exception();
            tls->use_certificate_chain_file(files.certificate);
            tls->use_private_key_file(files.key, ssl::context::pem);
            if (SSL_CTX_check_private_key(tls->native_handle()) != 1) throw std::exception();
        } catch (const std::exception&) {
            throw std::runtime_error("the TLS certificate or its key cannot be used");
        }
    }
    // A client that leaves in the middle of an answer would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::size_t loops = 1 + std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 8);
    for (std::size_t i = 0; i < loops; ++i) {
        _loops.push_back(std::make_unique<Loop>());
    }
    tcp::acceptor& first = _loops.front()->acceptor;
    tcp::endpoint endpoint;
    try {
        tcp::resolver resolver(_loops.front()->io);
        endpoint = *resolver.resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::passive).begin();
    } catch (const std::exception&) {
        throw std::runtime_error("the TCP address cannot be found");
    }
    try {
        first.open(endpoint.protocol());
        // Without SO_REUSEPORT, so that a second server cannot share the port unnoticed.
        first.set_option(tcp::acceptor::reuse_address(true));
        first.bind(endpoint);
        first.listen(kBacklog);
        _port = first.local_endpoint().port();
    } catch (const std::exception&) {
        throw std::runtime_error("the TCP port cannot be opened");
    }
    Accept(*_loops.front());
    Tell(*_loops.front());
    for (const std::unique_ptr<Loop>& loop : _loops) {
        // Without work a loop's thread would end at once.
        loop->idle.emplace(loop->io.get_executor());
        loop->thread = std::thread([this, &loop = *loop] { Run(loop); });
    }
}

WebServer::Core::~Core() {
    // The routes may not be called once this is gone.
    workers.Stop();
    for (const std::unique_ptr<Loop>& loop : _loops) {
        loop->io.stop();
    }
    for (const std::unique_ptr<Loop>& loop : _loops) {
        if (loop->thread.joinable()) loop->thread.join();
    }
}

void WebServer::Core::Run(Loop& loop) {
    for (;;) {
        try {
            loop.io.run();
            return;
        } catch (...) {
            // Each connection's handlers end their own connection for what they throw; this is the loop's own.
            TellLoopFailure("a handler");
        }
        // Until there is memory again to arm them.
        for (;;) {
            try {
                Resume(loop);
                break;
            } catch (...) {
                std::this_thread::sleep_for(100ms);
            }
        }
    }
}

void WebServer::Core::Resume(Loop& loop) {
    if (loop.acceptor.is_open() && !loop.isAccepting) Accept(loop);
    if (&loop == _loops.front().get() && !loop.isTelling) Tell(loop);
}

void WebServer::Core::TellLoopFailure(std::string_view what) noexcept {
    try {
        log(fmt::format("The web back end's loop went on after {} failed: {}", what,
                        CurrentFailure(Step::kSending).kind));
    } catch (...) {
        // A log that cannot take a line loses it.
    }
}

void WebServer::Core::Accept(Loop& loop) {
    loop.acceptor.async_accept(loop.io, [this, &loop](const ErrorCode& error, tcp::socket socket) {
        loop.isAccepting = false;
        if (error == net::error::operation_aborted) return;
        if (!error) {
            AdmitAlone(std::move(socket));
        } else if (error.value() == EMFILE || error.value() == ENFILE || error.value() == ENOBUFS ||
                   error.value() == ENOMEM) {
            // The waiting connection would wake the loop again at once.
            loop.resting.expires_after(100ms);
            loop.resting.async_wait([this, &loop](const ErrorCode& waited) {
                loop.isAccepting = false;
                if (!waited) Accept(loop);
            });
            loop.isAccepting = true;
            return;
        }
        Accept(loop);
    });
    loop.isAccepting = true;
}

void WebServer::Core::Tell(Loop& loop) {
    loop.telling.expires_after(kFullLogInterval / 6);
    loop.telling.async_wait([this, &loop](const ErrorCode& error) {
        loop.isTelling = false;
        if (error) return;
        try {
            occupancy.TellDue();
        } catch (...) {
            TellLoopFailure("telling of the totals");
        }
        Tell(loop);
    });
    loop.isTelling = true;
}

void WebServer::Core::AdmitAlone(tcp::socket socket) noexcept {
    ErrorCode error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    try {
        Admit(std::move(socket));
    } catch (...) {
        const Failure failure = CurrentFailure(Step::kAdmitting);
        try {
            failures.Tell(peer.address().to_string(), Step::kAdmitting, failure);
        } catch (...) {
            failures.Tell("an address not known", Step::kAdmitting, failure);
        }
    }
}

void WebServer::Core::Admit(tcp::socket socket) {
    ErrorCode error;
    socket.set_option(tcp::no_delay(true), error);
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return;
    const std::string address = peer.address().to_string();
    if (faultForTests) faultForTests(Step::kAdmitting);
    // Before any of its bytes is read: a handshake beyond its address's limits costs no more than the accepting.
    if (tls && !handshakes.Allows(address)) return;
    std::shared_ptr<Connection> connection;
    Loop& loop = *_loops[1 + _nextLoop++ % (_loops.size() - 1)];
    tcp::socket moved(loop.io, tcp::v4(), socket.release(error));
    if (error) return;
    if (tls) {
        connection = std::make_shared<Session<ssl::stream<tcp::socket>>>(
            *this, ssl::stream<tcp::socket>(std::move(moved), *tls));
    } else {
        connection = std::make_shared<Session<tcp::socket>>(*this, std::move(moved));
    }
    if (tls) connection->handshake.emplace(handshakes, address);
    connection->place.address = address;
    connection->place.owner = connection;
    std::shared_ptr<Connection> evicted;
    const Occupancy::Entry entry = occupancy.Enter(connection->place, evicted);
    if (evicted) evicted->Evict();
    if (evicted || entry == Occupancy::Entry::kFull) occupancy.TellDue();
    if (entry == Occupancy::Entry::kIn) return connection->Start();
    // Turned away by the server, not for its handshake.
    if (tls) connection->handshake->Finished();
    // Over TLS no answer can be given before the handshake.
    if (tls || toldAway.fetch_add(1) >= kMostToldAway) {
        if (!tls) --toldAway;
        return;
    }
    connection->TellAway(entry == Occupancy::Entry::kFull ? 503 : 429,
                         entry == Occupancy::Entry::kFull ? kFull : "Too many connections from your address.");
}

HttpResponse WebServer::Core::Answer(HttpRequest& request, Place& place) {
    Step step = Step::kTranslating;
    try {
        const std::string method(request.method_string().data(), request.method_string().size());
        const std::string path = PathOf(request);
        const Routes::Handler* handler = nullptr;
        if (request.method() == http::verb::get || request.method() == http::verb::head) {
            const auto route = routes.get.find(path);
            handler = route != routes.get.end() ? &route->second : &routes.fallback;
        } else if (request.method() == http::verb::post) {
            const auto route = routes.post.find(path);
            if (route != routes.post.end()) handler = &route->second;
        }
        if (handler == nullptr || !*handler) return Refusal(404, "The request cannot be served.");
        // What reading the body costs is counted while the route has it.
        const std::size_t cost = ReadingCost(request);
        switch (cost > 0 ? occupancy.Take(place, cost) : Occupancy::Room::kYes) {
            case Occupancy::Room::kYes: break;
            case Occupancy::Room::kAddress: return Refusal(429, kAddressHoldsTooMuch);
            case Occupancy::Room::kTotal: return Refusal(503, kBusy);
        }
        const HeldWhileRouted held(occupancy, place, cost);
        const WebRequest translated = Translate(request, place.address);
        step = Step::kRouting;
        return Respond(request, Reply(*handler, translated, method, failures));
    } catch (...) {
        const Failure failure = CurrentFailure(step);
        failures.Tell(place.address, step, failure);
        return Refusal(failure.status, failure.reason.empty() ? kCouldNotAnswer : failure.reason);
    }
}

WebServer::WebServer(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes,
                     LogSink log)
    : _core(std::make_unique<Core>(host, port, tls, limits, std::move(routes), std::move(log))) {}

WebServer::~WebServer() = default;

int WebServer::Port() const {
    return _core->Port();
}

std::size_t WebServer::MostConnections() const {
    return _core->occupancy.MostConnections();
}

}  // namespace vantorra::server
