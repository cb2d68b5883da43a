#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "server/log.h"
#include "server/web/routes.h"

namespace vantorra::server::web {

// What one client of the web back end may take. Zero turns a limit off.
struct WebLimits {
    // A request, with its headers, in whatever encoding, may not carry a larger body.
    std::size_t maxBodyBytes = 4 << 20;
    // For the whole request, headers and body; a client that has not sent it all by then is sent away.
    int requestSeconds = 10;
    // For taking the whole answer; a client that has not taken it all by then is cut off.
    int answerSeconds = 30;
    // After an answer, how long a connection is kept for the client's next request, whose own deadline starts with its
    // first byte; 0 closes each connection after its answer. A kept connection keeps its place among the connections,
    // and is the first to go when a newcomer needs one.
    int idleSeconds = 5;
    // Requests answered on one connection; the last answer closes it. 0 turns it off.
    int requestsPerConnection = 100;
    int connectionsPerAddress = 8;
    // Requests that have come whole and wait for a worker, in all; beyond them the server is busy, and answers 503.
    int waitingRequests = 1024;
    // Web connections open at once in all; 0 takes as many as the descriptors and the memory allow.
    int connections = 0;
    // TLS handshakes from one address: under way at once, and left unfinished in a minute (with as many in reserve).
    // Beyond either, its newcomers are closed before any of their bytes is read.
    int handshakesPerAddress = 4;
    int unfinishedHandshakesPerMinute = 30;
    // What all connections together may hold of requests and answers. One address may hold a sixteenth, or twice a
    // request's share if that is more, and an eighth is kept for the first 64 kB of each connection.
    std::size_t heldBytes = 256 << 20;
    int accountsPerHour = 20;
    // Requests that write to the database, and the bytes they bring, per address.
    int writesPerMinute = 120;
    std::int64_t writtenBytesPerHour = 16 << 20;
    // The bytes that all clients together may bring in writes.
    std::int64_t allWrittenBytesPerHour = 256 << 20;
    // Below this much free room on the database's disk, every write is refused.
    std::int64_t freeDiskBytes = std::int64_t{1} << 30;
    // What one account may keep: saved games, key-value texts and its feed.
    std::int64_t accountBytes = 8 << 20;
};

// A bucket of tokens for each address, which refills evenly over a period. Any thread may call.
class AddressQuota {
public:
    using Clock = std::chrono::steady_clock;

    // `what` names the quota in the log, as "account creations".
    AddressQuota(std::string what, double perPeriod, Clock::duration period, LogSink log);

    // Takes `amount` from the address's bucket, or returns false and takes nothing. A refusal is logged once in a
    // period at most for each address, and in one line a minute at most for all addresses together: the line names
    // the address at hand and says how many lines were left out since the last, and a minute after the last line
    // those left out are told by the next call, refused or not.
    bool Take(const std::string& address, double amount = 1, Clock::time_point now = Clock::now());
    // Logs the refusals left out, once a minute has passed since the last line, whether or not anything comes.
    void TellDue(Clock::time_point now = Clock::now());
    // Gives back what was taken for something that came to cost nothing, up to a full bucket.
    void GiveBack(const std::string& address, double amount = 1, Clock::time_point now = Clock::now());
    // The share of a full bucket that the address has now, 0 to 1.
    double Share(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
        std::optional<Clock::time_point> told;
    };

    const std::string _what;
    void Refill(Bucket& bucket, Clock::time_point now) const;
    // Logs a refusal to `address` now, or counts it when a line was logged less than a minute ago.
    void TellLocked(const std::string& address, Clock::time_point now);
    // Logs the refusals left out, once a minute has passed since the last line.
    void TellLeftOutLocked(Clock::time_point now);

    const double _capacity;
    const double _perSecond;
    const Clock::duration _period;
    const LogSink _log;
    std::mutex _mutex;
    std::map<std::string, Bucket> _buckets;
    Clock::time_point _lastSweep;
    std::optional<Clock::time_point> _toldAt;
    // The lines left out since then, and the address of the last of them.
    long _leftOut = 0;
    std::string _lastLeftOut;
};

// The free bytes of a disk, or nullopt where they cannot be told.
using FreeSpace = std::function<std::optional<std::uintmax_t>()>;
// Those of the disk that holds `folder`.
FreeSpace FreeSpaceOf(std::string folder);

// The quotas of the routes that write, by the client's address and for all clients together. A route takes from them
// once the write has passed all its checks and is about to be made, so that a refused write costs nothing. Each
// refusal raises BadRequest with its status, and takes nothing. An account that is full is logged once, until it has
// room again; the total of all clients and the floor of free disk once when reached, and once when left.
class WriteQuotas {
public:
    // Without `freeSpace` no floor of free disk is kept.
    explicit WriteQuotas(
        const WebLimits& limits = {}, LogSink log = [](std::string_view) {}, FreeSpace freeSpace = {});

    using Clock = AddressQuota::Clock;

    // A write that makes an account: status 429 as well when the address has made too many of late.
    void TakeAccount(const WebRequest& request, Clock::time_point now = Clock::now());
    // Status 507 when the disk is nearly full, 429 when the address has written too often or too much of late, and
    // 503 when all clients together have written all that they may in the hour. The disk counts as nearly full from
    // below the floor until it has a sixteenth more free, and the total as reached until half of it is free again,
    // so that the log tells each once.
    void TakeWrite(const WebRequest& request, Clock::time_point now = Clock::now());
    // Gives back what TakeAccount or TakeWrite took for a write that was not made: it failed, or found nothing to
    // change.
    void GiveBack(const WebRequest& request, bool makesAccount = false, Clock::time_point now = Clock::now());
    // Runs `write` once TakeWrite has taken, and gives back what it took when `write` throws.
    template <class Write>
    auto Within(const WebRequest& request, Write&& write) {
        TakeWrite(request);
        try {
            return write();
        } catch (...) {
            GiveBack(request);
            throw;
        }
    }
    // Status 413 when the account would keep more than it may.
    void RequireRoom(const std::string& account, std::int64_t storedBytes);

private:
    void Take(const WebRequest& request, bool makesAccount, Clock::time_point now);
    void RequireFreeDisk();

    const std::int64_t _accountBytes;
    const std::int64_t _allWrittenBytes;
    const std::int64_t _freeDiskBytes;
    const LogSink _log;
    const FreeSpace _freeSpace;
    AddressQuota _accounts;
    AddressQuota _writes;
    AddressQuota _writtenBytes;
    // One bucket, under the name "".
    AddressQuota _allWritten;
    std::mutex _mutex;
    std::set<std::string> _fullAccounts;
    bool _isAllWrittenReached = false;
    bool _isDiskFull = false;
};

}  // namespace vantorra::server::web
