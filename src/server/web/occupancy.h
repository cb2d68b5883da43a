#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/log.h"
#include "server/web/limits.h"

// What the web back end's connections hold, by address and in all, and what a client is told when a limit is reached.
namespace vantorra::server::web {

using WebClock = std::chrono::steady_clock;

// Where the occupancy has no room.
enum class Room { kYes, kAddress, kTotal };
enum class Entry { kIn, kAddressFull, kFull };
// The total that a connection is closed at to make room for a newcomer: of the connections, or of the bytes held.
enum class Total { kConnections, kBytes };

// A connection that the occupancy may close to make room for another. Any thread may call.
class Evictable {
public:
    virtual ~Evictable() = default;
    // Closes for a newcomer at `total`, telling the client why where it still can.
    virtual void Evict(Total total) = 0;
};

// The one answer of a limit: its status and the sentence that the client reads.
struct LimitAnswer {
    int status = 503;
    std::string_view reason;
};
// Beyond the bytes of its address, or of the total; nothing for kYes.
std::optional<LimitAnswer> AnswerTo(Room room);
// A newcomer beyond the connections of its address, or of the total; nothing for kIn.
std::optional<LimitAnswer> AnswerTo(Entry entry);
// The server is too busy to take the request: the workers' queue is full, or its turn did not come in time.
LimitAnswer BusyAnswer();
// The connection is closed for a newcomer at the total of the connections.
LimitAnswer FullAnswer();
// The request finds no room in the bytes that all connections may hold, or its connection is closed for a newcomer's.
LimitAnswer HeldAnswer();

class Occupancy;

// A connection's place in the server: what it holds, and how far it has come. It is counted from its entry until it
// leaves, which it does however the connection ends: its destruction gives back whatever it still holds. Each event of
// the connection's is one call; the connection's loop makes them, but for Reading and Answered, which a worker makes
// while the loop leaves the connection alone.
class Place {
public:
    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place();

    const std::string& Address() const { return _address; }

    // The request has brought, or set aside for its body, so many bytes in all.
    Room Brought(std::size_t bytes, WebClock::time_point now = WebClock::now());
    // Its TLS handshake, which is under way or waits its turn, holds so much of the library's until it ends. At the
    // total it takes the room of others as a small request does, but not the part of the total kept for small
    // requests. It waits on its client from now. `isDoubtful`: its address has left handshakes unfinished of late,
    // and its handshake goes before those of others.
    Room Shaking(std::size_t bytes, bool isDoubtful = false, WebClock::time_point now = WebClock::now());
    // The handshake's next step waits for the server's processor: until it has run, the connection is the last to go.
    void OnServer();
    // The handshake waits on its client again, from now.
    void OnClient(bool isDoubtful);
    // The handshake has ended: of what it held, `kept` stays held as long as the connection is open (its TLS state and
    // buffers), however it waits, and the rest is given back. The request begins now, and has its least time before
    // it may go at the total.
    void Shaken(std::size_t kept, WebClock::time_point now = WebClock::now());
    // It has sent a whole request, and is no longer the one to go at the total.
    void Whole();
    // What reading its body costs beside the body, while the route has it; refused, even for nothing, once the place
    // is no longer counted.
    Room Reading(std::size_t bytes);
    // The answer of so many bytes is ready: the reading's cost is given back. `isForced`: counted even beyond the
    // limits, for an answer that may not be taken back, which is sent as it is once the place is no longer counted.
    // From now on the connection may go at the total once it is far behind in taking it.
    Room Answered(std::size_t bytes, bool isForced, WebClock::time_point now = WebClock::now());
    // The answer has been sent, or will not be: its bytes are given back.
    void Sent();
    // The answer has been sent and the connection is kept for another request: all that it holds is given back but
    // what its TLS holds, and it idles, the first to go when a newcomer needs its place, and among the first when it
    // needs bytes.
    void Kept();
    // The next request on a kept connection has begun: it waits for a whole request again, since now.
    void Began(WebClock::time_point now = WebClock::now());
    // All that it holds is given back, and its places too.
    void Leave();

    // How many bytes it holds in all.
    std::size_t Bytes() const;

private:
    friend class Occupancy;

    // Takes or gives back so much for one of what it holds, and keeps the total.
    Room Hold(std::size_t& part, std::size_t bytes, bool isForced);

    std::string _address;
    std::size_t _requestBytes = 0;
    // Its TLS handshake's, then what its TLS holds once finished.
    std::size_t _tlsBytes = 0;
    std::size_t _readingBytes = 0;
    std::size_t _answerBytes = 0;
    std::size_t _bytes = 0;
    // It takes one of the places of its address and of the total.
    bool _isCounted = false;
    // It has sent no whole request yet, since then.
    bool _isWaiting = false;
    std::list<Place*>::iterator _waitingAt;
    WebClock::time_point _waitingSince;
    // Its handshake is under way, and waits on its client or its step on the server.
    bool _isShaking = false;
    bool _isShakingOnClient = false;
    std::list<Place*>* _shakingIn = nullptr;
    std::list<Place*>::iterator _shakingAt;
    // It idles between requests: in the list of all and in that of its address.
    bool _isIdle = false;
    std::list<Place*>::iterator _idleAt;
    std::list<Place*>::iterator _addressIdleAt;
    // Its answer is on its way, since then.
    bool _isAnswered = false;
    std::list<Place*>::iterator _answeredAt;
    WebClock::time_point _answeredSince;
    Occupancy* _occupancy = nullptr;
    std::weak_ptr<Evictable> _owner;
};

// Events that the log tells at once, then at most once a minute with how many came since the last line.
class Tally {
public:
    static constexpr std::size_t kKinds = 4;
    // In seconds, so that a share of it is no nought.
    static constexpr auto kInterval = std::chrono::seconds(60);

    void Add(std::size_t kind) { ++_counts.at(kind); }
    // The counts to tell now, which then start again, or nothing.
    std::optional<std::array<int, kKinds>> Due(WebClock::time_point now);

private:
    std::array<int, kKinds> _counts{};
    std::optional<WebClock::time_point> _told;
};

// The connections and the bytes that they hold, by address and in all. Any thread may call.
class Occupancy {
public:
    // `connections`: how many may be open at once.
    Occupancy(const WebLimits& limits, std::size_t connections, LogSink log);

    std::size_t MostConnections() const { return _connections; }

    // Counts `place` for `address`, owned by `owner`. At the total, the kept connection that has idled longest goes,
    // as `evicted`, if there is one; else the TLS handshake that has waited longest on its client, those of doubtful
    // addresses first; else the one that
    // has waited longest for a whole request; else the one that has been longest in taking its answer, if that is
    // long. One whose request has only just begun, and may be on its way, goes only when no answer is far behind:
    // newcomers would otherwise close each other. One that waits on the server, its handshake's step or its answer
    // not yet due, never goes.
    Entry Enter(Place& place, std::string address, std::weak_ptr<Evictable> owner, std::shared_ptr<Evictable>& evicted,
                WebClock::time_point now = WebClock::now());

    // What the log is to tell by now of connections closed or turned away at the totals.
    std::vector<std::string> DueLines(WebClock::time_point now = WebClock::now());
    void TellDue();

    // The bytes held in all.
    std::size_t Held() const;
    // Whether what is held has fallen by a good deal since the last time this said so, or since the most was held:
    // then what was freed is worth giving back to the system.
    bool HasFallen();

private:
    friend class Place;

    struct Address {
        int connections = 0;
        std::size_t bytes = 0;
        // Its kept connections between requests, the longest idle first: at its cap, the first goes for a newcomer.
        std::list<Place*> idle;
    };

    // The kinds of the tallies.
    static constexpr std::size_t kTurnedAway = 0;
    static constexpr std::size_t kNotWholeClosed = 1;
    static constexpr std::size_t kFarBehindClosed = 2;
    static constexpr std::size_t kIdleClosed = 3;
    // However short the answer deadline, an answer is not far behind sooner.
    static constexpr auto kLeastFarBehind = std::chrono::seconds(1);
    // A connection that has waited less for a whole request may have it on its way.
    static constexpr auto kLeastWaited = std::chrono::seconds(1);

    // At the total, a small request takes the room of others, told to go once the lock is let go: first the TLS
    // handshakes of doubtful addresses that wait on their clients, which hold the most; then the kept connections
    // that hold bytes while they idle on their peers, the longest idle first; then the other handshakes that wait on
    // their clients; each list the one that has waited longest first; then those that have waited at least
    // kLeastWaited for a whole request, the longest first. Those that wait on the server keep their room.
    // `mayTakeRoom`: it takes the room of others as a small request does, whatever its size, but not the part kept for
    // small requests.
    Room Take(Place& place, std::size_t& part, std::size_t bytes, bool isForced, bool mayTakeRoom = false,
              WebClock::time_point now = WebClock::now());
    Room TakeHeld(Place& place, std::size_t& part, std::size_t bytes, bool isForced, bool mayTakeRoom,
                  WebClock::time_point now, std::vector<std::shared_ptr<Evictable>>& evicted);
    void Shaking(Place& place, bool isDoubtful);
    void OnClient(Place& place, bool isDoubtful);
    void ShakingOnClient(Place& place, bool isDoubtful);
    void OnServer(Place& place);
    void Shaken(Place& place, WebClock::time_point now);
    // Stops counting it among those that wait for a whole request, or whose handshakes wait on their clients.
    void StopWaiting(Place& place);
    // Gives back all of `part` but `kept`.
    void Give(Place& place, std::size_t& part, std::size_t kept = 0);
    void Whole(Place& place);
    void Answered(Place& place, WebClock::time_point now);
    void Kept(Place& place);
    void Began(Place& place, WebClock::time_point now);
    void Leave(Place& place);
    void EvictHeld(Place& place, std::shared_ptr<Evictable>& owner);
    void LeaveHeld(Place& place);

    const int _perAddress;
    const std::size_t _connections;
    const std::size_t _heldBytes;
    const std::size_t _share;
    const std::size_t _reserve;
    const WebClock::duration _farBehind;
    const LogSink _log;
    mutable std::mutex _mutex;
    std::map<std::string, Address> _addresses;
    // Those that have sent no whole request, and whose handshake, if any, has ended: the oldest first.
    std::list<Place*> _waiting;
    // Those whose handshakes wait on their clients, the longest waiting first: those of addresses that have left
    // handshakes unfinished of late, and those of the others.
    std::list<Place*> _shakingDoubtful;
    std::list<Place*> _shaking;
    // Kept connections between requests, the oldest first.
    std::list<Place*> _idle;
    // Those whose answers are on their way, the oldest first.
    std::list<Place*> _answered;
    std::size_t _open = 0;
    std::size_t _held = 0;
    // The most held since HasFallen last said so.
    std::size_t _heldMost = 0;
    Tally _full;
    Tally _heldFull;
};

}  // namespace vantorra::server::web
