#include "server/web/web_server.h"

#include <fmt/core.h>
#include <openssl/ssl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/write.hpp>
#include <csignal>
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
// Requests that have come whole and wait for a worker; beyond them the server is busy.
constexpr int kMostWaiting = kWorkers * 64;
// However long its deadline, no request waits longer for a worker.
constexpr auto kMostWait = 10s;
constexpr int kBacklog = 1024;
// Kept for the rest of the process: the database, the rooms, the logs.
constexpr rlim_t kOtherDescriptors = 1024;
// What the system and the server take for an open connection, beside what it holds of requests and answers.
constexpr std::size_t kBytesPerConnection = 64 << 10;
// A read asks for about as much as the request has brought so far, within these.
constexpr std::size_t kLeastRead = 2 << 10;
constexpr std::size_t kMostRead = 64 << 10;
// What may wait unread in the buffer: the headers, or a chunk's line.
constexpr std::size_t kMostBuffered = kMaxHeaderBytes + kMostRead;
// Each connection may hold so much out of the part of the total kept for small requests.
constexpr std::size_t kSmallBytes = 64 << 10;
// Connections that are told they are too many and then drained a while; beyond these they are closed at once, so that
// a flood from one address cannot take the places of others.
constexpr int kMostToldAway = 256;
// After a refusal, what still comes is read and thrown away for so long, so that the client gets to read the answer.
constexpr auto kLingering = 1s;
// While its answer is on its way, how often a closing connection looks whether the client has taken it all: soon at
// first, as a small answer is taken at once, then ever less often.
constexpr auto kFirstClosingLook = 1ms;
constexpr auto kLastClosingLook = 50ms;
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

// A connection's place in the server: what it holds, and whether it has sent a whole request yet.
struct Place {
    std::string address;
    std::size_t bytes = 0;
    // It takes one of the places of its address and of the total.
    bool isCounted = false;
    bool isWaiting = false;
    std::list<Place*>::iterator waitingAt;
    std::weak_ptr<Connection> owner;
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
          _log(std::move(log)) {}

    std::size_t MostConnections() const { return _connections; }

    // At the total, the connection that has waited longest for a whole request goes, as `evicted`, if there is one.
    Entry Enter(Place& place, std::shared_ptr<Connection>& evicted) {
        std::string line;
        const Entry entry = EnterHeld(place, evicted, line);
        if (!line.empty()) _log(line);
        return entry;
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

    void Leave(Place& place) {
        const std::lock_guard lock(_mutex);
        LeaveHeld(place);
    }

private:
    struct Address {
        int connections = 0;
        std::size_t bytes = 0;
    };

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
            if (auto owner = other.owner.lock()) evicted.push_back(std::move(owner));
            LeaveHeld(other);
        }
        if (_held + bytes > most) return Room::kTotal;
        address.bytes += bytes;
        place.bytes += bytes;
        _held += bytes;
        return Room::kYes;
    }

    Entry EnterHeld(Place& place, std::shared_ptr<Connection>& evicted, std::string& line) {
        const std::lock_guard lock(_mutex);
        const auto found = _addresses.find(place.address);
        if (_perAddress > 0 && found != _addresses.end() && found->second.connections >= _perAddress) {
            return Entry::kAddressFull;
        }
        if (_open >= _connections) {
            if (_waiting.empty()) {
                ++_turnedAway;
                line = LineOfFull();
                return Entry::kFull;
            }
            Place& oldest = *_waiting.front();
            evicted = oldest.owner.lock();
            LeaveHeld(oldest);
            ++_evicted;
            line = LineOfFull();
        }
        ++_addresses[place.address].connections;
        ++_open;
        place.isCounted = true;
        place.isWaiting = true;
        place.waitingAt = _waiting.insert(_waiting.end(), &place);
        return Entry::kIn;
    }

    void LeaveHeld(Place& place) {
        if (place.isWaiting) _waiting.erase(place.waitingAt);
        place.isWaiting = false;
        if (!place.isCounted) return;
        place.isCounted = false;
        const auto address = _addresses.find(place.address);
        address->second.bytes -= place.bytes;
        _held -= place.bytes;
        place.bytes = 0;
        --_open;
        if (--address->second.connections <= 0) _addresses.erase(address);
    }

    // One line a minute at most, and empty between.
    std::string LineOfFull() {
        const Clock::time_point now = Clock::now();
        if (_lastTold && now - *_lastTold < kFullLogInterval) return {};
        _lastTold = now;
        return fmt::format(
            "The web back end is at its most connections, {}; since the last such line, newcomers turned away: {}, "
            "connections closed for newcomers before they had sent a whole request: {}",
            _connections, std::exchange(_turnedAway, 0), std::exchange(_evicted, 0));
    }

    const int _perAddress;
    const std::size_t _connections;
    const std::size_t _heldBytes;
    const std::size_t _share;
    const std::size_t _reserve;
    const LogSink _log;
    std::mutex _mutex;
    std::map<std::string, Address> _addresses;
    // Those that have sent no whole request, the oldest first.
    std::list<Place*> _waiting;
    std::size_t _open = 0;
    std::size_t _held = 0;
    int _turnedAway = 0;
    int _evicted = 0;
    std::optional<Clock::time_point> _lastTold;
};

// A request waiting for a worker; the worker takes it or the deadline does, whichever comes first.
class Job {
public:
    bool Take() { return Claim(kTaken); }
    bool Cancel() { return Claim(kCancelled); }
    bool IsTaken() const { return _state == kTaken; }

private:
    static constexpr int kWaiting = 0;
    static constexpr int kTaken = 1;
    static constexpr int kCancelled = 2;

    bool Claim(int state) {
        int expected = kWaiting;
        return _state.compare_exchange_strong(expected, state);
    }

    std::atomic<int> _state = kWaiting;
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
    // Tells the client that the server is full, and closes. Any thread may call.
    virtual void Evict() = 0;
    // Only tells the client that it is one too many.
    virtual void TellAway(int status, std::string_view reason) = 0;

    Place place;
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
    std::atomic<int> waiting = 0;
    std::atomic<int> toldAway = 0;

    // Never throws: a failure of the translation or of the route is answered.
    HttpResponse Answer(HttpRequest& request, Place& place);
    int Port() const { return _port; }

private:
    // A thread of its own that reads and writes connections. The first accepts them all and keeps those of plain HTTP,
    // so that none of them waits for another thread to be woken; the others take those of TLS in turn, handshakes
    // included, so that a flood of handshakes holds up neither the accepting nor much else.
    struct Loop {
        net::io_context io{1};
        tcp::acceptor acceptor{io};
        net::steady_timer resting{io};
        std::optional<net::executor_work_guard<net::io_context::executor_type>> idle;
        std::thread thread;
    };

    void Accept(Loop& loop);
    // Runs the loop until it is stopped, whatever one of its handlers throws.
    void Run(net::io_context& io);
    // On the first loop's thread.
    void Admit(tcp::socket socket);

    // Before the workers, whose waiting requests hold connections of theirs.
    std::vector<std::unique_ptr<Loop>> _loops;

public:
    net::thread_pool workers{kWorkers};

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
        _core.occupancy.Leave(place);
        if (_isToldAway) --_core.toldAway;
    }

    void Start() override {
        net::dispatch(Executor(), [self = Self()] {
            self->ArmUntil(self->_core.limits.requestSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_core.limits.requestSeconds)
                               : Clock::time_point::max());
            self->_requestDeadline = self->_timer.expiry();
            if constexpr (kIsTls) {
                self->_phase = Phase::kShaking;
                self->_stream.async_handshake(ssl::stream_base::server,
                                              [self](const ErrorCode& error) { self->Shaken(error); });
            } else {
                self->_phase = Phase::kReading;
                self->ReadSome();
            }
        });
    }

    void Evict() override {
        net::post(Executor(), [self = Self()] {
            if (self->_phase == Phase::kShaking) return self->Close();
            self->Refuse(503, kFull);
        });
    }

    void TellAway(int status, std::string_view reason) override {
        _isToldAway = true;
        net::dispatch(Executor(), [self = Self(), status, reason] {
            self->_phase = Phase::kReading;
            self->Refuse(status, reason);
        });
    }

private:
    enum class Phase { kNew, kShaking, kReading, kWaiting, kAnswering, kClosing, kClosed };

    std::shared_ptr<Session> Self() { return std::static_pointer_cast<Session>(shared_from_this()); }
    tcp::socket& Socket() { return boost::beast::get_lowest_layer(_stream); }
    auto Executor() { return Socket().get_executor(); }

    void ArmUntil(Clock::time_point deadline) {
        _timer.expires_at(deadline);
        _timer.async_wait([self = Self()](const ErrorCode& error) {
            // A wait that was replaced by another, or that fired just before it was.
            if (error || self->_timer.expiry() > Clock::now()) return;
            self->Late();
        });
    }

    void Late() {
        switch (_phase) {
            case Phase::kShaking: return Close();
            case Phase::kReading: return Refuse(408, "The request took too long to arrive.");
            case Phase::kWaiting:
                // A worker has it already, and the answer will come.
                if (_job && _job->Cancel()) Refuse(503, kBusy);
                return;
            case Phase::kAnswering: return CutOff();
            case Phase::kClosing: return _isAnswered ? CutOff() : Close();
            default: return;
        }
    }

    void Shaken(const ErrorCode& error) {
        if (_phase != Phase::kShaking) return;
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
        net::async_write(_stream, net::buffer(kGoOn.data(), kGoOn.size()),
                         [self = Self()](const ErrorCode& error, std::size_t) {
                             self->_isWriting = false;
                             if (self->_refusal) return self->Send(std::move(*self->_refusal));
                             if (self->_phase != Phase::kReading) return;
                             if (error) return self->Close();
                             self->Parse();
                         });
    }

    void HandOn() {
        _core.occupancy.Whole(place);
        _phase = Phase::kWaiting;
        if (_core.waiting.fetch_add(1) >= kMostWaiting) {
            --_core.waiting;
            return Refuse(503, kBusy);
        }
        ArmUntil(std::min(_requestDeadline, Clock::now() + kMostWait));
        _job = std::make_shared<Job>();
        net::post(_core.workers, [self = Self(), job = _job, request = _reader.Release()]() mutable {
            --self->_core.waiting;
            if (!job->Take()) return;
            self->Work(request);
        });
    }

    // On a worker, which has the connection to itself: while a worker has its request, the loop leaves the socket
    // alone. Over plain HTTP it sends what the connection takes at once, which is most often the whole answer, and the
    // loop sends the rest.
    void Work(HttpRequest& request) {
        try {
            AnswerOnWorker(request);
        } catch (...) {
            const Failure failure = CurrentFailure(Step::kRouting);
            _core.failures.Tell(place.address, Step::kRouting, failure);
            try {
                // The loop answers, as the worker gives the connection back.
                net::post(Executor(), [self = Self(), status = failure.status] {
                    if (self->_phase != Phase::kWaiting) return;
                    self->_job.reset();
                    self->Refuse(status, kCouldNotAnswer);
                });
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
        switch (_core.occupancy.Take(place, bytes, isDone)) {
            case Occupancy::Room::kYes: _answerBytes = bytes; break;
            case Occupancy::Room::kAddress: response = Refusal(429, kAddressHoldsTooMuch); break;
            case Occupancy::Room::kTotal: response = Refusal(503, kBusy); break;
        }
        std::string head = HeadOf(response);
        std::size_t sent = 0;
        if constexpr (!kIsTls) {
            std::array<iovec, 2> parts{iovec{head.data(), head.size()},
                                       iovec{response.body().data(), response.body().size()}};
            const msghdr message{.msg_iov = parts.data(), .msg_iovlen = parts.size()};
            const ssize_t count = sendmsg(_socket, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            sent = count > 0 ? static_cast<std::size_t>(count) : 0;
        }
        net::post(Executor(), [self = Self(), response = std::move(response), head = std::move(head), sent]() mutable {
            if (self->_phase != Phase::kWaiting) return;
            self->_isAnswered = true;
            self->ArmUntil(self->_core.limits.answerSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_core.limits.answerSeconds)
                               : Clock::time_point::max());
            self->Send(std::move(response), std::move(head), sent);
        });
    }

    // One sentence, and the connection is closed.
    void Refuse(int status, std::string_view reason) {
        if (_phase == Phase::kAnswering || _phase == Phase::kClosing || _phase == Phase::kClosed) return;
        // A worker that has the request has the connection, and will answer.
        if (_phase == Phase::kWaiting && _job && (_job->Cancel(), _job->IsTaken())) return;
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

    // Sends the answer from `sent` on.
    void Send(HttpResponse response, std::string head = {}, std::size_t sent = 0) {
        _phase = Phase::kAnswering;
        _response = std::make_unique<HttpResponse>(std::move(response));
        _head = head.empty() ? HeadOf(*_response) : std::move(head);
        const std::string_view body = _response->body();
        std::array<net::const_buffer, 2> rest{net::buffer(_head), net::buffer(body.data(), body.size())};
        if (sent < _head.size()) {
            rest[0] += sent;
        } else {
            rest[0] = {};
            rest[1] += sent - _head.size();
        }
        _isWriting = true;
        net::async_write(_stream, rest, [self = Self()](const ErrorCode& error, std::size_t) {
            self->_isWriting = false;
            if (self->_phase != Phase::kAnswering) return;
            if (error) return self->Close();
            self->Finish();
        });
    }

    // Says goodbye so that the answer arrives whole, whatever the client has sent meanwhile: writing ends, and what
    // still comes is read and thrown away until the client has taken all, or closes, or the deadline passes.
    void Finish() {
        _phase = Phase::kClosing;
        _response.reset();
        _core.occupancy.Give(place, std::exchange(_answerBytes, 0));
        if constexpr (kIsTls) {
            _stream.async_shutdown([self = Self()](const ErrorCode&) {
                if (self->_phase != Phase::kClosing) return;
                self->EndWriting();
            });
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
        Socket().async_read_some(_buffer.prepare(kLeastRead), [self = Self()](const ErrorCode& error, std::size_t) {
            if (self->_phase != Phase::kClosing) return;
            if (error) return self->Close();
            self->Drain();
        });
    }

    // Closes once the client has taken every byte and nothing waits unread, which would turn the close into a reset.
    void Look() {
        _lookAfter = std::min<Clock::duration>(_lookAfter * 2, kLastClosingLook);
        _looking.expires_after(_lookAfter);
        _looking.async_wait([self = Self()](const ErrorCode& error) {
            if (error || self->_phase != Phase::kClosing) return;
            int unsent = 0;
            int unread = 0;
            const int socket = self->Socket().native_handle();
            if (ioctl(socket, TIOCOUTQ, &unsent) == 0 && unsent == 0 && ioctl(socket, FIONREAD, &unread) == 0 &&
                unread == 0) {
                return self->Close();
            }
            self->Look();
        });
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
    // For the worker, which may not ask the socket.
    const int _socket = Socket().native_handle();
    net::steady_timer _timer{Socket().get_executor()};
    net::steady_timer _looking{Socket().get_executor()};
    Phase _phase = Phase::kNew;
    RequestReader _reader;
    boost::beast::flat_buffer _buffer;
    std::size_t _received = 0;
    // What the occupancy counts for the request: what has come, or what its length has set aside.
    std::size_t _counted = 0;
    Clock::time_point _requestDeadline;
    std::shared_ptr<Job> _job;
    std::unique_ptr<HttpResponse> _response;
    std::string _head;
    std::optional<HttpResponse> _refusal;
    std::size_t _answerBytes = 0;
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
      occupancy(limits, ConnectionsAllowed(limits.connections), this->log) {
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
    const std::size_t loops = tls ? 1 + std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 8) : 1;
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
    for (const std::unique_ptr<Loop>& loop : _loops) {
        // Without work a loop's thread would end at once.
        loop->idle.emplace(loop->io.get_executor());
        loop->thread = std::thread([this, &io = loop->io] { Run(io); });
    }
}

WebServer::Core::~Core() {
    // The routes may not be called once this is gone.
    workers.stop();
    workers.join();
    for (const std::unique_ptr<Loop>& loop : _loops) {
        loop->io.stop();
    }
    for (const std::unique_ptr<Loop>& loop : _loops) {
        if (loop->thread.joinable()) loop->thread.join();
    }
}

void WebServer::Core::Run(net::io_context& io) {
    for (;;) {
        try {
            io.run();
            return;
        } catch (...) {
            // The handler that threw is gone, and with it the connection whose it was, unless another holds it.
            failures.Tell("a connection", Step::kReading, CurrentFailure(Step::kReading));
        }
    }
}

void WebServer::Core::Accept(Loop& loop) {
    loop.acceptor.async_accept(loop.io, [this, &loop](const ErrorCode& error, tcp::socket socket) {
        if (error == net::error::operation_aborted) return;
        if (!error) {
            Admit(std::move(socket));
        } else if (error.value() == EMFILE || error.value() == ENFILE || error.value() == ENOBUFS ||
                   error.value() == ENOMEM) {
            // The waiting connection would wake the loop again at once.
            loop.resting.expires_after(100ms);
            loop.resting.async_wait([this, &loop](const ErrorCode& waited) {
                if (!waited) Accept(loop);
            });
            return;
        }
        Accept(loop);
    });
}

void WebServer::Core::Admit(tcp::socket socket) {
    ErrorCode error;
    socket.set_option(tcp::no_delay(true), error);
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return;
    std::shared_ptr<Connection> connection;
    if (tls) {
        Loop& loop = *_loops[1 + _nextLoop++ % (_loops.size() - 1)];
        tcp::socket moved(loop.io, tcp::v4(), socket.release(error));
        if (error) return;
        connection = std::make_shared<Session<ssl::stream<tcp::socket>>>(
            *this, ssl::stream<tcp::socket>(std::move(moved), *tls));
    } else {
        connection = std::make_shared<Session<tcp::socket>>(*this, std::move(socket));
    }
    connection->place.address = peer.address().to_string();
    connection->place.owner = connection;
    std::shared_ptr<Connection> evicted;
    const Occupancy::Entry entry = occupancy.Enter(connection->place, evicted);
    if (evicted) evicted->Evict();
    if (entry == Occupancy::Entry::kIn) return connection->Start();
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
