// What one stranger can do to the web back end, tried on loopback with raw sockets. Clients take addresses of their own
// in 127.0.0.0/8, as strangers on the internet would come from addresses of their own.
#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "protocol/encoding.h"
#include "protocol/web.h"
#include "server/server.h"
#include "support/certificate.h"
#include "support/logged_server.h"
#include "support/patience.h"
#include "support/raw_http.h"
#include "support/resident_memory.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;

std::int64_t BytesBelow(const std::string& folder) {
    std::int64_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
    }
    return bytes;
}

std::int64_t TrialMegabytes(std::int64_t fallback) {
    const char* text = std::getenv("TRIAL_MEGABYTES");
    return text != nullptr ? std::stoll(text) : fallback;
}

class HostileWeb : public LoggedServerTest {
protected:
    void SetUp() override { StartServer({}); }

    const std::string honestProbe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
};

TEST_F(HostileWeb, ABodyIsRefusedAsSoonAsItPassesTheLimitWithTheMemoryFlat) {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory aside for a while, and shadows what is used.
    constexpr std::int64_t kMostGrowth = 48 << 20;
#elif defined(__SANITIZE_THREAD__)
    // ThreadSanitizer shadows each word in use with four.
    constexpr std::int64_t kMostGrowth = 64 << 20;
#else
    constexpr std::int64_t kMostGrowth = 16 << 20;
#endif
    const std::int64_t megabytes = TrialMegabytes(64);
    const std::string chunk = fmt::format("10000\r\n{}\r\n", std::string(65536, 'a'));
    for (const bool isChunked : {true, false}) {
        const std::int64_t before = ResidentBytes();
        std::atomic<std::int64_t> most = before;
        std::atomic<bool> isSending = true;
        std::thread watch([&] {
            while (isSending) {
                most = std::max(most.load(), ResidentBytes());
                std::this_thread::sleep_for(2ms);
            }
        });
        const int socket = Connect(port, "127.0.0.2");
        SendAll(socket, fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\n{}\r\n",
                                    isChunked ? "Transfer-Encoding: chunked\r\n"
                                              : fmt::format("Content-Length: {}\r\n", megabytes << 20)));
        pollfd answered{.fd = socket, .events = POLLIN};
        std::int64_t sent = 0;
        for (; sent < megabytes * 16 && poll(&answered, 1, 0) == 0 && SendAll(socket, chunk); ++sent) {
        }
        if (isChunked) SendAll(socket, "0\r\n\r\n");
        const Answer answer = ReadAnswer(socket);
        isSending = false;
        watch.join();
        fmt::print("{}: {} of {} MB sent, resident {} MB more at most\n", isChunked ? "chunked" : "with a length",
                   sent / 16, megabytes, (most - before) >> 20);
        EXPECT_EQ(answer.status, 413) << isChunked;
        EXPECT_LT(most - before, kMostGrowth) << isChunked;
    }
}

// A client that goes on sending after its refusal, without reading, is cut off once it has its answer and more than
// what was on its way has come, and finds the answer still there: the rest of its body is not read.
TEST_F(HostileWeb, AClientThatGoesOnSendingAfterItsRefusalIsCutOffAndStillHasItsAnswer) {
    constexpr std::int64_t kMegabytes = 64;
    const int socket = Connect(port, "127.0.0.2");
    SendAll(socket, fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\n\r\n", 300 << 20));
    const std::string chunk(64 << 10, 'a');
    std::int64_t sent = 0;
    while (sent < kMegabytes * 16 && SendAll(socket, chunk)) {
        ++sent;
    }
    fmt::print("{} of {} MB sent before the server closed\n", sent / 16, kMegabytes);
    EXPECT_LT(sent, kMegabytes * 16 / 4);
    EXPECT_EQ(ReadAnswer(socket).status, 413);
}

TEST_F(HostileWeb, SlowSendersHoldNoWorker) {
    constexpr int kSlowSenders = 64;
    constexpr int kHonestRequests = 11;
    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
    // The milliseconds of the answered requests, in order.
    const auto askHonestly = [&] {
        std::vector<double> milliseconds;
        for (int i = 0; i < kHonestRequests; ++i) {
            const double start = protocol::SteadySeconds();
            if (Exchange(port, probe).status == 200) milliseconds.push_back((protocol::SteadySeconds() - start) * 1000);
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        return milliseconds;
    };
    const auto describe = [](const std::vector<double>& milliseconds) {
        if (milliseconds.empty()) return std::string("none answered");
        return fmt::format("{} answered, median {:.2f} ms, slowest {:.2f} ms", milliseconds.size(),
                           milliseconds[milliseconds.size() / 2], milliseconds.back());
    };
    fmt::print("alone: {}\n", describe(askHonestly()));

    std::vector<int> slow;
    for (int i = 0; i < kSlowSenders; ++i) {
        slow.push_back(Connect(port, fmt::format("127.0.0.{}", 10 + i)));
        SendAll(slow.back(), "POST /analytics HTTP/1.1\r\nX-Slow: ");
    }
    std::atomic<bool> isSending = true;
    std::thread trickle([&] {
        while (isSending) {
            for (const int socket : slow) {
                send(socket, "a", 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(1s);
        }
    });
    std::this_thread::sleep_for(500ms);
    const std::vector<double> milliseconds = askHonestly();
    isSending = false;
    trickle.join();
    for (const int socket : slow) {
        close(socket);
    }
    fmt::print("beside {} slow senders: {}\n", kSlowSenders, describe(milliseconds));
    EXPECT_EQ(milliseconds.size(), kHonestRequests);
}

// A server over TLS with a certificate of its own, and a client's context.
class HostileTls : public testing::Test {
protected:
    ~HostileTls() override { SSL_CTX_free(context); }

    const TemporaryFolder folder;
    // Before the server, which reads them.
    const bool isWritten = (WriteCertificate(folder.Path() + "/certificate.pem", folder.Path() + "/key.pem"), true);
    const server::Server server{{.dataFolder = folder.Path() + "/data",
                                 .tls = {folder.Path() + "/certificate.pem", folder.Path() + "/key.pem"}}};
    const int port = server.GetAddress().port;
    SSL_CTX* const context = SSL_CTX_new(TLS_client_method());
    // Its answer is read until the server closes.
    const std::string probe =
        fmt::format("GET {} HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n", protocol::kProbePath);

    // One honest request over a new connection from FROM: how long it took to be answered whole, if it was.
    std::optional<double> ProbeMilliseconds(const char* from) const {
        const double start = protocol::SteadySeconds();
        const int socket = Connect(port, from);
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, socket);
        std::string answer;
        if (SSL_connect(tls) == 1 && SSL_write(tls, probe.data(), static_cast<int>(probe.size())) > 0) {
            std::array<char, 4096> buffer{};
            for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
                answer.append(buffer.data(), static_cast<std::size_t>(count));
            }
        }
        SSL_free(tls);
        close(socket);
        if (!answer.ends_with(protocol::kProbeReply)) return std::nullopt;
        return (protocol::SteadySeconds() - start) * 1000;
    }
};

// Connections share the threads that read them; what goes wrong on one must not be taken for a failure of another.
TEST_F(HostileTls, ABadClientDropsNoOtherClientsRequest) {
    const std::vector<std::string> strangers{probe, std::string("\x16\x03\x01\x00\x08garbage!", 13),
                                             std::string(64, '\x17')};
    for (const std::string& stranger : strangers) {
        const int socket = Connect(port, "127.0.0.30");
        const timeval patience{.tv_sec = 3, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, socket);
        ASSERT_EQ(SSL_connect(tls), 1);
        // The request comes in three pieces, and between them the stranger fails the handshake.
        for (std::size_t start = 0; start < probe.size(); start += 15) {
            const std::string piece = probe.substr(start, 15);
            ASSERT_EQ(SSL_write(tls, piece.data(), static_cast<int>(piece.size())), static_cast<int>(piece.size()));
            if (start + 15 < probe.size()) {
                EXPECT_EQ(Exchange(port, stranger, "127.0.0.31").status, 0);
            }
        }
        std::string answer;
        std::array<char, 4096> buffer{};
        for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
            answer.append(buffer.data(), static_cast<std::size_t>(count));
        }
        SSL_free(tls);
        close(socket);
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200")) << testing::PrintToString(stranger);
        EXPECT_THAT(answer, testing::EndsWith(std::string(protocol::kProbeReply))) << testing::PrintToString(stranger);
    }
}

// Honest requests over TLS beside clients from addresses of their own that do nothing but shake hands.
TEST_F(HostileTls, AFloodOfHandshakesSlowsHonestRequestsLittle) {
    constexpr int kFlooders = 8;
    const auto ask = [&] {
        std::vector<double> milliseconds;
        for (int i = 0; i < 21; ++i) {
            if (const std::optional<double> taken = ProbeMilliseconds("127.0.0.50")) milliseconds.push_back(*taken);
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        return milliseconds;
    };
    const std::vector<double> alone = ask();
    std::atomic<bool> isFlooding = true;
    std::atomic<int> handshakes = 0;
    std::vector<std::thread> flood;
    for (int i = 0; i < kFlooders; ++i) {
        flood.emplace_back([&, from = fmt::format("127.0.0.{}", 60 + i)] {
            while (isFlooding) {
                const int socket = Connect(port, from);
                SSL* tls = SSL_new(context);
                SSL_set_fd(tls, socket);
                handshakes += SSL_connect(tls) == 1;
                SSL_free(tls);
                close(socket);
            }
        });
    }
    std::this_thread::sleep_for(300ms);
    const std::vector<double> flooded = ask();
    isFlooding = false;
    for (std::thread& thread : flood)
        thread.join();
    ASSERT_EQ(alone.size(), 21U);
    ASSERT_EQ(flooded.size(), 21U);
    fmt::print("median {:.2f} ms alone, {:.2f} ms beside {} handshakes from {} clients\n", alone[10], flooded[10],
               handshakes.load(), kFlooders);
    // One thread that shook every hand and read every request made them 27 times slower.
    EXPECT_LT(flooded[10], std::max(8 * alone[10], 60.0));
}

// Sends a ClientHello from `from`, reads the first bytes of the answer and closes; returns how many came.
std::size_t LeaveAHandshakeUnfinished(SSL_CTX* context, int port, const std::string& from) {
    const int socket = Connect(port, from);
    SendAll(socket, ClientHello(context));
    std::array<char, 64> answer{};
    pollfd readable{.fd = socket, .events = POLLIN, .revents = 0};
    ssize_t count = 0;
    if (poll(&readable, 1, 2000) == 1) count = recv(socket, answer.data(), answer.size(), 0);
    close(socket);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// Many addresses leave handshakes unfinished, each within its quota, beside an honest client that finishes its own:
// each address's handshakes take their turn among those of the others by what it has left unfinished, and an address
// that leaves them unfinished shakes hands on a share of the threads alone. `TRIAL_HANDSHAKE_ADDRESSES=1000` at full
// size.
TEST_F(HostileTls, HalfDoneHandshakesFromManyAddressesHoldUpAnHonestOneLittle) {
    const char* trial = std::getenv("TRIAL_HANDSHAKE_ADDRESSES");
    const int addresses = trial != nullptr ? std::stoi(trial) : 300;
    constexpr int kEach = 10;
    const auto ask = [&](const std::function<bool()>& isDone) {
        std::vector<double> milliseconds;
        while (!isDone()) {
            if (const std::optional<double> taken = ProbeMilliseconds("127.0.0.52")) milliseconds.push_back(*taken);
            std::this_thread::sleep_for(20ms);
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        return milliseconds;
    };
    int asked = 0;
    const std::vector<double> alone = ask([&] { return asked++ == 21; });
    std::atomic<int> next = 0;
    std::vector<std::thread> flood;
    for (int i = 0; i < 64; ++i) {
        flood.emplace_back([&] {
            // As clients on other machines would take none of the server's threads.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
            for (int handshake = 0; (handshake = next++) < addresses * kEach;) {
                const int from = handshake % addresses;
                LeaveAHandshakeUnfinished(context, port, fmt::format("127.3.{}.{}", from / 250, 1 + from % 250));
            }
        });
    }
    const std::vector<double> flooded = ask([&] { return next >= addresses * kEach; });
    for (std::thread& thread : flood)
        thread.join();
    ASSERT_EQ(alone.size(), 21U);
    ASSERT_GE(flooded.size(), 5U);
    const auto at = [](const std::vector<double>& sorted, double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    fmt::print(
        "alone median {:.1f} ms, p90 {:.1f}; beside {} half-done handshakes from {} addresses ({} requests) "
        "median {:.1f} ms, p90 {:.1f}\n",
        at(alone, 0.5), at(alone, 0.9), addresses * kEach, addresses, flooded.size(), at(flooded, 0.5),
        at(flooded, 0.9));
#ifndef __SANITIZE_THREAD__
    // Before, 7 to 20 times as long at the tenth slowest, 0.8 to 1.2 s; a floor keeps a busy machine's own pauses out.
    EXPECT_LT(at(flooded, 0.9), std::max(4 * at(alone, 0.9), 100.0));
#endif
}

// An address that leaves its handshakes unfinished has its newcomers closed unread once it has left its quota, while
// another that finishes its handshakes goes on as before.
TEST_F(HostileTls, HandshakesLeftUnfinishedAreLimitedByAddress) {
    const server::web::WebLimits limits;
    for (int i = 0; i < limits.unfinishedHandshakesPerMinute; ++i) {
        EXPECT_GT(LeaveAHandshakeUnfinished(context, port, "127.0.0.70"), 0U) << i;
    }
    EXPECT_EQ(LeaveAHandshakeUnfinished(context, port, "127.0.0.70"), 0U);
    for (int i = 0; i < limits.unfinishedHandshakesPerMinute + 10; ++i) {
        const int socket = Connect(port, "127.0.0.71");
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, socket);
        EXPECT_EQ(SSL_connect(tls), 1) << i;
        SSL_free(tls);
        close(socket);
    }
    EXPECT_GT(LeaveAHandshakeUnfinished(context, port, "127.0.0.71"), 0U);
}

// Connections that send nothing hold every turn of their address to shake hands; the next waits for one of them to go.
TEST_F(HostileTls, AnAddressHasSoManyHandshakesUnderWayAndTheNextWaitsItsTurn) {
    std::vector<int> silent;
    for (int i = 0; i < server::web::WebLimits{}.handshakesPerAddress; ++i) {
        silent.push_back(Connect(port, "127.0.0.80"));
    }
    std::this_thread::sleep_for(100ms);
    const double start = protocol::SteadySeconds();
    std::thread closing([&] {
        std::this_thread::sleep_for(500ms);
        close(silent.back());
    });
    const int socket = Connect(port, "127.0.0.80");
    SSL* tls = SSL_new(context);
    SSL_set_fd(tls, socket);
    EXPECT_EQ(SSL_connect(tls), 1);
    const double seconds = protocol::SteadySeconds() - start;
    SSL_free(tls);
    close(socket);
    closing.join();
    EXPECT_GT(seconds, 0.45);
    EXPECT_LT(seconds, 2.0);
    for (std::size_t i = 0; i + 1 < silent.size(); ++i)
        close(silent[i]);
}

// A server over TLS whose connections may hold 8 MB in all, 7 MB of it for TLS handshakes.
class HeldTls : public LoggedServerTest {
protected:
    void SetUp() override {
        WriteCertificate(folder.Path() + "/certificate.pem", folder.Path() + "/key.pem");
        server::ServerOptions options;
        options.tls = {folder.Path() + "/certificate.pem", folder.Path() + "/key.pem"};
        options.webLimits.heldBytes = 8 << 20;
        StartServer(std::move(options));
    }
    ~HeldTls() override { SSL_CTX_free(context); }

    // Whether the server still has the connection open, what it sent read and thrown away.
    static bool IsOpen(int socket) {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t count = recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (count <= 0) return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    SSL_CTX* const context = SSL_CTX_new(TLS_client_method());
};

// Many addresses send a ClientHello, or half of one, and then nothing. Each handshake's memory is counted in what the
// connections hold: beyond it the newcomer's takes the place of the one that has waited longest, and an honest
// client still has its answer. Before, every one of them was kept until its deadline, counted by no limit.
TEST_F(HeldTls, HalfDoneHandshakesHoldNoMoreThanTheConnectionsMay) {
    constexpr int kAddresses = 100;
    // 7 MB at about 190 kB each, and the honest one's.
    constexpr int kMostOpen = 40;
    SSL* tls = SSL_new(context);
    BIO* out = BIO_new(BIO_s_mem());
    SSL_set_bio(tls, BIO_new(BIO_s_mem()), out);
    SSL_set_connect_state(tls);
    SSL_do_handshake(tls);
    std::array<char, 4096> buffer{};
    const int helloBytes = BIO_read(out, buffer.data(), buffer.size());
    SSL_free(tls);
    ASSERT_GT(helloBytes, 0);
    const std::string hello(buffer.data(), static_cast<std::size_t>(helloBytes));
    std::vector<int> sockets;
    for (int i = 0; i < kAddresses; ++i) {
        for (const std::size_t bytes : {hello.size(), hello.size() / 2}) {
            sockets.push_back(Connect(port, fmt::format("127.4.{}.{}", i / 250, 1 + i % 250)));
            SendAll(sockets.back(), std::string_view(hello).substr(0, bytes));
        }
    }
    // Those that the server has not closed, what it sent of its handshake read and thrown away.
    const auto open = [&] {
        return std::ranges::count_if(sockets, [&](int socket) {
            for (;;) {
                const ssize_t count = recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (count <= 0) return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        });
    };
    // Well before the deadline of the handshakes, which would close them anyway.
    const double start = protocol::SteadySeconds();
    while (open() > kMostOpen && protocol::SteadySeconds() - start < 3) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LE(open(), kMostOpen);

    const int socket = Connect(port, "127.4.9.1");
    tls = SSL_new(context);
    SSL_set_fd(tls, socket);
    std::string answer;
    const std::string probe =
        fmt::format("GET {} HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n", protocol::kProbePath);
    if (SSL_connect(tls) == 1 && SSL_write(tls, probe.data(), static_cast<int>(probe.size())) > 0) {
        for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
            answer.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    SSL_free(tls);
    close(socket);
    EXPECT_THAT(answer, testing::EndsWith(std::string(protocol::kProbeReply)));
    for (const int each : sockets)
        close(each);
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr("holds the most bytes it may, 8 MB")));
}

// An honest client's request comes in two pieces 0.3 s apart after its handshake, while the half-done handshakes of
// newcomers fill the total again and again. A request on its way has a least time before it may go, and the
// handshakes that wait on their own clients go first. Before, the request had waited longest, and was told 503.
TEST_F(HeldTls, AnHonestRequestInTwoPiecesIsServedThroughAFloodOfHalfDoneHandshakes) {
    const std::string hello = ClientHello(context);
    std::vector<int> sockets;
    const auto flood = [&](int round) {
        for (int i = 0; i < 100; ++i) {
            for (const std::size_t bytes : {hello.size(), hello.size() / 2}) {
                sockets.push_back(Connect(port, fmt::format("127.5.{}.{}", round, 1 + i)));
                SendAll(sockets.back(), std::string_view(hello).substr(0, bytes));
            }
        }
    };
    flood(0);
    std::this_thread::sleep_for(200ms);
    const int socket = Connect(port, "127.5.9.1");
    SSL* tls = SSL_new(context);
    SSL_set_fd(tls, socket);
    ASSERT_EQ(SSL_connect(tls), 1);
    const std::string request =
        fmt::format("GET {} HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n", protocol::kProbePath);
    const int half = static_cast<int>(request.size() / 2);
    ASSERT_EQ(SSL_write(tls, request.data(), half), half);
    flood(1);
    std::this_thread::sleep_for(300ms);
    const int rest = static_cast<int>(request.size()) - half;
    std::string answer;
    if (SSL_write(tls, request.data() + half, rest) == rest) {
        std::array<char, 4096> buffer{};
        for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
            answer.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    SSL_free(tls);
    close(socket);
    for (const int each : sockets)
        close(each);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(answer, testing::EndsWith(std::string(protocol::kProbeReply)));
}

// Finished TLS connections hold what their TLS holds for as long as they are open, kept between requests or silent
// since their handshake: at the total a newcomer's handshake takes the room of the kept ones first, then of the silent
// ones that have waited longest, once their requests have had their least time, each closed at once. Before, a
// finished connection held nothing counted, and none was closed for a newcomer.
TEST_F(HeldTls, FinishedConnectionsHoldWhatTheirTlsHoldsAndGoAtOnceAtTheTotal) {
    // 7 MB less a handshake's 192 kB, at 72 kB each.
    constexpr int kMostOpen = 100;
    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
    struct Client {
        int socket;
        SSL* tls;
    };
    const auto shake = [&](const std::string& from) {
        const Client client{Connect(port, from), SSL_new(context)};
        SSL_set_fd(client.tls, client.socket);
        EXPECT_EQ(SSL_connect(client.tls), 1) << from;
        return client;
    };
    std::vector<Client> kept;
    for (int i = 0; i < 100; ++i) {
        kept.push_back(shake(fmt::format("127.5.0.{}", 1 + i / 4)));
        ASSERT_EQ(SSL_write(kept.back().tls, probe.data(), static_cast<int>(probe.size())),
                  static_cast<int>(probe.size()));
        std::string answer;
        std::array<char, 4096> buffer{};
        for (int count = 0; !answer.ends_with(protocol::kProbeReply) &&
                            (count = SSL_read(kept.back().tls, buffer.data(), buffer.size())) > 0;) {
            answer.append(buffer.data(), static_cast<std::size_t>(count));
        }
        ASSERT_THAT(answer, testing::EndsWith(std::string(protocol::kProbeReply))) << i;
    }
    // A silent one's handshake has ended on the server too once its tickets come: until then it waits on its client,
    // and goes before those that wait for their requests.
    const auto shakeWholly = [&](const std::string& from) {
        const Client client = shake(from);
        pollfd tickets{.fd = client.socket, .events = POLLIN, .revents = 0};
        poll(&tickets, 1, static_cast<int>(Patience(2.0) * 1000));
        return client;
    };
    // Two waves of silent ones, the first past its requests' least time of 1 s when the second comes.
    std::vector<Client> first;
    std::vector<Client> second;
    for (int i = 0; i < 60; ++i) {
        first.push_back(shakeWholly(fmt::format("127.5.1.{}", 1 + i / 4)));
    }
    std::this_thread::sleep_for(1200ms);
    for (int i = 0; i < 60; ++i) {
        second.push_back(shakeWholly(fmt::format("127.5.2.{}", 1 + i / 4)));
    }
    // Closed at once, without waiting for the deadline of their requests or for the end of their idling.
    std::this_thread::sleep_for(std::chrono::duration<double>(Patience(0.2)));
    const auto open = [](const std::vector<Client>& clients) {
        return std::ranges::count_if(clients, [](const Client& client) { return IsOpen(client.socket); });
    };
    EXPECT_EQ(open(kept), 0);
    EXPECT_LE(open(kept) + open(first) + open(second), kMostOpen);
    EXPECT_LT(open(first), std::ssize(first));
    EXPECT_EQ(open(second), std::ssize(second));
    EXPECT_GE(open(first) + open(second), kMostOpen / 2);
    for (const std::vector<Client>* clients : {&kept, &first, &second}) {
        for (const Client& client : *clients) {
            SSL_free(client.tls);
            close(client.socket);
        }
    }
    EXPECT_THAT(Log(), testing::Contains(testing::AllOf(testing::HasSubstr("holds the most bytes it may, 8 MB"),
                                                        testing::HasSubstr("kept open between requests"))));
}

TEST_F(HostileWeb, OneAddressCannotFillTheDisk) {
    constexpr auto kTrial = 6s;
    const std::string from = "127.0.0.3";
    const std::string data(500'000, 'x');
    const std::int64_t before = BytesBelow(folder.Path() + "/data");
    const auto end = std::chrono::steady_clock::now() + kTrial;

    std::vector<std::string> tokens;
    std::map<int, int> statuses;
    for (int i = 0; i < 40; ++i) {
        const Answer answer = Exchange(port, Post("/account/create", ""), from);
        ++statuses[answer.status];
        if (answer.status == 200) tokens.push_back(answer.body.substr(10, 64));
    }
    ASSERT_FALSE(tokens.empty());
    for (int write = 0; std::chrono::steady_clock::now() < end; ++write) {
        const std::string title = std::to_string(write / static_cast<int>(tokens.size()));
        const std::string body = fmt::format(R"({{"title": "t{}", "description": "", "playedTime": 1, "revision": 0,
            "cover": "", "data": "{}"}})",
                                             title, data);
        ++statuses[Exchange(port, Post("/saves/write", body, tokens[write % tokens.size()]), from).status];
    }
    const std::int64_t written = BytesBelow(folder.Path() + "/data") - before;
    fmt::print("{} accounts made, {} MB written in {} s; statuses:", tokens.size(), written >> 20, kTrial.count());
    for (const auto& [status, count] : statuses) {
        fmt::print(" {}×{}", count, status);
    }
    fmt::print("; {} lines in the log\n", Log().size());
    EXPECT_LE(tokens.size(), 20U);
    EXPECT_GT(statuses[429], 0);
    EXPECT_LT(written, 24 << 20);
    // One line for each kind of refusal, and not one for each request.
    EXPECT_THAT(Log(), testing::SizeIs(testing::Le(3)));
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr(from)));
    // Another address is let in meanwhile.
    EXPECT_EQ(Exchange(port, Post("/account/create", ""), "127.0.0.4").status, 200);
}

TEST_F(HostileWeb, TheDatabaseAndItsFolderAreForTheirOwnerAlone) {
    Exchange(port, Post("/analytics", R"({"event": "written"})"));
    for (const char* name : {"", "/server.sqlite", "/server.sqlite-wal", "/server.sqlite-shm"}) {
        struct stat status {};
        ASSERT_EQ(stat((folder.Path() + "/data" + name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, *name ? 0600U : 0700U) << name;
    }
}

class HostileReading : public LoggedServerTest {
protected:
    void SetUp() override { StartServer({}); }

    int Probe(const std::string& from = "127.0.21.200") {
        return Exchange(port, fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath), from).status;
    }
};

// The library reads the trailers from all it is given, and a field that it cannot keep used to end the process.
TEST_F(HostileWeb, ATrailerOfOneLargeFieldEndsOnlyItsConnection) {
    const int socket = Connect(port, "127.0.21.1");
    const std::string data(70'000, 'd');
    const std::string field = "X-Trailer: " + std::string(65'600, 't');
    SendAll(socket,
            fmt::format("POST {} HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n",
                        protocol::kProbePath, data.size(), data));
    SendAll(socket, field.substr(0, 9000));
    std::this_thread::sleep_for(50ms);
    SendAll(socket, field.substr(9000) + "\r\n\r\n");
    EXPECT_EQ(ReadAnswer(socket).status, 431);
    EXPECT_EQ(Exchange(port, honestProbe, "127.0.21.200").status, 200);
}

// A part's headers of 4 MB of bare line ends, which were split into lines before any route saw the form.
TEST_F(HostileWeb, APartWhoseHeadersPassTheLimitIsRefused) {
    const std::string form = "--b\r\nContent-Disposition: form-data; name=\"file1\"" + std::string(4'000'000, '\n') +
                             "\r\n\r\nx\r\n--b--\r\n";
    const int socket = Connect(port, "127.0.21.2");
    SendAll(socket, fmt::format("POST /social/upload?form=x HTTP/1.1\r\nHost: test\r\nContent-Type: "
                                "multipart/form-data; boundary=b\r\nContent-Length: {}\r\n\r\n{}",
                                form.size(), form));
    EXPECT_EQ(ReadAnswer(socket).status, 431);
    EXPECT_EQ(Exchange(port, honestProbe, "127.0.21.200").status, 200);
}

// Bodies of many keys, or nested deep, to a route that reads a few flat arguments.
TEST_F(HostileWeb, JsonBeyondWhatTheRouteReadsIsRefused) {
    const Answer created = Exchange(port, Post("/account/create", ""));
    ASSERT_EQ(created.status, 200);
    const std::string token = created.body.substr(10, 64);
    std::string keys = "{";
    for (int i = 0; i < 350'000; ++i) {
        keys += fmt::format("\"{}\":1,", i);
    }
    keys.back() = '}';
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const struct {
        std::string body;
        int status;
    } cases[]{
        {keys, 413}, {R"({"a": )" + deep + "}", 413},           {deep, 413}, {R"({"a": {"b": 1}})", 413},
        {"[]", 400}, {R"({"title": "none", "extra": 1})", 200},
    };
    for (const auto& [body, status] : cases) {
        const double start = protocol::SteadySeconds();
        EXPECT_EQ(Exchange(port, Post("/saves/list", body, token)).status, status) << body.substr(0, 40);
        // At once, for this build on this machine as it is now.
        EXPECT_LT(protocol::SteadySeconds() - start, Patience(1.0)) << body.substr(0, 40);
    }
    EXPECT_EQ(Exchange(port, honestProbe, "127.0.21.200").status, 200);
}

}  // namespace
}  // namespace vantorra
