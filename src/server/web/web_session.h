#pragma once

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "server/log.h"
#include "server/web/answering.h"
#include "server/web/fair_workers.h"
#include "server/web/limits.h"
#include "server/web/occupancy.h"
#include "server/web/tls_gate.h"
#include "server/web/web_reading.h"

// One connection's life, from its handshake through the reading of each request to the sending of its answer.
namespace vantorra::server::web {

// The times that the web back ends of this process have woken on a timer to look at something: at the totals to tell,
// and whether a closing connection's client has taken all of its answer.
struct Looks {
    std::atomic<std::uint64_t> atTotals{0};
    std::atomic<std::uint64_t> atClosing{0};
};
extern Looks looks;

// What the connections share.
struct WebShared {
    static constexpr std::size_t kWorkers = 16;
    // No address has more of the workers at once.
    static constexpr std::size_t kWorkersPerAddress = kWorkers / 4;

    WebShared(const WebLimits& limits, Routes routes, LogSink log, std::size_t connections);

    const WebLimits limits;
    const LogSink log;
    FailureLog failures;
    Occupancy occupancy;
    Handshakes handshakes;
    const Answering answering;
    // Connections that are told they are too many, and drained a while.
    std::atomic<int> toldAway = 0;
    // Requests that have come whole wait here for a worker, so many at most.
    FairWorkers workers{kWorkers, kWorkersPerAddress, static_cast<std::size_t>(std::max(0, limits.waitingRequests))};
};

class Connection : public Evictable, public std::enable_shared_from_this<Connection> {
public:
    // What a TLS connection holds until its handshake ends, whether it has sent a hello, half of one or nothing: the
    // stream's and the library's buffers and the state of the handshake, with what the allocator keeps beside them
    // while many come and go.
    static constexpr std::size_t kHandshakeBytes = 192 << 10;
    // What it holds once its handshake has ended, for as long as it is open, whether it reads, answers or waits: the
    // stream's buffers of 17 kB each way, the library's pair of them and its state. 2,000 silent connections took
    // 68 kB each.
    static constexpr std::size_t kTlsBytes = 72 << 10;

    // On the thread of the loop that has the connection, as all that follows.
    virtual void Start() = 0;
    // Only tells the client that it is one too many.
    virtual void TellAway(const LimitAnswer& answer) = 0;

    // The last to go, so that all else of the connection is gone when it gives its place back.
    Place place;
    std::optional<Handshake> handshake;
};

// A connection from `address` over `socket`, which lives on its executor; over TLS when `tls` is given, its handshake
// taking its turns among the `steps` of its loop.
std::shared_ptr<Connection> MakeConnection(WebShared& shared, boost::asio::ip::tcp::socket socket,
                                           boost::asio::ssl::context* tls, HandshakeSteps* steps,
                                           const std::string& address);

}  // namespace vantorra::server::web
