#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/log.h"
#include "server/web/limits.h"
#include "server/web/routes.h"

namespace vantorra::server::web {

// Both empty for plain HTTP.
struct TlsFiles {
    std::string certificate;
    std::string key;
};

// Serves routes over HTTP on threads of its own: one accepts the connections and hands each, plain or TLS, to one of a
// few loops, which shakes its hand, reads each request once as its bytes come and writes its answer; a pool of workers
// answers the requests that have come whole, so that a client that sends or reads slowly holds no worker. It logs only
// its own failures, and never a request's parameters.
class WebServer {
public:
    // Raises std::runtime_error when the port cannot be had or the TLS files cannot be used.
    WebServer(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes,
              LogSink log);
    ~WebServer();

    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // The TCP port, which the system chose if it was asked for 0.
    int Port() const;
    // How many connections may be open at once.
    std::size_t MostConnections() const;
    // How many times the web back ends of this process have woken to look at the totals that they tell, and whether
    // the client of a closing connection has taken all of its answer.
    static std::uint64_t LooksAtTotals();
    static std::uint64_t LooksAtClosing();

    // What the connections share.
    class Core;

private:
    std::unique_ptr<Core> _core;
};

}  // namespace vantorra::server::web
