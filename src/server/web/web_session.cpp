#include "server/web/web_session.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/write.hpp>
#include <sstream>

namespace vantorra::server::web {

WebShared::WebShared(const WebLimits& limits, Routes routes, LogSink log, std::size_t connections)
    : limits(limits),
      log(std::move(log)),
      failures(this->log),
      occupancy(limits, connections, this->log),
      handshakes(limits, this->log, failures),
      answering(std::move(routes), failures) {}

Looks looks;

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = WebClock;
using ErrorCode = boost::system::error_code;
using namespace std::chrono_literals;

// However long its deadline, no request waits longer for a worker.
constexpr auto kMostWait = 10s;
// Nor a TLS handshake from its turn: it is a round trip or two.
constexpr auto kMostHandshake = 5s;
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
// A request waiting for a worker, and the connection that it is for; the worker takes it or the deadline does,
// whichever comes first. Cancelled, on the connection's loop, it gives back its body and its connection there and
// then, so that a worker that comes to it later has nothing to let go, and waiting requests whose connections have gone
// hold no more than the queue itself.
class Job {
public:
    Job(std::shared_ptr<Connection> connection, HttpRequest request, bool mayKeep)
        : _connection(std::move(connection)), _request(std::move(request)), _mayKeep(mayKeep) {}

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
    // The connection may be kept for another request after this one's answer.
    bool MayKeep() const { return _mayKeep; }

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
    const bool _mayKeep;
};

// The status line and the headers of an answer, as they are sent.
std::string HeadOf(const HttpResponse& response) {
    std::ostringstream text;
    text << response.base();
    return std::move(text).str();
}

template <class Stream>
class Session final : public Connection {
public:
    static constexpr bool kIsTls = !std::is_same_v<Stream, tcp::socket>;

    Session(WebShared& shared, Stream stream)
        : _shared(shared),
          _stream(std::move(stream)),
          _reader(shared.limits, [this](std::size_t bytes) { return AnswerTo(place.Brought(bytes)); }) {
        if constexpr (kIsTls) _stream.next_layer().Watch(&place);
    }

    ~Session() override {
        if (_isToldAway) --_shared.toldAway;
    }

    void Start() override {
        auto handler = [self = Self()] {
            self->ArmUntil(self->_shared.limits.requestSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_shared.limits.requestSeconds)
                               : Clock::time_point::max());
            self->_requestDeadline = self->_timer.expiry();
            if constexpr (kIsTls) {
                self->_phase = Phase::kShaking;
                self->_shared.handshakes.Queue(self->place.Address(), [weak = std::weak_ptr(self)] {
                    const std::shared_ptr<Session> session = weak.lock();
                    if (!session) return false;
                    if (faultForTests) faultForTests(Step::kShaking);
                    // From its turn until its first read, the handshake waits on its loop, not on its client.
                    session->place.OnServer();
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

    void Evict(Total total) override {
        auto handler = [self = Self(), total] {
            // Kept between requests: nothing is on its way to be told.
            if (self->_isIdle) return self->Close();
            switch (self->_phase) {
                case Phase::kNew:
                case Phase::kShaking: return self->Close();
                // Far behind in taking its answer, which is cut short.
                case Phase::kAnswering:
                case Phase::kClosing: return self->CutOff();
                default:
                    // Over TLS one that has sent nothing since its handshake is told nothing: the goodbye would keep
                    // all that it holds a while longer, no longer counted.
                    if (kIsTls && self->_phase == Phase::kReading && !self->_isHeard) return self->Close();
                    return self->Refuse(total == Total::kBytes ? HeldAnswer() : FullAnswer());
            }
        };
        net::post(Executor(), Guarded(std::move(handler)));
    }

    void TellAway(const LimitAnswer& answer) override {
        _isToldAway = true;
        auto handler = [self = Self(), answer] {
            self->_phase = Phase::kReading;
            self->Refuse(answer);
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
        _shared.failures.Tell(place.Address(), step, failure);
        try {
            const bool mayAnswer =
                _phase == Phase::kReading || _phase == Phase::kWaiting || (_phase == Phase::kAnswering && !_isWriting);
            if (mayAnswer && !_isWriting) {
                // Whatever the worker still sends is given back.
                if (const auto job = WaitingJob()) job->Cancel();
                _phase = Phase::kReading;
                _job.reset();
                return Refuse(failure.status, failure.Told());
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
            case Phase::kReading:
                if (_isIdle) return Close();
                return Refuse(408, "The request took too long to arrive.");
            case Phase::kWaiting:
                // A worker has it already, and the answer will come.
                if (const auto job = WaitingJob(); job && job->Cancel()) Refuse(BusyAnswer());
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
        // A deadline of its own from its turn, within that of the request.
        ArmUntil(std::min(_requestDeadline, Clock::now() + kMostHandshake));
        _stream.async_handshake(ssl::stream_base::server,
                                Guarded([self = Self()](const ErrorCode& error) { self->Shaken(error); }));
    }

    void Shaken(const ErrorCode& error) {
        if constexpr (kIsTls) _stream.next_layer().Open();
        if (_phase != Phase::kShaking) return;
        // Left unfinished, or finished; either way the next of its address may go.
        if (!error) handshake->Completed();
        handshake.reset();
        if (error) return Close();
        place.Shaken(kTlsBytes);
        ArmUntil(_requestDeadline);
        _phase = Phase::kReading;
        ReadSome();
    }

    void ReadSome() {
        _stream.async_read_some(
            _reader.Room(), [self = Self()](const ErrorCode& error, std::size_t count) { self->Read(error, count); });
    }

    void Read(const ErrorCode& error, std::size_t count) {
        if (_phase != Phase::kReading) return;
        // The client has gone, or given up.
        if (error) return Close();
        _isHeard = _isHeard || count > 0;
        try {
            if (_isIdle) Begin();
            Go(_reader.Received(count));
        } catch (...) {
            Fail(Step::kReading);
        }
    }

    // Ends this connection alone for what its reading threw, with an answer where one can still be sent.
    void Fail(Step step) { Fail(step, CurrentFailure(step)); }

    void Fail(Step step, const Failure& failure) {
        _shared.failures.Tell(place.Address(), step, failure);
        try {
            Refuse(failure.status, failure.Told());
        } catch (...) {
            Close();
        }
    }

    // Does what the reading has come to.
    void Go(WebReader::Outcome outcome) {
        try {
            switch (outcome) {
                case WebReader::Outcome::kMore: return ReadSome();
                case WebReader::Outcome::kContinue: return GoOn();
                case WebReader::Outcome::kWhole: return HandOn();
                case WebReader::Outcome::kRefused: return Fail(Step::kReading, _reader.Refusal());
            }
        } catch (...) {
            Fail(Step::kReading);
        }
    }

    void GoOn() {
        static constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
        _isWriting = true;
        auto handler = [self = Self()](const ErrorCode& error, std::size_t) {
            self->_isWriting = false;
            if (self->_refusal) return self->Send(std::move(*self->_refusal));
            if (self->_phase != Phase::kReading) return;
            if (error) return self->Close();
            self->Go(self->_reader.Continued());
        };
        net::async_write(_stream, net::buffer(kGoOn.data(), kGoOn.size()), Guarded(std::move(handler)));
    }

    void HandOn() {
        place.Whole();
        HttpRequest request = _reader.Release();
        ++_requests;
        const int most = _shared.limits.requestsPerConnection;
        const bool mayKeep = _shared.limits.idleSeconds > 0 && request.version() == 11 && IsKeptAlive(request) &&
                             (most <= 0 || _requests < most);
        const auto job = std::make_shared<Job>(Self(), std::move(request), mayKeep);
        _job = job;
        // Waiting before a worker may take it; a refusal finds it still reading, so that it is answered.
        _phase = Phase::kWaiting;
        ArmUntil(std::min(_requestDeadline, Clock::now() + kMostWait));
        const bool isPosted = _shared.workers.Post(place.Address(), [job] {
            if (!job->Take()) return;
            const auto self = std::static_pointer_cast<Session>(job->TakenConnection());
            self->Work(job->TakenRequest(), job->MayKeep());
        });
        if (!isPosted) {
            _phase = Phase::kReading;
            _job.reset();
            return Refuse(BusyAnswer());
        }
    }

    // The job that waits for a worker, or nothing once a worker has done with it.
    std::shared_ptr<Job> WaitingJob() const { return _job.lock(); }

    // On a worker, which never touches the socket: it hands the answer back to the connection's own thread, which
    // sends it.
    void Work(HttpRequest& request, bool mayKeep) {
        try {
            AnswerOnWorker(request, mayKeep);
        } catch (...) {
            const Failure failure = CurrentFailure(Step::kRouting);
            _shared.failures.Tell(place.Address(), Step::kRouting, failure);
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

    // `mayKeep`: the connection may be kept for another request once this answer is sent.
    void AnswerOnWorker(HttpRequest& request, bool mayKeep) {
        // A route that may have changed something has done it, and its answer says what came of it; one that only
        // reads may be refused, and is asked again.
        const bool isDone = request.method() != http::verb::get && request.method() != http::verb::head;
        HttpResponse response = _shared.answering.Answer(request, place);
        if (const auto refused = AnswerTo(place.Answered(response.body().size(), isDone))) {
            response = Refusal(refused->status, refused->reason);
        }
        // An answer of the limits closes, so that what the client holds goes back.
        const bool isKept = mayKeep && response.result_int() != 429 && response.result_int() != 503;
        response.keep_alive(isKept);
        std::string head = HeadOf(response);
        auto handler = [self = Self(), response = std::move(response), head = std::move(head), isKept]() mutable {
            if (self->_phase != Phase::kWaiting) return self->place.Sent();
            self->_isAnswered = true;
            self->_isKept = isKept;
            self->ArmUntil(self->_shared.limits.answerSeconds > 0
                               ? Clock::now() + std::chrono::seconds(self->_shared.limits.answerSeconds)
                               : Clock::time_point::max());
            self->Send(std::move(response), std::move(head));
        };
        net::post(Executor(), Guarded(std::move(handler)));
    }

    void Refuse(const LimitAnswer& answer) { Refuse(answer.status, answer.reason); }

    // One sentence, and the connection is closed.
    void Refuse(int status, std::string_view reason) {
        if (_phase == Phase::kAnswering || _phase == Phase::kClosing || _phase == Phase::kClosed) return;
        _isKept = false;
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
        _response.reset();
        if (_isKept) return Keep();
        _phase = Phase::kClosing;
        place.Sent();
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

    // Reads the next request, which may have come already behind the last: requests sent one after another are
    // answered in turn. Until its first byte comes, the connection idles so long.
    void Keep() {
        place.Kept();
        _job.reset();
        _isAnswered = false;
        _isKept = false;
        _phase = Phase::kReading;
        _isIdle = true;
        _isHeard = _reader.Next();
        if (!_isHeard) {
            ArmUntil(Clock::now() + std::chrono::seconds(_shared.limits.idleSeconds));
            return ReadSome();
        }
        Begin();
        Go(_reader.Resume());
    }

    // The first byte of a request on a kept connection has come: the request has its deadline from now, as the first
    // had from the connection's start.
    void Begin() {
        _isIdle = false;
        place.Began();
        ArmUntil(_shared.limits.requestSeconds > 0 ? Clock::now() + std::chrono::seconds(_shared.limits.requestSeconds)
                                                   : Clock::time_point::max());
        _requestDeadline = _timer.expiry();
    }

    void EndWriting() {
        ErrorCode ignored;
        Socket().shutdown(tcp::socket::shutdown_send, ignored);
        Drain();
    }

    void Drain() {
        const auto room = _reader.Discarding(WebReader::kMostRead);
        if (_drained >= kMostDrained) return;
        Socket().async_read_some(room, [self = Self()](const ErrorCode& error, std::size_t count) {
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
            looks.atClosing.fetch_add(1, std::memory_order_relaxed);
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
        if constexpr (kIsTls) _stream.next_layer().Close();
        ErrorCode ignored;
        Socket().close(ignored);
        _timer.cancel();
        _looking.cancel();
        _response.reset();
        place.Leave();
    }

    WebShared& _shared;
    Stream _stream;
    net::steady_timer _timer{Socket().get_executor()};
    net::steady_timer _looking{Socket().get_executor()};
    Phase _phase = Phase::kNew;
    WebReader _reader;
    Clock::time_point _requestDeadline;
    // The job holds the connection while it waits, and not the other way round.
    std::weak_ptr<Job> _job;
    std::unique_ptr<HttpResponse> _response;
    std::string _head;
    std::optional<HttpResponse> _refusal;
    // What has been read and thrown away after the answer.
    std::size_t _drained = 0;
    // Finer than the first look, so that its half is not nought.
    Clock::duration _lookAfter = Clock::duration(kFirstClosingLook) / 2;
    bool _isWriting = false;
    bool _isAnswered = false;
    bool _isToldAway = false;
    // The answer on its way leaves the connection open for another request.
    bool _isKept = false;
    // Kept, and no byte of the next request has come.
    bool _isIdle = false;
    // A byte of the request has come.
    bool _isHeard = false;
    // Those handed on to the workers.
    int _requests = 0;
};

}  // namespace

std::shared_ptr<Connection> MakeConnection(WebShared& shared, tcp::socket socket, ssl::context* tls,
                                           HandshakeSteps* steps, const std::string& address) {
    if (tls) {
        return std::make_shared<Session<ssl::stream<GatedSocket>>>(
            shared, ssl::stream<GatedSocket>(GatedSocket(std::move(socket), steps, address), *tls));
    }
    return std::make_shared<Session<tcp::socket>>(shared, std::move(socket));
}

}  // namespace vantorra::server::web
