#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "server/log.h"
#include "server/web/limits.h"
#include "server/web/occupancy.h"
#include "server/web/web_reading.h"

// The gate of the TLS connections: their keys, and the handshakes that each address may have.
namespace vantorra::server::web {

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

    // Logs the refusals of the quota left out of the log, once their minute has passed.
    void TellDue(Clock::time_point now = Clock::now());

    // Runs `turn` once the address has fewer handshakes under way than it may, at once if it has.
    void Queue(const std::string& address, Turn turn);

    // `isFinished`: it came to its end, or to nothing that the client is to blame for, and costs no quota.
    // `hadTurn`: it was under way, and the next may go.
    void End(const std::string& address, bool isFinished, bool hadTurn, Clock::time_point now = Clock::now());
    // One came to its end: the client has shown that it finishes its handshakes.
    void Completed(const std::string& address, Clock::time_point now = Clock::now());

    // How many handshakes the address has left unfinished of late, each forgotten as its quota refills, and how many it
    // has under way.
    double Spent(const std::string& address, Clock::time_point now = Clock::now());
    // Whether it has left more handshakes unfinished of late than it has finished, each forgotten ten times as slowly
    // as its quota refills: its handshakes are the first to go for a newcomer. An address that leaves two unfinished
    // every 5 s stays doubtful, and one that finishes its own stays trusted when one of them is closed for a
    // newcomer.
    bool IsDoubtful(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Address {
        int underWay = 0;
        std::deque<Turn> waiting;
    };
    // Those left unfinished, forgotten as the quota refills and ten times as slowly, and those finished, by then.
    struct Left {
        double count = 0;
        double doubt = 0;
        double finished = 0;
        Clock::time_point at;
    };

    // What is left of `left` by `now`.
    double LeftBy(const Left& left, Clock::time_point now) const {
        return By(left.count, left, now, _forgottenPerSecond);
    }
    double SlowlyBy(double count, const Left& left, Clock::time_point now) const {
        return By(count, left, now, _forgottenPerSecond / 10);
    }
    // What is left of a count of `left`'s by `now`, so many forgotten a second.
    double By(double count, const Left& left, Clock::time_point now, double perSecond) const;
    // Counts one more for the address, left unfinished or finished. Those forgotten are let go now and then, so that
    // the map holds only the addresses of late.
    void Count(const std::string& address, bool isFinished, Clock::time_point now);

    // Tells a connection that its turn has come. One that cannot be told, as no memory is left to tell it, is taken
    // for one that has gone: its deadline closes it, and the turn passes on.
    bool Pass(const std::string& address, const Turn& turn) noexcept;
    // The turn passes to the next that waits and is still there, or is given back.
    void Release(const std::string& address);

    const int _perAddress;
    // How many left unfinished are forgotten in a second.
    const double _forgottenPerSecond;
    AddressQuota _unfinished;
    FailureLog& _failures;
    std::mutex _mutex;
    std::map<std::string, Address> _addresses;
    std::map<std::string, Left> _left;
    // Its size when those forgotten are next let go.
    std::size_t _sweepAt = 4096;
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
    // Came to nothing that the client is to blame for.
    void Finished() { _isFinished = true; }
    // Came to its end.
    void Completed() { _isFinished = _isComplete = true; }

private:
    Handshakes& _handshakes;
    const std::string _address;
    bool _hasTurn = false;
    bool _isFinished = false;
    bool _isComplete = false;
};

// The steps of the TLS handshakes on one loop: what the library does with each flight of bytes that a client sends,
// the costly one being the answer to its hello. They run one at a time as the loop comes to them, the next being that
// of the address that has spent least of its quota of unfinished handshakes, of those the one that came first: so
// addresses that leave many unfinished, however many of them, hold up little the handshake of one that finishes its
// own. Only the loop's thread calls.
class HandshakeSteps {
public:
    // Where a step waits.
    using Key = std::pair<int, std::uint64_t>;

    HandshakeSteps(boost::asio::io_context& io, Handshakes& handshakes) : _io(io), _handshakes(handshakes) {}
    HandshakeSteps(const HandshakeSteps&) = delete;
    HandshakeSteps& operator=(const HandshakeSteps&) = delete;

    Key Queue(const std::string& address, std::function<void()> step);
    // The step that waits there, if it still does, runs as soon as the loop comes to it, ahead of the others: its
    // connection has gone, and what it held is to go with it, not to wait behind the handshakes of others.
    void Hurry(const Key& key);
    // How many wait.
    std::size_t Waiting() const { return _waiting.size(); }
    Handshakes& Shared() { return _handshakes; }

private:
    void RunNext();

    boost::asio::io_context& _io;
    Handshakes& _handshakes;
    // By what the address has spent, then in the order they came.
    std::map<Key, std::function<void()>> _waiting;
    std::uint64_t _count = 0;
    bool _isPosted = false;
};

// A TCP socket whose reads, while its TLS handshake goes on, are handed to the TLS library as their turn comes among
// the loop's handshake steps; afterwards, at once.
class GatedSocket {
public:
    using executor_type = boost::asio::ip::tcp::socket::executor_type;
    using lowest_layer_type = boost::asio::ip::tcp::socket::lowest_layer_type;
    using next_layer_type = boost::asio::ip::tcp::socket;

    GatedSocket(boost::asio::ip::tcp::socket socket, HandshakeSteps* steps, std::string address)
        : _socket(std::move(socket)), _steps(steps), _address(std::move(address)), _gate(std::make_shared<Gate>()) {}

    executor_type get_executor() { return _socket.get_executor(); }
    next_layer_type& next_layer() { return _socket; }
    lowest_layer_type& lowest_layer() { return _socket.lowest_layer(); }

    // Its handshake is over, whichever way.
    void Open() { _steps = nullptr; }
    // Told whether the handshake waits on its client or on the server, which outlives the socket.
    void Watch(Place* place) { _gate->place = place; }
    // Its connection has closed: a read that waits its turn ends at once, and gives its connection back.
    void Close() {
        _gate->isGone = true;
        if (_steps && _gate->queued) _steps->Hurry(*std::exchange(_gate->queued, std::nullopt));
    }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (!_steps) {
            _socket.async_read_some(buffers, std::forward<Handler>(handler));
            return;
        }
        // The library asks for more of the handshake: it waits on its client again. Not before, as its last step
        // and its last flight are the server's, and the handshake ends without another read.
        if (_gate->place) _gate->place->OnClient(_steps->Shared().IsDoubtful(_address));
        auto held = std::make_shared<std::decay_t<Handler>>(std::forward<Handler>(handler));
        _socket.async_read_some(buffers, [steps = _steps, address = _address, held, gate = _gate](
                                             const boost::system::error_code& error, std::size_t count) {
            // Nothing for the library to work at: it only ends.
            if (error || gate->isGone) return (*held)(error ? error : boost::asio::error::operation_aborted, 0);
            // Until its step has run, the handshake waits on the server, and is the last to go for a newcomer.
            if (gate->place) gate->place->OnServer();
            gate->queued = steps->Queue(address, [steps, address, held, gate, count] {
                gate->queued.reset();
                if (gate->isGone) return (*held)(boost::asio::error::operation_aborted, 0);
                (*held)({}, count);
            });
        });
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        _socket.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    // What the socket's reads share with their steps, on the loop's thread.
    struct Gate {
        bool isGone = false;
        std::optional<HandshakeSteps::Key> queued;
        Place* place = nullptr;
    };

    boost::asio::ip::tcp::socket _socket;
    HandshakeSteps* _steps;
    std::string _address;
    std::shared_ptr<Gate> _gate;
};

}  // namespace vantorra::server::web
