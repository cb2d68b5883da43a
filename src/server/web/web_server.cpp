#include "server/web/web_server.h"

#include <fmt/core.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>
#include <thread>
#include <vector>

#include "server/thread_name.h"
#include "server/web/web_session.h"

namespace vantorra::server::web {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;
using namespace std::chrono_literals;

constexpr int kBacklog = 1024;
// Kept for the rest of the process: the database, the rooms, the logs.
constexpr rlim_t kOtherDescriptors = 1024;
// What the system and the server take for an open connection, beside what it holds of requests and answers.
constexpr std::size_t kBytesPerConnection = 64 << 10;
// Connections that are told they are too many and then drained a while; beyond these they are closed at once, so that
// a flood from one address cannot take the places of others.
constexpr int kMostToldAway = 256;
// How often the first loop looks whether what the connections held has fallen, and gives what was freed back to the
// system. The allocator keeps freed memory for the threads that freed it: after 2,000 half-done TLS handshakes from
// 1,000 addresses had closed, the server still had 280 MB of them.
constexpr auto kTrimming = 1s;
// What the allocator may keep freed, beyond the least it kept since the last trim, before it is given back whatever the
// connections held: the library's and the system's memory of connections that have closed is counted nowhere, and
// after 4,800 kept TLS connections had closed the process still had 350 MB of them.
constexpr std::size_t kFreedBytes = 16 << 20;

// The bytes that the allocator holds freed, in all of its arenas.
std::size_t FreedBytes() {
    return mallinfo2().fordblks;
}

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

}  // namespace

class WebServer::Core {
public:
    Core(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes, LogSink log);
    ~Core();

    int Port() const { return _port; }
    std::size_t MostConnections() const { return _shared.occupancy.MostConnections(); }

private:
    // A thread of its own that reads and writes connections. The first accepts them all; the others take them in turn,
    // with their TLS handshakes, so that neither a flood of handshakes nor many large bodies on their way hold up the
    // accepting or the connections of the other threads. On one thread for all plain connections, 128 connections
    // sending bodies of 3.4 MB as fast as they could kept it busy, and an honest request waited 45 ms for it.
    struct Loop {
        explicit Loop(Handshakes& handshakes) : steps(io, handshakes) {}

        net::io_context io{1};
        // After the loop's context, which its handlers use; it goes first, with the handshakes that wait in it.
        HandshakeSteps steps;
        tcp::acceptor acceptor{io};
        net::steady_timer resting{io};
        net::steady_timer telling{io};
        net::steady_timer trimming{io};
        std::optional<net::executor_work_guard<net::io_context::executor_type>> idle;
        std::thread thread;
        // Waiting for the next connection, or resting before it waits again; waiting to tell.
        bool isAccepting = false;
        bool isTelling = false;
        bool isTrimming = false;
        // What was held had fallen at the last look.
        bool hadFallen = false;
        // The least that the allocator held freed since the last trim.
        std::size_t freedLeast = 0;
    };

    void Accept(Loop& loop);
    // Tells now and then of the connections closed or turned away at the totals, however few come after.
    void Tell(Loop& loop);
    // Gives freed memory back to the system once what the connections hold has fallen, or what the allocator keeps
    // freed has grown.
    void Trim(Loop& loop);
    // Runs the loop until it is stopped, whatever one of its handlers throws, and starts again the accepting and the
    // telling that a failure to arm them stopped.
    void Run(Loop& loop);
    void Resume(Loop& loop);
    // One line for a failure of the loop's own, in a catch.
    void TellLoopFailure(std::string_view what) noexcept;
    // On the first loop's thread. A failure ends that connection alone.
    void AdmitAlone(tcp::socket socket) noexcept;
    void Admit(tcp::socket socket);
    // The loop that is to have a new connection: over TLS, the first half of the loops that take connections for a
    // doubtful address and the others for the rest; in turn within each.
    Loop& LoopFor(bool isDoubtful);

    // Before the loops, whose connections use them; their workers are stopped before the loops.
    WebShared _shared;
    std::optional<ssl::context> _tls;
    std::vector<std::unique_ptr<Loop>> _loops;
    int _port = 0;
    std::size_t _nextLoop = 0;
    std::size_t _nextDoubtfulLoop = 0;
};

WebServer::Core::Core(const std::string& host, int port, const TlsFiles& files, const WebLimits& limits, Routes routes,
                      LogSink log)
    : _shared(limits, std::move(routes), std::move(log), ConnectionsAllowed(limits.connections)) {
    if (!files.certificate.empty()) _tls.emplace(ServerTls(files.certificate, files.key));
    // A client that leaves in the middle of an answer would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::size_t loops = 1 + std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 8);
    for (std::size_t i = 0; i < loops; ++i) {
        _loops.push_back(std::make_unique<Loop>(_shared.handshakes));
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
    Trim(*_loops.front());
    for (std::size_t i = 0; i < _loops.size(); ++i) {
        Loop& loop = *_loops[i];
        // Without work a loop's thread would end at once.
        loop.idle.emplace(loop.io.get_executor());
        loop.thread = std::thread([this, &loop, name = fmt::format("web loop {}", i + 1)] {
            NameThisThread(name);
            Run(loop);
        });
    }
}

WebServer::Core::~Core() {
    // The routes may not be called once this is gone.
    _shared.workers.Stop();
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
    if (&loop == _loops.front().get() && !loop.isTrimming) Trim(loop);
}

void WebServer::Core::TellLoopFailure(std::string_view what) noexcept {
    try {
        _shared.log(fmt::format("The web back end's loop went on after {} failed: {}", what,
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
    loop.telling.expires_after(Tally::kInterval / 6);
    loop.telling.async_wait([this, &loop](const ErrorCode& error) {
        loop.isTelling = false;
        if (error) return;
        looks.atTotals.fetch_add(1, std::memory_order_relaxed);
        try {
            _shared.occupancy.TellDue();
            _shared.handshakes.TellDue();
        } catch (...) {
            TellLoopFailure("telling of the totals");
        }
        Tell(loop);
    });
    loop.isTelling = true;
}

void WebServer::Core::Trim(Loop& loop) {
    loop.trimming.expires_after(kTrimming);
    loop.trimming.async_wait([this, &loop](const ErrorCode& error) {
        loop.isTrimming = false;
        if (error) return;
        // Once more after a fall, for what the connections that had just gone still held.
        const bool hasFallen = _shared.occupancy.HasFallen();
        const std::size_t freed = FreedBytes();
        loop.freedLeast = std::min(loop.freedLeast, freed);
        if (hasFallen || loop.hadFallen || freed >= loop.freedLeast + kFreedBytes) {
            malloc_trim(0);
            loop.freedLeast = FreedBytes();
        }
        loop.hadFallen = hasFallen;
        Trim(loop);
    });
    loop.isTrimming = true;
}

void WebServer::Core::AdmitAlone(tcp::socket socket) noexcept {
    ErrorCode error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    try {
        Admit(std::move(socket));
    } catch (...) {
        const Failure failure = CurrentFailure(Step::kAdmitting);
        try {
            _shared.failures.Tell(peer.address().to_string(), Step::kAdmitting, failure);
        } catch (...) {
            _shared.failures.Tell("an address not known", Step::kAdmitting, failure);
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
    // An address that has left handshakes unfinished of late, or has one under way, shakes hands on a share of the
    // loops alone, so that a flood from many such addresses leaves the others' loops to those that finish theirs.
    const bool isDoubtful = _tls && _shared.handshakes.Spent(address) >= 1;
    // Before any of its bytes is read: a handshake beyond its address's limits costs no more than the accepting.
    if (_tls && !_shared.handshakes.Allows(address)) return;
    Loop& loop = LoopFor(isDoubtful);
    tcp::socket moved(loop.io, tcp::v4(), socket.release(error));
    if (error) return;
    const std::shared_ptr<Connection> connection =
        MakeConnection(_shared, std::move(moved), _tls ? &*_tls : nullptr, &loop.steps, address);
    if (_tls) connection->handshake.emplace(_shared.handshakes, address);
    std::shared_ptr<Evictable> evicted;
    const Entry entry = _shared.occupancy.Enter(connection->place, address, connection, evicted);
    if (evicted) evicted->Evict(Total::kConnections);
    if (evicted || entry == Entry::kFull) _shared.occupancy.TellDue();
    const auto refused = AnswerTo(entry);
    // Beyond what the connections may hold, a handshake is closed before it begins, as no answer can be given before
    // it: its memory is counted from the first.
    if (!refused && _tls &&
        connection->place.Shaking(Connection::kHandshakeBytes, _shared.handshakes.IsDoubtful(address)) != Room::kYes)
        return;
    if (!refused) return connection->Start();
    // Turned away by the server, not for its handshake.
    if (_tls) connection->handshake->Finished();
    // Over TLS no answer can be given before the handshake.
    if (_tls || _shared.toldAway.fetch_add(1) >= kMostToldAway) {
        if (!_tls) --_shared.toldAway;
        return;
    }
    connection->TellAway(*refused);
}

WebServer::Core::Loop& WebServer::Core::LoopFor(bool isDoubtful) {
    const std::size_t loops = _loops.size() - 1;
    if (!_tls) return *_loops[1 + _nextLoop++ % loops];
    const std::size_t doubtful = std::max<std::size_t>(1, loops / 2);
    if (isDoubtful || doubtful == loops) return *_loops[1 + _nextDoubtfulLoop++ % doubtful];
    return *_loops[1 + doubtful + _nextLoop++ % (loops - doubtful)];
}

WebServer::WebServer(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes,
                     LogSink log)
    : _core(std::make_unique<Core>(host, port, tls, limits, std::move(routes), std::move(log))) {}

WebServer::~WebServer() = default;

int WebServer::Port() const {
    return _core->Port();
}

std::size_t WebServer::MostConnections() const {
    return _core->MostConnections();
}

std::uint64_t WebServer::LooksAtTotals() {
    return looks.atTotals.load(std::memory_order_relaxed);
}

std::uint64_t WebServer::LooksAtClosing() {
    return looks.atClosing.load(std::memory_order_relaxed);
}

}  // namespace vantorra::server::web
