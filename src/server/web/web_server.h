#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/log.h"
#include "server/web/routes.h"

namespace httplib {
class Server;
}

namespace vantorra::server {

// Both empty for plain HTTP.
struct TlsFiles {
    std::string certificate;
    std::string key;
};

// Serves routes over HTTP on threads of its own. It logs only its own failures, and never a request's parameters.
class WebServer {
public:
    // Raises std::runtime_error when the port cannot be had or the TLS files cannot be used.
    WebServer(const std::string& host, int port, const TlsFiles& tls, Routes routes, LogSink log);
    ~WebServer();

private:
    void AddRoutes();
    void Bind(const std::string& host, int port);

    const Routes _routes;
    const LogSink _log;
    std::unique_ptr<httplib::Server> _http;
    std::atomic<bool> _hasEnded = false;
    std::thread _thread;
};

}  // namespace vantorra::server
