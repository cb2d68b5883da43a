// What floods of TLS connections cost the server's memory, and how honest clients fare through them. The server runs
// in a process of its own, whose resident memory and descriptors are read before, at their most during the flood, and
// a while after every connection has closed. Each flood has a server of its own:
// - half: many addresses each keep two connections that send a ClientHello, or half of one, and then nothing, each
//   opened again as soon as the server closes it;
// - silent: connections that finish their handshakes and then send nothing, each opened again once closed;
// - kept: connections that finish their handshakes and make one request every 13 s, kept between requests (the
//   server keeps them 15 s), each opened again for its next request once closed.
// Beside each flood, two honest TLS clients, each from an address of its own, shake hands and ask for the probe one
// after another, one sending each request in one write, the other in two pieces 0.3 s apart; each counts the requests
// that were not answered 200 with the probe's reply.
//
// VANTORRA_BENCH_FLOODS (half,silent,kept), VANTORRA_BENCH_ADDRESSES (2000, for half), VANTORRA_BENCH_SILENT (4400),
// VANTORRA_BENCH_KEPT (4800), VANTORRA_BENCH_SECONDS (15; kept floods 30), VANTORRA_BENCH_AFTER_SECONDS (30),
// VANTORRA_BENCH_WEB_HELD_MB (0: the server's default), VANTORRA_BENCH_WEB_CONNECTIONS (0: the server's default)
// change the trial. VANTORRA_BENCH_SERVER names a server program to start in place of this one's server, with the
// same settings, so that another build can be measured by the same clients.
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench.h"
#include "platform/base/temporary_folder.h"
#include "protocol/web.h"
#include "server/server.h"
#include "server_process.h"
#include "support/certificate.h"

namespace vantorra::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using server::web::WebLimits;

constexpr int kPerAddress = 2;

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::stoi(text) : fallback;
}

double ResidentMegabytes(pid_t process) {
    constexpr std::string_view kField = "VmRSS:";
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(kField)) return std::stod(line.substr(kField.size())) / 1024;
    }
    return NAN;
}

// A client's first flight, as a client library sends it.
std::string ClientHello() {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    const std::string hello = vantorra::ClientHello(context);
    SSL_CTX_free(context);
    return hello;
}

// A connection from address `from` under way, not blocking, or -1.
int Open(int port, in_addr_t from) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (socket < 0) return -1;
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = from}, .sin_zero = {}};
    sockaddr_in server{.sin_family = AF_INET,
                       .sin_port = htons(static_cast<std::uint16_t>(port)),
                       .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)},
                       .sin_zero = {}};
    if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0 && errno != EINPROGRESS)) {
        close(socket);
        return -1;
    }
    return socket;
}

// The server of one flood, and what is read of it.
class Watched {
public:
    Watched(const std::string& folder, const std::string& flood, int idleSeconds) : _flood(flood) {
        const std::string certificate = folder + "/cert.pem";
        const std::string key = folder + "/key.pem";
        WriteCertificate(certificate, key);
        const int heldMegabytes = Setting("VANTORRA_BENCH_WEB_HELD_MB", 0);
        const int connections = Setting("VANTORRA_BENCH_WEB_CONNECTIONS", 0);
        const std::string data = folder + "/data-" + flood;
        if (const char* program = std::getenv("VANTORRA_BENCH_SERVER")) {
            std::tie(_process, _port) =
                StartProgram(program, data, certificate, key, heldMegabytes, connections, idleSeconds);
        } else {
            server::ServerOptions options{.dataFolder = data, .tls = {certificate, key}};
            options.webLimits.connections = connections;
            options.webLimits.idleSeconds = idleSeconds;
            if (heldMegabytes > 0) options.webLimits.heldBytes = static_cast<std::size_t>(heldMegabytes) << 20;
            const auto [process, port] = StartServerProcess(std::move(options));
            _process = process;
            _port = port;
        }
        std::this_thread::sleep_for(1s);
        _start = ResidentMegabytes(_process);
        _most = _start;
        Report(_flood + "_server_resident_start_mb", _start);
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
    ~Watched() {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }

    int Port() const { return _port; }

    // Now and then during the flood.
    void Look() {
        const Clock::time_point now = Clock::now();
        if (now - _looked < 100ms) return;
        _looked = now;
        _most = std::max(_most, ResidentMegabytes(_process));
        if (now - _counted < 500ms) return;
        _counted = now;
        _mostDescriptors = std::max(_mostDescriptors, Descriptors(_process));
    }

    // Once the flood's connections have all closed.
    void After(long opened) {
        _most = std::max(_most, ResidentMegabytes(_process));
        Report(_flood + "_connections_opened", static_cast<double>(opened));
        Report(_flood + "_server_descriptors_most", _mostDescriptors);
        Report(_flood + "_server_resident_most_mb", _most);
        Report(_flood + "_server_resident_most_above_start_mb", _most - _start);
        std::this_thread::sleep_for(std::chrono::seconds(Setting("VANTORRA_BENCH_AFTER_SECONDS", 30)));
        const double left = ResidentMegabytes(_process);
        Report(_flood + "_server_resident_after_mb", left);
        Report(_flood + "_server_resident_after_above_start_mb", left - _start);
        Report(_flood + "_server_descriptors_after", Descriptors(_process));
        Report(_flood + "_server_resident_peak_mb", PeakMegabytes(_process));
    }

private:
    static int Descriptors(pid_t process) {
        int count = 0;
        std::error_code error;
        for (auto entry = std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process), error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            ++count;
        }
        return count;
    }

    // The program on a free port, once it takes connections; on another where the UDP ports that follow are taken.
    static std::pair<pid_t, int> StartProgram(const char* program, const std::string& data,
                                              const std::string& certificate, const std::string& key, int heldMegabytes,
                                              int connections, int idleSeconds) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto [process, port] =
                TryProgram(program, data, certificate, key, heldMegabytes, connections, idleSeconds);
            if (process > 0) return {process, port};
        }
        throw std::runtime_error("the server did not start");
    }

    static std::pair<pid_t, int> TryProgram(const char* program, const std::string& data,
                                            const std::string& certificate, const std::string& key, int heldMegabytes,
                                            int connections, int idleSeconds) {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in free{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof(free);
        bind(probe, reinterpret_cast<sockaddr*>(&free), sizeof(free));
        getsockname(probe, reinterpret_cast<sockaddr*>(&free), &size);
        const int port = ntohs(free.sin_port);
        close(probe);
        std::vector<std::string> arguments{program,
                                           "--listen",
                                           fmt::format("127.0.0.1:{}", port),
                                           "--data-dir",
                                           data,
                                           "--tls-cert",
                                           certificate,
                                           "--tls-key",
                                           key,
                                           "--web-idle-seconds",
                                           std::to_string(idleSeconds),
                                           "--web-connections",
                                           std::to_string(connections)};
        if (heldMegabytes > 0) arguments.insert(arguments.end(), {"--web-held-mb", std::to_string(heldMegabytes)});
        const pid_t process = fork();
        if (process < 0) throw std::runtime_error("no process for the server");
        if (process == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const char* logged = std::getenv("VANTORRA_BENCH_SERVER_LOG");
            const int quiet = open(logged != nullptr ? logged : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(quiet, 1);
            dup2(quiet, 2);
            std::vector<char*> pointers;
            for (std::string& argument : arguments)
                pointers.push_back(argument.data());
            pointers.push_back(nullptr);
            execv(program, pointers.data());
            _exit(127);
        }
        for (const Clock::time_point begun = Clock::now(); Clock::now() - begun < 60s;) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in server{.sin_family = AF_INET,
                               .sin_port = htons(static_cast<std::uint16_t>(port)),
                               .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)},
                               .sin_zero = {}};
            const bool isUp = connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0;
            close(socket);
            if (isUp) return {process, port};
            if (waitpid(process, nullptr, WNOHANG) == process) return {-1, 0};
            std::this_thread::sleep_for(100ms);
        }
        throw std::runtime_error("the server did not start");
    }

    const std::string _flood;
    pid_t _process = -1;
    int _port = 0;
    double _start = 0;
    double _most = 0;
    int _mostDescriptors = 0;
    Clock::time_point _looked;
    Clock::time_point _counted;
};

// The first of 8 connections a address, 127.16.0.1 onwards.
in_addr_t AddressOf(int connection, int perAddress) {
    return htonl((127U << 24) | (16U << 16) | static_cast<std::uint32_t>(connection / perAddress + 1));
}

struct Flooder {
    in_addr_t from;
    bool isHalf;
    int socket = -1;
    bool isSent = false;
};

// An honest client that asks for the probe over TLS, a new connection each time, until it is told to stop.
class HonestClient {
public:
    // `pieces`: each request comes in so many writes, 0.3 s apart.
    HonestClient(int port, in_addr_t from, int pieces)
        : _context(SSL_CTX_new(TLS_client_method())), _thread([this, port, from, pieces] {
              while (!_isStopping) {
                  ++_tries;
                  const std::string answer = Ask(port, from, pieces);
                  if (!answer.starts_with("HTTP/1.1 200") || !answer.ends_with(protocol::kProbeReply)) {
                      ++_failed;
                      _refused += answer.starts_with("HTTP/1.1 503");
                      _unshaken += answer == kUnshaken;
                  }
                  std::this_thread::sleep_for(50ms);
              }
          }) {}
    ~HonestClient() {
        Stop();
        SSL_CTX_free(_context);
    }

    void Stop() {
        _isStopping = true;
        if (_thread.joinable()) _thread.join();
    }

    // As `FLOOD_honest_KIND_requests`, `_failed`, `_failed_percent`, `_refused_503` and `_handshake_failed`.
    void Tell(std::string_view flood, std::string_view kind) const {
        Report(fmt::format("{}_honest_{}_requests", flood, kind), _tries);
        Report(fmt::format("{}_honest_{}_failed", flood, kind), _failed);
        Report(fmt::format("{}_honest_{}_failed_percent", flood, kind), _tries > 0 ? 100.0 * _failed / _tries : 0);
        Report(fmt::format("{}_honest_{}_refused_503", flood, kind), _refused);
        Report(fmt::format("{}_honest_{}_handshake_failed", flood, kind), _unshaken);
    }

private:
    // What Ask returns when the handshake failed.
    static constexpr std::string_view kUnshaken = "no handshake";

    // The whole answer, or what came of it.
    std::string Ask(int port, in_addr_t from, int pieces) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) return {};
        const timeval patience{.tv_sec = 10, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof(patience));
        sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = from}, .sin_zero = {}};
        sockaddr_in server{.sin_family = AF_INET,
                           .sin_port = htons(static_cast<std::uint16_t>(port)),
                           .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)},
                           .sin_zero = {}};
        std::string answer;
        SSL* tls = nullptr;
        if (bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
            connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0) {
            tls = SSL_new(_context);
            SSL_set_fd(tls, socket);
        }
        const std::string request =
            fmt::format("GET {} HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n", protocol::kProbePath);
        bool isSent = tls != nullptr && SSL_connect(tls) == 1;
        if (!isSent) answer = kUnshaken;
        const std::size_t piece = (request.size() + pieces - 1) / pieces;
        for (std::size_t start = 0; isSent && start < request.size(); start += piece) {
            if (start > 0) std::this_thread::sleep_for(300ms);
            const int bytes = static_cast<int>(std::min(piece, request.size() - start));
            isSent = SSL_write(tls, request.data() + start, bytes) == bytes;
        }
        if (isSent) {
            std::array<char, 4096> buffer{};
            for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
                answer.append(buffer.data(), static_cast<std::size_t>(count));
            }
        }
        if (tls) SSL_free(tls);
        close(socket);
        return answer;
    }

    SSL_CTX* const _context;
    std::atomic<bool> _isStopping = false;
    int _tries = 0;
    int _failed = 0;
    int _refused = 0;
    int _unshaken = 0;
    std::thread _thread;
};

// From 127.15.0.1 and 127.15.0.2, away from the floods' addresses.
struct HonestClients {
    explicit HonestClients(int port)
        : whole(port, htonl((127U << 24) | (15U << 16) | 1U), 1),
          pieces(port, htonl((127U << 24) | (15U << 16) | 2U), 2) {}

    // As `FLOOD_honest_whole_...` and `FLOOD_honest_pieces_...`.
    void StopAndTell(const std::string& flood) {
        whole.Stop();
        pieces.Stop();
        whole.Tell(flood, "whole");
        pieces.Tell(flood, "pieces");
    }

    HonestClient whole;
    HonestClient pieces;
};

void HalfDone(const std::string& folder) {
    const int addresses = Setting("VANTORRA_BENCH_ADDRESSES", 2000);
    const auto flooding = std::chrono::seconds(Setting("VANTORRA_BENCH_SECONDS", 15));
    Watched watched(folder, "half", WebLimits{}.idleSeconds);
    const int port = watched.Port();
    const std::string hello = ClientHello();
    std::vector<Flooder> flooders;
    for (int address = 0; address < addresses; ++address) {
        for (int i = 0; i < kPerAddress; ++i) {
            flooders.push_back({.from = AddressOf(address, 1), .isHalf = i % 2 == 1});
        }
    }
    std::vector<pollfd> polled(flooders.size());
    long opened = 0;
    HonestClients honest(port);
    const Clock::time_point begun = Clock::now();
    while (Clock::now() - begun < flooding) {
        for (std::size_t i = 0; i < flooders.size(); ++i) {
            Flooder& flooder = flooders[i];
            if (flooder.socket < 0) {
                flooder.socket = Open(port, flooder.from);
                flooder.isSent = false;
                opened += flooder.socket >= 0;
            }
            polled[i] = {.fd = flooder.socket, .events = static_cast<short>(flooder.isSent ? POLLIN : POLLOUT)};
        }
        poll(polled.data(), polled.size(), 20);
        for (std::size_t i = 0; i < flooders.size(); ++i) {
            Flooder& flooder = flooders[i];
            const short events = polled[i].revents;
            if (flooder.socket < 0 || events == 0) continue;
            bool isClosed = (events & (POLLERR | POLLHUP)) != 0;
            if (!isClosed && !flooder.isSent && (events & POLLOUT)) {
                const std::size_t bytes = flooder.isHalf ? hello.size() / 2 : hello.size();
                isClosed = send(flooder.socket, hello.data(), bytes, MSG_NOSIGNAL) != static_cast<ssize_t>(bytes);
                flooder.isSent = true;
            } else if (!isClosed && (events & POLLIN)) {
                std::array<char, 16384> thrown{};
                const ssize_t count = recv(flooder.socket, thrown.data(), thrown.size(), 0);
                isClosed = count == 0 || (count < 0 && errno != EAGAIN);
            }
            if (isClosed) {
                close(flooder.socket);
                flooder.socket = -1;
            }
        }
        watched.Look();
    }
    honest.StopAndTell("half");
    for (Flooder& flooder : flooders) {
        if (flooder.socket >= 0) close(flooder.socket);
    }
    watched.After(opened);
}

// A client over TLS that shakes hands and then, every so often or never, asks for the probe on the same connection,
// opening another whenever the server has closed it.
struct TlsClient {
    in_addr_t from;
    int socket = -1;
    SSL* tls = nullptr;
    bool isConnected = false;
    bool isShaken = false;
    // Its request is sent, and its answer not yet read whole.
    bool isAsking = false;
    std::string answer;
    Clock::time_point nextRequest;
};

class TlsClients {
public:
    // `every`: how often each client asks; zero for never.
    TlsClients(int port, int count, Clock::duration every) : _port(port), _every(every) {
        _context = SSL_CTX_new(TLS_client_method());
        const Clock::time_point now = Clock::now();
        for (int i = 0; i < count; ++i) {
            // Spread over the period, so that the requests come evenly.
            const auto offset = every * i / std::max(1, count);
            _clients.push_back({.from = AddressOf(i, 8), .nextRequest = now + offset});
        }
        _polled.resize(_clients.size());
    }
    TlsClients(const TlsClients&) = delete;
    TlsClients& operator=(const TlsClients&) = delete;
    ~TlsClients() {
        for (TlsClient& client : _clients)
            Drop(client);
        SSL_CTX_free(_context);
    }

    long Opened() const { return _opened; }
    long Answered() const { return _answered; }

    void Step() {
        const Clock::time_point now = Clock::now();
        int shaking = 0;
        for (const TlsClient& client : _clients)
            shaking += client.socket >= 0 && !client.isShaken;
        for (std::size_t i = 0; i < _clients.size(); ++i) {
            TlsClient& client = _clients[i];
            // A kept client opens another connection only for its next request; so many shake hands at once at most,
            // as the connections of a flood that the server's processor keeps up with.
            if (client.socket < 0 && (_every == Clock::duration::zero() || now >= client.nextRequest) &&
                shaking < kMostShaking) {
                Reopen(client);
                ++shaking;
            }
            if (client.isShaken && !client.isAsking && _every != Clock::duration::zero() && now >= client.nextRequest) {
                Ask(client, now);
            }
            _polled[i] = {.fd = client.socket, .events = Wanted(client)};
        }
        poll(_polled.data(), _polled.size(), 20);
        for (std::size_t i = 0; i < _clients.size(); ++i) {
            if (_clients[i].socket >= 0 && _polled[i].revents != 0) Go(_clients[i]);
        }
    }

private:
    short Wanted(const TlsClient& client) const {
        if (client.socket < 0) return 0;
        if (!client.isConnected || (!client.isShaken && SSL_want_write(client.tls))) return POLLOUT;
        return POLLIN;
    }

    void Reopen(TlsClient& client) {
        Drop(client);
        client.socket = Open(_port, client.from);
        if (client.socket < 0) return;
        ++_opened;
        client.tls = SSL_new(_context);
        SSL_set_fd(client.tls, client.socket);
        SSL_set_connect_state(client.tls);
        client.isConnected = false;
        client.isShaken = false;
        client.isAsking = false;
    }

    void Ask(TlsClient& client, Clock::time_point now) {
        static const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: bench\r\n\r\n", protocol::kProbePath);
        client.nextRequest = now + _every;
        client.answer.clear();
        if (SSL_write(client.tls, request.data(), static_cast<int>(request.size())) <= 0) return Drop(client);
        client.isAsking = true;
    }

    void Go(TlsClient& client) {
        // The first flight goes once the connection is made.
        client.isConnected = true;
        if (!client.isShaken) {
            const int result = SSL_do_handshake(client.tls);
            if (result == 1) {
                client.isShaken = true;
            } else {
                const int error = SSL_get_error(client.tls, result);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) Drop(client);
                return;
            }
        }
        // What the server sends: tickets, an answer, or its end.
        std::array<char, 16384> buffer{};
        for (;;) {
            const int count = SSL_read(client.tls, buffer.data(), buffer.size());
            if (count > 0) {
                client.answer.append(buffer.data(), static_cast<std::size_t>(count));
                if (client.isAsking && client.answer.ends_with(protocol::kProbeReply)) {
                    client.isAsking = false;
                    ++_answered;
                }
                continue;
            }
            const int error = SSL_get_error(client.tls, count);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) Drop(client);
            return;
        }
    }

    void Drop(TlsClient& client) {
        if (client.tls) SSL_free(client.tls);
        if (client.socket >= 0) close(client.socket);
        client.tls = nullptr;
        client.socket = -1;
        client.isShaken = false;
        client.isAsking = false;
    }

    static constexpr int kMostShaking = 600;

    const int _port;
    const Clock::duration _every;
    SSL_CTX* _context = nullptr;
    std::vector<TlsClient> _clients;
    std::vector<pollfd> _polled;
    long _opened = 0;
    long _answered = 0;
};

void Finished(const std::string& folder, const std::string& flood, int count, Clock::duration every, int idleSeconds,
              std::chrono::seconds flooding) {
    Watched watched(folder, flood, idleSeconds);
    long opened = 0;
    long answered = 0;
    {
        TlsClients clients(watched.Port(), count, every);
        HonestClients honest(watched.Port());
        const Clock::time_point begun = Clock::now();
        while (Clock::now() - begun < flooding) {
            clients.Step();
            watched.Look();
        }
        honest.StopAndTell(flood);
        opened = clients.Opened();
        answered = clients.Answered();
    }
    if (every != Clock::duration::zero()) Report(flood + "_requests_answered", static_cast<double>(answered));
    watched.After(opened);
}

void Run() {
    // A server that closes while a client writes.
    std::signal(SIGPIPE, SIG_IGN);
    rlimit descriptors{};
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0) {
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }
    const TemporaryFolder folder;
    const char* chosen = std::getenv("VANTORRA_BENCH_FLOODS");
    const std::string floods = chosen != nullptr ? chosen : "half,silent,kept";
    const auto seconds = [](int fallback) { return std::chrono::seconds(Setting("VANTORRA_BENCH_SECONDS", fallback)); };
    for (std::size_t at = 0; at < floods.size();) {
        const std::size_t end = std::min(floods.find(',', at), floods.size());
        const std::string flood = floods.substr(at, end - at);
        at = end + 1;
        if (flood == "half") {
            HalfDone(folder.Path());
        } else if (flood == "silent") {
            Finished(folder.Path(), flood, Setting("VANTORRA_BENCH_SILENT", 4400), Clock::duration::zero(),
                     WebLimits{}.idleSeconds, seconds(15));
        } else if (flood == "kept") {
            Finished(folder.Path(), flood, Setting("VANTORRA_BENCH_KEPT", 4800), 13s, 15, seconds(30));
        } else {
            throw std::runtime_error("no such flood: " + flood);
        }
    }
}

const bool kAdded = AddBenchmark("handshakes", Run);

}  // namespace
}  // namespace vantorra::bench
