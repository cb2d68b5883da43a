#pragma once

#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/log.h"
#include "server/web/limits.h"
#include "server/web/web_reading.h"

// The gate of the TLS connections: their keys, and the handshakes that each address may have.
namespace vantorra::server {

// The server's side of TLS with the certificate chain and the key in these PEM files, TLS 1.2 at least. Raises
// std::runtime_error when they cannot be used.
boost::asio::ssl::context ServerTls(const std::string& certificate, const std::string& key);

// TLS handshakes by address: a quota of those left unfinished, and how many are under way, beyond which the others
// wait their turn. Any thread may call.
class Handshakes {
public:
    using Clock = std::chrono::steady_clock;
    // Called when a waiting handshake's turn comes; false when its connection has gone meanwhile.
    using Turn = std::function<bool()>;

    Handshakes(const WebLimits& limits, LogSink log, FailureLog& failures);

    // One more may come from the address; it costs one of the quota until it is finished.
    bool Allows(const std::string& address, Clock::time_point now = Clock::now());

    // Runs `turn` once the address has fewer handshakes under way than it may, at once if it has.
    void Queue(const std::string& address, Turn turn);

    // `isFinished`: it came to its end, or to nothing that the client is to blame for, and costs no quota.
    // `hadTurn`: it was under way, and the next may go.
    void End(const std::string& address, bool isFinished, bool hadTurn, Clock::time_point now = Clock::now());

private:
    struct Address {
        int underWay = 0;
        std::deque<Turn> waiting;
    };

    // Tells a connection that its turn has come. One that cannot be told, as no memory is left to tell it, is taken
    // for one that has gone: its deadline closes it, and the turn passes on.
    bool Pass(const std::string& address, const Turn& turn) noexcept;
    // The turn passes to the next that waits and is still there, or is given back.
    void Release(const std::string& address);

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
    ~Handshake();

    void HasTurn() { _hasTurn = true; }
    void Finished() { _isFinished = true; }

private:
    Handshakes& _handshakes;
    const std::string _address;
    bool _hasTurn = false;
    bool _isFinished = false;
};

}  // namespace vantorra::server
