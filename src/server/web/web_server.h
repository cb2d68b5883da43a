#pragma once

#include <memory>
#include <string>

#include "server/log.h"
#include "server/web/limits.h"
#include "server/web/routes.h"

namespace httplib {
class ThreadPool;
}

namespace vantorra::server {

class WebFront;

// Both empty for plain HTTP.
struct TlsFiles {
    std::string certificate;
    std::string key;
};

// Serves routes over HTTP on threads of its own. It logs only its own failures, and never a request's parameters.
class WebServer {
public:
    // Raises std::runtime_error when the port cannot be had or the TLS files cannot be used.
    WebServer(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes,
              LogSink log);
    ~WebServer();

private:
    class Core;
    struct TlsContext;

    void AddRoutes();

    const Routes _routes;
    const LogSink _log;
    std::unique_ptr<TlsContext> _tls;
    std::unique_ptr<Core> _http;
    std::unique_ptr<httplib::ThreadPool> _workers;
    std::unique_ptr<WebFront> _front;
};

}  // namespace vantorra::server
