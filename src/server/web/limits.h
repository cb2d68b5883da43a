#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "server/log.h"
#include "server/web/routes.h"

namespace vantorra::server {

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
    // What one account may keep: saved games, key-value texts and its feed.
    std::int64_t accountBytes = 8 << 20;
};

// A bucket of tokens for each address, which refills evenly over a period. Any thread may call.
class AddressQuota {
public:
    using Clock = std::chrono::steady_clock;

    // `what` names the quota in the log, as "account creations".
    AddressQuota(std::string what, double perPeriod, Clock::duration period, LogSink log);

    // Takes `amount` from the address's bucket, or returns false and takes nothing. A refusal is logged, but once in
    // a period at most for each address.
    bool Take(const std::string& address, double amount = 1, Clock::time_point now = Clock::now());
    // Gives back what was taken for something that came to cost nothing, up to a full bucket.
    void GiveBack(const std::string& address, double amount = 1, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
        std::optional<Clock::time_point> told;
    };

    const std::string _what;
    const double _capacity;
    const double _perSecond;
    const Clock::duration _period;
    const LogSink _log;
    std::mutex _mutex;
    std::map<std::string, Bucket> _buckets;
    Clock::time_point _lastSweep;
};

// The quotas of the routes that write, by the client's address. Each refusal raises BadRequest with its status. An
// account that is full is logged once, until it has room again.
class WriteQuotas {
public:
    explicit WriteQuotas(
        const WebLimits& limits = {}, LogSink log = [](std::string_view) {});

    // Status 429 when the address has made too many accounts of late.
    void TakeAccount(const WebRequest& request);
    // Status 429 when the address has written too often or too much of late.
    void TakeWrite(const WebRequest& request);
    // Status 413 when the account would keep more than it may.
    void RequireRoom(const std::string& account, std::int64_t storedBytes);

private:
    const std::int64_t _accountBytes;
    const LogSink _log;
    AddressQuota _accounts;
    AddressQuota _writes;
    AddressQuota _writtenBytes;
    std::mutex _mutex;
    std::set<std::string> _fullAccounts;
};

}  // namespace vantorra::server
