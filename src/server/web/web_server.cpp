#include "server/web/web_server.h"

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <csignal>

#include "protocol/encoding.h"
#include "server/web/web_front.h"

namespace vantorra::server {
namespace {

constexpr std::size_t kWorkers = 16;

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
    WebRequest translated{request.path, ReadParameters(request.target), {}, request.body, {}, request.remote_addr};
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

// A request that the front has read whole; what is written to it is sent in one piece at the end.
class ArrivedStream : public httplib::Stream {
public:
    explicit ArrivedStream(Arrival& arrival) : _arrival(arrival) {}

    bool is_readable() const override { return _read < _arrival.Bytes().size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, std::size_t size) override {
        const std::size_t count = std::min(size, _arrival.Bytes().size() - _read);
        std::copy_n(_arrival.Bytes().data() + _read, count, bytes);
        _read += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        _answer.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = _arrival.Address();
        port = _arrival.Port();
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_in own{};
        socklen_t size = sizeof(own);
        getsockname(_arrival.Socket(), reinterpret_cast<sockaddr*>(&own), &size);
        std::array<char, INET_ADDRSTRLEN> text{};
        inet_ntop(AF_INET, &own.sin_addr, text.data(), text.size());
        ip = text.data();
        port = ntohs(own.sin_port);
    }

    socket_t socket() const override { return _arrival.Socket(); }

    void Flush() { _arrival.Answer(std::move(_answer)); }

private:
    Arrival& _arrival;
    std::size_t _read = 0;
    std::string _answer;
};

}  // namespace

// The library's routing and its reading and writing of HTTP, on requests that have arrived whole.
class WebServer::Core : public httplib::Server {
public:
    void Answer(Arrival& arrival) {
        ArrivedStream stream(arrival);
        bool isClosed = false;
        process_request(stream, true, isClosed, [&arrival](httplib::Request& request) {
            // The front has told the client to go on already.
            if (arrival.WasContinued()) request.headers.erase("Expect");
        });
        stream.Flush();
    }
};

struct WebServer::TlsContext {
    explicit TlsContext(const TlsFiles& files) : context(SSL_CTX_new(TLS_server_method())) {
        if (context == nullptr || SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(context, files.certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, files.key.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(context) != 1) {
            SSL_CTX_free(context);
            throw std::runtime_error("the TLS certificate or its key cannot be used");
        }
        // A client that leaves in the middle of an answer would otherwise end the process.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~TlsContext() { SSL_CTX_free(context); }

    SSL_CTX* context;
};

WebServer::WebServer(const std::string& host, int port, const TlsFiles& tls, const WebLimits& limits, Routes routes,
                     LogSink log)
    : _routes(std::move(routes)),
      _log(std::move(log)),
      _tls(tls.certificate.empty() ? nullptr : std::make_unique<TlsContext>(tls)),
      _http(std::make_unique<Core>()),
      _workers(std::make_unique<httplib::ThreadPool>(kWorkers)) {
    // The front has checked the size already, whatever the encoding.
    _http->set_payload_max_length(limits.maxBodyBytes);
    AddRoutes();
    try {
        _front = std::make_unique<WebFront>(
            host, port, _tls ? _tls->context : nullptr, limits, [this](std::unique_ptr<Arrival> arrival) {
                _workers->enqueue(
                    [this, arrival = std::shared_ptr<Arrival>(std::move(arrival))] { _http->Answer(*arrival); });
            });
    } catch (...) {
        _workers->shutdown();
        throw;
    }
}

WebServer::~WebServer() {
    _front.reset();
    _workers->shutdown();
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

}  // namespace vantorra::server
