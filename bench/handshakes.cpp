// What half-done TLS handshakes cost the server's memory: many addresses each keep two connections that send a
// ClientHello, or half of one, and then nothing, each opened again as soon as the server closes it. The server runs in
// a process of its own, whose resident memory is read before, at its most during the flood, and a while after every
// connection has closed. Meanwhile honest TLS clients, each from an address of its own, shake hands and ask for the
// probe one after another, one sending each request in one write, the other in two pieces 0.3 s apart; each counts
// the requests that were not answered 200 with the probe's reply.
//
// VANTORRA_BENCH_ADDRESSES (2000), VANTORRA_BENCH_SECONDS (15), VANTORRA_BENCH_AFTER_SECONDS (30),
// VANTORRA_BENCH_WEB_CONNECTIONS (0: the server's default) and VANTORRA_BENCH_WEB_HELD_MB (0: the server's default)
// change the trial.
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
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

    // As `honest_NAME_requests`, `_failed`, `_failed_percent` and `_refused_503`.
    void Tell(std::string_view name) const {
        Report(fmt::format("honest_{}_requests", name), _tries);
        Report(fmt::format("honest_{}_failed", name), _failed);
        Report(fmt::format("honest_{}_failed_percent", name), _tries > 0 ? 100.0 * _failed / _tries : 0);
        Report(fmt::format("honest_{}_refused_503", name), _refused);
        Report(fmt::format("honest_{}_handshake_failed", name), _unshaken);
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

// From 127.15.0.1 and 127.15.0.2, away from the flood's addresses.
struct HonestClients {
    explicit HonestClients(int port)
        : isIgnoringPipe(signal(SIGPIPE, SIG_IGN) != SIG_ERR),
          whole(port, htonl((127U << 24) | (15U << 16) | 1U), 1),
          pieces(port, htonl((127U << 24) | (15U << 16) | 2U), 2) {}

    void StopAndTell() {
        whole.Stop();
        pieces.Stop();
        whole.Tell("whole");
        pieces.Tell("pieces");
    }

    // A write to a connection that the server has closed fails, rather than ending the trial.
    bool isIgnoringPipe;
    HonestClient whole;
    HonestClient pieces;
};

void Run() {
    const int addresses = Setting("VANTORRA_BENCH_ADDRESSES", 2000);
    const auto flooding = std::chrono::seconds(Setting("VANTORRA_BENCH_SECONDS", 15));
    const auto after = std::chrono::seconds(Setting("VANTORRA_BENCH_AFTER_SECONDS", 30));
    const TemporaryFolder folder;
    const std::string certificate = folder.Path() + "/cert.pem";
    const std::string key = folder.Path() + "/key.pem";
    WriteCertificate(certificate, key);
    server::ServerOptions options{.dataFolder = folder.Path() + "/data", .tls = {certificate, key}};
    options.webLimits.connections = Setting("VANTORRA_BENCH_WEB_CONNECTIONS", 0);
    if (const int held = Setting("VANTORRA_BENCH_WEB_HELD_MB", 0); held > 0) options.webLimits.heldBytes = held << 20;
    const auto [process, port] = StartServerProcess(std::move(options));
    std::this_thread::sleep_for(1s);
    const double start = ResidentMegabytes(process);
    Report("server_resident_start_mb", start);

    const std::string hello = ClientHello();
    std::vector<Flooder> flooders;
    for (int address = 0; address < addresses; ++address) {
        // 127.16.0.1 onwards, each address its own.
        const in_addr_t from = htonl((127U << 24) | (16U << 16) | static_cast<std::uint32_t>(address + 1));
        for (int i = 0; i < kPerAddress; ++i) {
            flooders.push_back({.from = from, .isHalf = i % 2 == 1});
        }
    }
    std::vector<pollfd> polled(flooders.size());
    double most = start;
    long opened = 0;
    HonestClients honest(port);
    const Clock::time_point begun = Clock::now();
    Clock::time_point looked = begun;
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
        if (Clock::now() - looked >= 100ms) {
            most = std::max(most, ResidentMegabytes(process));
            looked = Clock::now();
        }
    }
    honest.StopAndTell();
    int open = 0;
    for (Flooder& flooder : flooders) {
        if (flooder.socket >= 0) {
            ++open;
            close(flooder.socket);
        }
    }
    most = std::max(most, ResidentMegabytes(process));
    Report("connections_opened", static_cast<double>(opened));
    Report("connections_open_at_the_end", open);
    Report("server_resident_most_mb", most);
    Report("server_resident_most_above_start_mb", most - start);
    std::this_thread::sleep_for(after);
    const double left = ResidentMegabytes(process);
    Report("server_resident_after_mb", left);
    Report("server_resident_after_above_start_mb", left - start);
    Report("server_resident_peak_mb", PeakMegabytes(process));
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

const bool kAdded = AddBenchmark("handshakes", Run);

}  // namespace
}  // namespace vantorra::bench
