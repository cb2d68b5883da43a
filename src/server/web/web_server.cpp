#include "server/web/web_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include "protocol/encoding.h"

namespace vantorra::server {
namespace {

constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
constexpr std::size_t kWorkers = 16;
constexpr int kBacklog = 256;
constexpr int kPatienceSeconds = 3;

// The library's own reading of a query turns "+" into a blank, which would spoil a player GUID.
std::map<std::string, std::string> ReadParameters(std::string_view target) {
    std::map<std::string, std::string> parameters;
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return parameters;
    for (const std::string_view pair : protocol::SplitAt(target.substr(mark + 1), '&')) {
        const std::size_t equals = std::min(pair.find('='), pair.size());
        const auto value = protocol::PercentDecode(pair.substr(std::min(equals + 1, pair.size())));
        if (!value || value->find('\0') != std::string::npos) throw BadRequest("The query is badly escaped.");
        parameters[std::string(pair.substr(0, equals))] = *value;
    }
    return parameters;
}

WebRequest Translate(const httplib::Request& request) {
    WebRequest translated{request.path, ReadParameters(request.target), {}, request.body};
    for (const auto& [name, value] : request.headers) {
        std::string lowerCase = name;
        std::transform(name.begin(), name.end(), lowerCase.begin(), [](unsigned char c) { return std::tolower(c); });
        translated.headers[lowerCase] = value;
    }
    for (const auto& [name, file] : request.files) {
        translated.files[name] = file.content;
    }
    return translated;
}

void Answer(const Routes::Handler& handler, const httplib::Request& request, httplib::Response& response,
            const LogSink& log) {
    WebReply reply;
    try {
        reply = handler(Translate(request));
    } catch (const BadRequest& refusal) {
        reply = {.body = refusal.what(), .status = refusal.Status()};
    } catch (const std::exception& error) {
        log(fmt::format("{} {} failed: {}", request.method, request.path, error.what()));
        reply = {.body = "The server could not answer.", .status = 500};
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

std::unique_ptr<httplib::Server> MakeServer(const TlsFiles& tls) {
    if (tls.certificate.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.key.c_str());
    if (!server->is_valid()) throw std::runtime_error("the TLS certificate or its key cannot be used");
    return server;
}

}  // namespace

WebServer::WebServer(const std::string& host, int port, const TlsFiles& tls, Routes routes, LogSink log)
    : _routes(std::move(routes)), _log(std::move(log)), _http(MakeServer(tls)) {
    _http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    _http->set_payload_max_length(kMaxBodyBytes);
    _http->set_tcp_nodelay(true);
    // An idle connection would hold one of the few workers.
    _http->set_keep_alive_max_count(1);
    _http->set_keep_alive_timeout(kPatienceSeconds);
    _http->set_read_timeout(kPatienceSeconds);
    AddRoutes();
    Bind(host, port);

    _thread = std::thread([this] {
        _http->listen_after_bind();
        _hasEnded = true;
    });
    // A stop that came before the loop had begun would be lost.
    while (!_http->is_running() && !_hasEnded) {
        std::this_thread::yield();
    }
}

WebServer::~WebServer() {
    _http->stop();
    _thread.join();
}

void WebServer::AddRoutes() {
    using Outcome = httplib::Server::HandlerResponse;
    _http->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "GET" && request.method != "HEAD") return Outcome::Unhandled;
        const auto route = _routes.get.find(request.path);
        Answer(route != _routes.get.end() ? route->second : _routes.fallback, request, response, _log);
        return Outcome::Handled;
    });
    for (const auto& route : _routes.post) {
        _http->Post(route.first, [this, &route](const httplib::Request& request, httplib::Response& response) {
            Answer(route.second, request, response, _log);
        });
    }
    _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) response.set_content("The request cannot be served.", "text/plain");
    });
}

void WebServer::Bind(const std::string& host, int port) {
    const auto listener = std::make_shared<int>(-1);
    // In place of the library's options, which would let a second server share the port unnoticed.
    _http->set_socket_options([listener](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        *listener = socket;
    });
    _http->set_address_family(AF_INET);
    if (!_http->bind_to_port(host, port)) throw std::runtime_error("the TCP port cannot be opened");
    listen(*listener, kBacklog);
}

}  // namespace vantorra::server
