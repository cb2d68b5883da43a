#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/web/limits.h"

using SSL_CTX = struct ssl_ctx_st;
using SSL = struct ssl_st;

namespace vantorra::server {

// What the front's connections hold, those being answered included: how many each address has open, and the bytes
// of their requests. Any thread may call.
class Holdings {
public:
    // False when the address is at `limit` already; zero is no limit.
    bool TryAdd(const std::string& address, int limit);
    void Release(const std::string& address);

    std::atomic<std::size_t> bytes = 0;

private:
    std::mutex _mutex;
    std::map<std::string, int> _counts;
};

// A connection handed back to the front with its answer, for the front's thread to send the rest.
struct Returned {
    int socket;
    SSL* tls;
    std::string address;
    std::string answer;
    std::size_t sent;
};

// Where the arrivals hand their connections back. Any thread may call.
class Returns {
public:
    // `wake` is told of each connection put.
    explicit Returns(int wake) : _wake(wake) {}

    // False once the front has stopped, and the caller keeps the connection.
    bool Put(Returned& returned);
    std::vector<Returned> Take();
    // Takes no more from then on, and gives what is left.
    std::vector<Returned> Close();

private:
    const int _wake;
    std::mutex _mutex;
    bool _isOpen = true;
    std::vector<Returned> _waiting;
};

// One request that arrived whole, on a connection that now belongs to whoever answers it.
class Arrival {
public:
    Arrival(int socket, SSL* tls, std::string bytes, std::string address, int port, bool wasContinued,
            std::shared_ptr<Holdings> holdings, std::shared_ptr<Returns> returns);
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;
    // Without an answer, the connection is closed.
    ~Arrival();

    // The request's bytes, exactly as they came: its line, its headers and its body, still chunked if it was.
    const std::string& Bytes() const { return _bytes; }
    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    // Until the answer.
    int Socket() const { return _socket; }
    // The client asked whether to go on, and was told so.
    bool WasContinued() const { return _wasContinued; }
    // Sends what the connection takes at once and closes it, or hands it back to the front, which sends the rest as
    // the client takes it; whoever answers never waits on the client. The first answer counts.
    void Answer(std::string answer);

private:
    int _socket;
    SSL* _tls;
    std::string _bytes;
    std::string _address;
    int _port;
    bool _wasContinued;
    std::shared_ptr<Holdings> _holdings;
    std::shared_ptr<Returns> _returns;
};

// Takes the web back end's connections and reads each request whole on one thread of its own, so that a client that
// sends slowly, or not at all, holds no worker. Only complete requests are handed on. A request that is not whole by
// its deadline, or whose body passes the limit, is refused as soon as that is clear, and so is a connection beyond the
// limit of its address. What of an answer the connection does not take at once comes back to the same thread, which
// sends it as the client takes it: a client that reads slowly holds no worker either, and one that has not taken its
// whole answer by the deadline is cut off.
class WebFront {
public:
    using Handler = std::function<void(std::unique_ptr<Arrival>)>;

    // Raises std::runtime_error when the port cannot be had. `tls` may be null for plain HTTP; it must outlive this.
    // `handle` runs on the front's thread and must hand the arrival on at once.
    WebFront(const std::string& host, int port, SSL_CTX* tls, const WebLimits& limits, Handler handle);
    ~WebFront();

    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

private:
    struct Connection;

    void Run();
    void Accept();
    void Read(Connection& connection);
    void Write(Connection& connection);
    // Sends the answers that have come back.
    void Resume();
    void Watch(Connection& connection, std::uint32_t events);
    // Whether the request is whole; it refuses it and returns false when it cannot become so.
    bool IsWhole(Connection& connection);
    void Refuse(Connection& connection, int status, std::string_view reason);
    void HandOn(Connection& connection);
    void Drop(int socket);
    void SendAwayTheLate();

    const WebLimits _limits;
    const Handler _handle;
    SSL_CTX* const _tls;
    int _listener = -1;
    int _poll = -1;
    int _wake = -1;
    std::map<int, std::unique_ptr<Connection>> _connections;
    // Shared with the arrivals, which release theirs when they close.
    std::shared_ptr<Holdings> _holdings = std::make_shared<Holdings>();
    std::shared_ptr<Returns> _returns;
    std::string _readBuffer;
    std::size_t _toldAway = 0;
    // Out of descriptors, it accepts nothing until the next sweep.
    bool _isListenerResting = false;
    std::atomic<bool> _isStopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
