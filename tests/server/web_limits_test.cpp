// The web back end's limits, set small, against clients that keep to them or pass them.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "protocol/web.h"
#include "server/server.h"
#include "server/web/web_server.h"
#include "support/logged_server.h"
#include "support/patience.h"
#include "support/raw_http.h"
#include "support/resident_memory.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;

class WebLimits : public LoggedServerTest {
protected:
    void Start(const server::web::WebLimits& limits, std::vector<std::string> documentFolders = {}) {
        StartServer({.documentFolders = std::move(documentFolders), .webLimits = limits});
    }

    // A document of that many bytes, served as /NAME.
    std::string Document(const std::string& name, std::size_t bytes) {
        const std::string documents = folder.Path() + "/documents";
        std::filesystem::create_directories(documents);
        std::ofstream(documents + "/" + name, std::ios::binary) << std::string(bytes, 'x');
        return documents;
    }

    // The statuses of probes from `count` addresses of their own, one after the other.
    std::map<int, int> Probe(int count, const std::string& network = "127.0.9.") {
        std::map<int, int> statuses;
        for (int i = 0; i < count; ++i) {
            ++statuses[Exchange(port, probe, network + std::to_string(10 + i)).status];
        }
        return statuses;
    }

    // A connection from `from` whose request declares a body that makes it hold `bytes` in all, and then waits.
    int Hold(const std::string& from, std::size_t bytes) {
        const int socket = Connect(port, from);
        const std::string head = "POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: 00000\r\n\r\n";
        SendAll(socket, head.substr(0, head.size() - 9) + fmt::format("{:05}\r\n\r\n", bytes - head.size()));
        return socket;
    }

    // A probe from `from` gets in by taking the place of the first of `waiting`, the one that has waited longest, which
    // is told the total that it met, while the next waits on. Closes those after it.
    void ExpectTheLongestWaitingGoesForAProbe(const std::vector<int>& waiting, const std::string& from,
                                              const std::string& total) {
        EXPECT_EQ(Exchange(port, probe, from).status, 200);
        const Answer evicted = ReadAnswer(waiting[0], 500ms);
        EXPECT_EQ(evicted.status, 503);
        EXPECT_THAT(evicted.body, testing::HasSubstr(total));
        EXPECT_EQ(ReadAnswer(waiting[1], 300ms).status, 0);
        for (std::size_t i = 2; i < waiting.size(); ++i)
            close(waiting[i]);
    }

    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
};

// A client that reads nothing until the end.
class Unread {
public:
    Unread(int port, const std::string& from, const std::string& request) : _socket(Connect(port, from, 4096)) {
        SendAll(_socket, request);
    }
    ~Unread() {
        if (_socket >= 0) close(_socket);
    }
    Answer Read() { return ReadAnswer(std::exchange(_socket, -1)); }

private:
    int _socket;
};

TEST_F(WebLimits, AnAddressHasItsConnectionsAndEachRequestItsDeadline) {
    Start({.requestSeconds = 1, .connectionsPerAddress = 2});
    const int idle = Connect(port, "127.0.0.5");
    const int trickling = Connect(port, "127.0.0.5");
    EXPECT_EQ(Exchange(port, probe, "127.0.0.5").status, 429);
    EXPECT_EQ(Exchange(port, probe, "127.0.0.6").status, 200);

    // Every byte comes in time for a read timeout, but the request is not whole by its deadline.
    const double start = protocol::SteadySeconds();
    for (const char byte : probe.substr(0, 10)) {
        send(trickling, &byte, 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(150ms);
    }
    EXPECT_EQ(ReadAnswer(idle).status, 408);
    EXPECT_EQ(ReadAnswer(trickling).status, 408);
    EXPECT_LT(protocol::SteadySeconds() - start, 2.5);
    // Their places are free again once the server has seen them go.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Exchange(port, probe, "127.0.0.5").status, 200);
}

// More slow readers than there are workers, each taking 1 kB of a large answer every tenth of a second.
TEST_F(WebLimits, ASlowReaderHoldsNoWorkerAndIsCutOffAtTheDeadline) {
    constexpr int kSlowReaders = 24;
    constexpr std::size_t kDocumentBytes = 3 << 20;
    const std::string documents = folder.Path() + "/documents";
    std::filesystem::create_directories(documents);
    std::ofstream(documents + "/large.bin", std::ios::binary) << std::string(kDocumentBytes, 'x');
    Start({.answerSeconds = 2}, {documents});

    std::vector<int> slow;
    for (int i = 0; i < kSlowReaders; ++i) {
        slow.push_back(Connect(port, fmt::format("127.0.1.{}", 10 + i), 4096));
        SendAll(slow.back(), "GET /large.bin HTTP/1.1\r\nHost: test\r\n\r\n");
    }
    // For each, the bytes it took and the seconds after which the server closed or reset the connection.
    std::vector<std::size_t> taken(kSlowReaders, 0);
    std::vector<double> ended(kSlowReaders, 0);
    const double start = protocol::SteadySeconds();
    std::thread read([&] {
        std::array<char, 1024> buffer{};
        while (std::count(ended.begin(), ended.end(), 0.0) > 0 && protocol::SteadySeconds() - start < 10) {
            for (int i = 0; i < kSlowReaders; ++i) {
                if (ended[i] != 0) continue;
                const ssize_t count = recv(slow[i], buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (count > 0) taken[i] += static_cast<std::size_t>(count);
                if (count == 0 || (count < 0 && errno != EAGAIN)) ended[i] = protocol::SteadySeconds() - start;
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(300ms);
    std::vector<double> milliseconds;
    for (int i = 0; i < 11; ++i) {
        const double asked = protocol::SteadySeconds();
        if (Exchange(port, probe).status == 200) milliseconds.push_back((protocol::SteadySeconds() - asked) * 1000);
    }
    read.join();
    for (const int socket : slow) {
        close(socket);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::sort(ended.begin(), ended.end());
    fmt::print(
        "{} of 11 honest requests answered, slowest {:.2f} ms; the slow readers took {} to {} kB, cut off after "
        "{:.1f} to {:.1f} s\n",
        milliseconds.size(), milliseconds.empty() ? 0.0 : milliseconds.back(),
        *std::min_element(taken.begin(), taken.end()) >> 10, *std::max_element(taken.begin(), taken.end()) >> 10,
        ended.front(), ended.back());
    EXPECT_EQ(milliseconds.size(), 11U);
    EXPECT_GT(ended.front(), 0) << "a slow reader was never cut off";
    EXPECT_LT(*std::max_element(taken.begin(), taken.end()), kDocumentBytes);
}

TEST_F(WebLimits, ABodyIsReadInEitherEncodingUpToTheLimit) {
    Start({.maxBodyBytes = 4096});
    const std::string event = R"({"event": "chunks"})";
    const auto post = [&](const std::string& headers, const std::string& body) {
        return Exchange(port, fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\n{}\r\n{}", headers, body)).status;
    };
    const std::string chunked = fmt::format("5\r\n{}\r\n{:x};name=value\r\n{}\r\n0\r\n\r\n", event.substr(0, 5),
                                            event.size() - 5, event.substr(5));
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", chunked), 200);
    EXPECT_EQ(post("Transfer-Encoding: Chunked\r\nExpect: 100-continue\r\n", chunked), 200);
    EXPECT_EQ(post(fmt::format("Content-Length: {}\r\n", event.size()), event), 200);
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", fmt::format("1001\r\n{}\r\n0\r\n\r\n", std::string(4097, ' '))),
              413);
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", "zz\r\n"), 400);
    EXPECT_EQ(post("Transfer-Encoding: gzip\r\n", ""), 501);
    EXPECT_EQ(post("Content-Length: 4097\r\n", ""), 413);
    EXPECT_EQ(post("Content-Length: -1\r\n", ""), 400);
    // Two lengths, even the same twice, or a length beside the chunks, might be read another way by whoever else reads
    // the request on its way; so might headers after the chunks, which the server does not take.
    const std::string length = fmt::format("Content-Length: {}\r\n", event.size());
    EXPECT_EQ(post(length + length, event), 400);
    EXPECT_EQ(post(length + fmt::format("Content-Length: {}\r\n", event.size() + 4), event + "...."), 400);
    EXPECT_EQ(post(length + "Transfer-Encoding: chunked\r\n", chunked), 400);
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", chunked.substr(0, chunked.size() - 2) + "X-After: 1\r\n\r\n"),
              400);
    EXPECT_EQ(post(fmt::format("X-Long: {}\r\n", std::string(20'000, 'a')), ""), 431);
}

// What one connection holds is counted whole: its headers, its chunk lines and their extensions, and its body.
TEST_F(WebLimits, ChunkLinesCountAgainstTheRequestAndOthersAreServedMeanwhile) {
    Start({.maxBodyBytes = 64 << 10, .heldBytes = 1 << 20});
    const int socket = Connect(port, "127.0.0.2");
    SendAll(socket, "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string line = fmt::format("1;x={}\r\na\r\n", std::string(1000, 'e'));
    pollfd answered{.fd = socket, .events = POLLIN};
    std::size_t sent = 0;
    for (; sent < (16 << 20) && poll(&answered, 1, 0) == 0 && SendAll(socket, line); sent += line.size()) {
    }
    const std::map<int, int> probes = Probe(10);
    EXPECT_EQ(ReadAnswer(socket).status, 413);
    fmt::print("413 after {} kB of chunk lines; probes: {} of 10 answered\n", sent >> 10,
               probes.count(200) ? probes.at(200) : 0);
    // The request's share is the body's limit with an eighth more and its headers, 88 kB; the rest was on its way.
    // Counting only the chunks' data, as before, let 64 MB of lines in.
    EXPECT_LT(sent, 8U << 20);
    EXPECT_THAT(probes, testing::ElementsAre(testing::Pair(200, 10)));
}

// Eight addresses with eight connections each declare bodies at the limit and send most of them, then wait.
TEST_F(WebLimits, NoAddressTakesTheTotalAndASmallRequestFindsRoom) {
    Start({.maxBodyBytes = 64 << 10, .heldBytes = 1 << 20});
    std::vector<int> holders;
    std::map<int, int> refused;
    const std::string body((60 << 10), 'x');
    for (int address = 0; address < 8; ++address) {
        for (int i = 0; i < 8; ++i) {
            holders.push_back(Connect(port, fmt::format("127.0.3.{}", 10 + address)));
            SendAll(
                holders.back(),
                fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\n\r\n{}", 64 << 10, body));
        }
    }
    std::this_thread::sleep_for(300ms);
    const std::map<int, int> probes = Probe(20);
    const Answer posted = Exchange(port, Post("/analytics", R"({"event": "small"})"), "127.0.4.1");
    for (const int socket : holders) {
        ++refused[ReadAnswer(socket, 100ms).status];
    }
    fmt::print("holders:");
    for (const auto& [status, count] : refused)
        fmt::print(" {}×{}", count, status);
    fmt::print("\n");
    EXPECT_THAT(probes, testing::ElementsAre(testing::Pair(200, 20)));
    EXPECT_EQ(posted.status, 200);
    // Each address held what its share let in, and was told when it asked for more.
    EXPECT_GT(refused[429], 0);
}

TEST_F(WebLimits, NoAnswerIsLargerThanTheDocument) {
    Start({}, {Document("picture.png", 10'000)});
    std::string overlapping = "0-9999";
    for (int i = 1; i < 1000; ++i) {
        overlapping += fmt::format(",{}-9999", i);
    }
    const struct {
        std::string range;
        int status;
        std::size_t bytes;
    } cases[]{
        {"", 200, 10'000},
        {"bytes=" + overlapping, 200, 10'000},
        {"bytes=0-0,5-5", 200, 10'000},
        {"bytes=2-4", 206, 3},
        {"bytes=9990-", 206, 10},
        {"bytes=-3", 206, 3},
        {"bytes=0-99999", 206, 10'000},
        {"bytes=10000-", 416, 0},
        {"lines=1-2", 200, 10'000},
    };
    for (const auto& [range, status, bytes] : cases) {
        const Answer answer = Exchange(port, fmt::format("GET /picture.png HTTP/1.1\r\nHost: test\r\n{}\r\n",
                                                         range.empty() ? "" : "Range: " + range + "\r\n"));
        EXPECT_EQ(answer.status, status) << range.substr(0, 40);
        if (status != 416) {
            EXPECT_EQ(answer.body.size(), bytes) << range.substr(0, 40);
        }
    }
}

// A document names its version, and a range of another version, or of one named by no tag of ours, gets the whole.
TEST_F(WebLimits, ARangeOfAnotherVersionGetsTheWholeDocument) {
    const std::string documents = Document("picture.png", 10'000);
    Start({}, {documents});
    // The whole answer, its headers with it.
    const auto fetch = [&](const std::string& headers) {
        const int socket = Connect(port, "127.0.0.1");
        SendAll(socket, "GET /picture.png HTTP/1.1\r\nHost: test\r\nConnection: close\r\n" + headers + "\r\n");
        std::string bytes;
        std::array<char, 4096> buffer{};
        for (ssize_t count = 0; (count = recv(socket, buffer.data(), buffer.size(), 0)) > 0;) {
            bytes.append(buffer.data(), static_cast<std::size_t>(count));
        }
        close(socket);
        return bytes;
    };
    const auto field = [](const std::string& answer, const std::string& name) {
        const std::size_t start = answer.find("\r\n" + name + ": ");
        if (start == std::string::npos) return std::string();
        const std::size_t value = start + name.size() + 4;
        return answer.substr(value, answer.find("\r\n", value) - value);
    };
    const auto status = [&](const std::string& condition) {
        const std::string answer = fetch("Range: bytes=0-9\r\nIf-Range: " + condition + "\r\n");
        return answer.substr(9, 3);
    };
    EXPECT_EQ(status("\"no-such-tag\""), "200");
    const std::string whole = fetch("");
    const std::string tag = field(whole, "ETag");
    const std::string modified = field(whole, "Last-Modified");
    ASSERT_THAT(tag, testing::MatchesRegex("\"[0-9a-f-]+\""));
    ASSERT_THAT(modified, testing::MatchesRegex("[A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] 20[0-9][0-9] "
                                                "[0-9][0-9]:[0-9][0-9]:[0-9][0-9] GMT"));
    EXPECT_EQ(status(tag), "206");
    EXPECT_EQ(status(modified), "206");
    // A new version: the old tag no longer names it.
    std::ofstream(documents + "/picture.png", std::ios::binary) << std::string(10'001, 'y');
    EXPECT_EQ(status(tag), "200");
}

// The connections beyond the total are refused: the one that has waited longest for a whole request goes for a
// newcomer, and when every one is being answered, the newcomer is told so.
// Then those that take their answers, until the oldest of them is far behind: a tenth of the answer's deadline.
TEST_F(WebLimits, AtTheTotalTheLongestWaitingGoesOrTheNewcomerIsTold) {
    Start({.answerSeconds = 10, .connections = 6}, {Document("large.bin", 4 << 20)});
    std::vector<int> waiting;
    for (int i = 0; i < 6; ++i) {
        waiting.push_back(Connect(port, fmt::format("127.0.5.{}", 10 + i / 2)));
        SendAll(waiting.back(), "GET /probe HTTP/1.1\r\nX-Slow: ");
        std::this_thread::sleep_for(20ms);
    }
    ExpectTheLongestWaitingGoesForAProbe(waiting, "127.0.5.100", "too many connections");
    std::this_thread::sleep_for(std::chrono::duration<double>(Patience(0.2)));

    std::vector<std::unique_ptr<Unread>> answered;
    for (int i = 0; i < 6; ++i) {
        answered.push_back(std::make_unique<Unread>(port, fmt::format("127.0.6.{}", 10 + i),
                                                    "GET /large.bin HTTP/1.1\r\nHost: test\r\n\r\n"));
    }
    // Until every one of them is being answered, and well before any is far behind.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(Patience(0.3), 0.6)));
    const Answer told = Exchange(port, probe, "127.0.7.1");
    EXPECT_EQ(told.status, 503);
    EXPECT_THAT(told.body, testing::EndsWith("try again in a while."));
    EXPECT_THAT(Log(), testing::ElementsAre(testing::HasSubstr("most connections, 6")));

    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Exchange(port, probe, "127.0.7.2").status, 200);
    // A newcomer whose request is on its way takes the place given back, and the next newcomer takes that of an answer
    // far behind: the code before closed the first for it, as the one that had waited longest for a whole request.
    const int coming = Connect(port, "127.0.7.3");
    SendAll(coming, "GET /probe HTTP/1.1\r\n");
    std::this_thread::sleep_for(std::chrono::duration<double>(Patience(0.05)));
    EXPECT_EQ(Exchange(port, probe, "127.0.7.4").status, 200);
    SendAll(coming, "Host: test\r\n\r\n");
    EXPECT_EQ(ReadAnswer(coming).status, 200);
    // Those were cut off, the others read their answers whole.
    int cutOff = 0;
    for (const std::unique_ptr<Unread>& unread : answered) {
        cutOff += unread->Read().body.size() < std::size_t{4} << 20;
    }
    EXPECT_EQ(cutOff, 2);
}

// Sixteen requests from eight addresses, each within its share, declare bodies that fill the total to the byte, then
// wait. Until they have waited a second, their bodies may be on their way: the small request is told that the memory
// is taken, and then takes the room of the one that has waited longest. Before, that one went at once, and was told
// that the server had too many connections.
TEST_F(WebLimits, AtTheByteTotalASmallRequestTakesTheRoomOfTheLongestWaiting) {
    Start({.maxBodyBytes = 64 << 10, .heldBytes = 1 << 20});
    const double start = protocol::SteadySeconds();
    std::vector<int> holders;
    for (int i = 0; i < 16; ++i) {
        holders.push_back(Hold(fmt::format("127.0.8.{}", 10 + i / 2), 65536));
        std::this_thread::sleep_for(20ms);
    }
    const Answer early = Exchange(port, probe, "127.0.8.99");
    if (protocol::SteadySeconds() - start < 0.8) {
        EXPECT_EQ(early.status, 503);
        EXPECT_THAT(early.body, testing::HasSubstr("memory"));
    }
    std::this_thread::sleep_for(1s);
    ExpectTheLongestWaitingGoesForAProbe(holders, "127.0.8.100", "memory");
}

// The body that comes with the headers is counted once: holders leave room for a request of 40 kB, and 50 bytes more.
TEST_F(WebLimits, ABodySentWithItsHeadersIsCountedOnce) {
    Start({.maxBodyBytes = 64 << 10, .heldBytes = 1 << 20});
    const std::string body(40'000, 'x');
    const std::string request = Post("/nowhere", body);
    std::vector<int> holders;
    for (int i = 0; i < 15; ++i) {
        holders.push_back(Hold(fmt::format("127.0.8.{}", 10 + i / 2), 65536));
    }
    holders.push_back(Hold("127.0.8.30", 65536 - request.size() - 50));
    std::this_thread::sleep_for(100ms);
    // Read whole, and answered that there is no such route.
    EXPECT_EQ(Exchange(port, request, "127.0.8.100").status, 404);
    // Nobody had to make room for it.
    EXPECT_EQ(ReadAnswer(holders[0], 300ms).status, 0);
    for (std::size_t i = 1; i < holders.size(); ++i)
        close(holders[i]);
}

// Workers that are all busy hold a request no longer than its deadline.
TEST(WebWorkers, ARequestWaitingForAWorkerKeepsItsDeadline) {
    server::web::Routes routes;
    routes.get["/slow"] = [](const server::web::WebRequest&) {
        std::this_thread::sleep_for(1500ms);
        return server::web::WebReply{"slow"};
    };
    routes.get["/fast"] = [](const server::web::WebRequest&) { return server::web::WebReply{"fast"}; };
    const server::web::WebServer web("127.0.0.1", 0, {}, {.requestSeconds = 1, .connectionsPerAddress = 0}, routes,
                                     [](std::string_view) {});
    const int port = web.Port();
    std::vector<std::thread> slow;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 16; ++i) {
        slow.emplace_back([&, from = fmt::format("127.0.2.{}", 10 + i)] {
            answered += Exchange(port, "GET /slow HTTP/1.1\r\nHost: test\r\n\r\n", from).status == 200;
        });
    }
    std::this_thread::sleep_for(200ms);
    const double start = protocol::SteadySeconds();
    const Answer waited = Exchange(port, "GET /fast HTTP/1.1\r\nHost: test\r\n\r\n");
    const double seconds = protocol::SteadySeconds() - start;
    for (std::thread& thread : slow)
        thread.join();
    EXPECT_EQ(waited.status, 503);
    EXPECT_LT(seconds, 1.3);
    EXPECT_EQ(answered, 16);
}

// With every worker stalled, as by a database that hangs, requests that wait for one and pass their deadline give
// their bodies back at once: what the server holds stays within its held bytes however many come and go.
TEST(WebWorkers, ARequestThatGivesUpWaitingForAWorkerGivesItsBodyBack) {
    constexpr std::size_t kBody = 2 << 20;
    constexpr std::size_t kHeld = 32 << 20;
    // Bodies then come from the system and go back to it when freed, so that resident memory shows what is held.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    std::atomic<bool> isStalled = true;
    server::web::Routes routes;
    routes.get["/stalled"] = [&](const server::web::WebRequest&) {
        while (isStalled)
            std::this_thread::sleep_for(10ms);
        return server::web::WebReply{"late"};
    };
    const server::web::WebServer web(
        "127.0.0.1", 0, {},
        {.maxBodyBytes = kBody, .requestSeconds = 1, .connectionsPerAddress = 0, .heldBytes = kHeld}, routes,
        [](std::string_view) {});
    std::vector<int> stalled;
    for (int i = 0; i < 16; ++i) {
        stalled.push_back(Connect(web.Port(), fmt::format("127.0.9.{}", 10 + i / 4)));
        SendAll(stalled.back(), "GET /stalled HTTP/1.1\r\nHost: test\r\n\r\n");
    }
    std::this_thread::sleep_for(200ms);
    const std::int64_t before = ResidentBytes();
    const std::string request = Post("/nowhere", std::string(kBody - 100, 'x'));
    std::atomic<int> gaveUp = 0;
    std::vector<std::thread> senders;
    const double end = protocol::SteadySeconds() + 5;
    for (int i = 0; i < 16; ++i) {
        senders.emplace_back([&, from = fmt::format("127.0.9.{}", 50 + i)] {
            while (protocol::SteadySeconds() < end) {
                const Answer answer = Exchange(web.Port(), request, from);
                gaveUp += answer.status == 503;
                if (answer.status != 503) std::this_thread::sleep_for(50ms);
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    const std::int64_t grown = ResidentBytes() - before;
    isStalled = false;
    for (const int socket : stalled)
        close(socket);
    fmt::print("{} requests were answered 503; resident memory grew by {} MB\n", gaveUp.load(), grown >> 20);
    // Many more bodies than the held bytes take have come and gone.
    EXPECT_GT(static_cast<std::size_t>(gaveUp) * kBody, 2 * kHeld);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators keep freed memory aside, where resident memory cannot tell it from held.
    EXPECT_LT(grown, static_cast<std::int64_t>(2 * kHeld));
#endif
}

// Three addresses ask for more slow answers at once than there are workers; none takes more than a quarter of them, so
// a fourth address is answered at once, and the others' requests wait their turn and are all answered.
TEST(WebWorkers, NoAddressTakesMoreThanItsShareOfTheWorkers) {
    server::web::Routes routes;
    std::atomic<int> working = 0;
    std::atomic<int> mostWorking = 0;
    routes.get["/slow"] = [&](const server::web::WebRequest&) {
        const int now = ++working;
        for (int most = mostWorking; now > most && !mostWorking.compare_exchange_weak(most, now);) {
        }
        std::this_thread::sleep_for(300ms);
        --working;
        return server::web::WebReply{"slow"};
    };
    routes.get["/fast"] = [](const server::web::WebRequest&) { return server::web::WebReply{"fast"}; };
    const server::web::WebServer web("127.0.0.1", 0, {}, {}, routes, [](std::string_view) {});
    std::vector<std::thread> slow;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 24; ++i) {
        slow.emplace_back([&, from = fmt::format("127.0.3.{}", 10 + i % 3)] {
            answered += Exchange(web.Port(), "GET /slow HTTP/1.1\r\nHost: test\r\n\r\n", from).status == 200;
        });
    }
    // Until the workers that the three may take are all at work.
    for (const double until = protocol::SteadySeconds() + Patience(5);
         working < 12 && protocol::SteadySeconds() < until;) {
        std::this_thread::sleep_for(1ms);
    }
    const double start = protocol::SteadySeconds();
    EXPECT_EQ(Exchange(web.Port(), "GET /fast HTTP/1.1\r\nHost: test\r\n\r\n", "127.0.3.50").status, 200);
    EXPECT_LT(protocol::SteadySeconds() - start, 0.15);
    for (std::thread& thread : slow)
        thread.join();
    EXPECT_EQ(answered, 24);
    EXPECT_EQ(mostWorking, 12);
}

// A write is done once its route has run, and its answer says so even where the answer finds no room; a read may be
// refused and asked again.
TEST(WebWorkers, AnAnswerToAWriteIsSentWhateverTheServerHolds) {
    std::atomic<int> written = 0;
    server::web::Routes routes;
    const std::string large(2 << 20, 'x');
    routes.post["/write"] = [&](const server::web::WebRequest&) {
        ++written;
        return server::web::WebReply{large};
    };
    routes.get["/read"] = [&](const server::web::WebRequest&) { return server::web::WebReply{large}; };
    const server::web::WebServer web("127.0.0.1", 0, {}, {.heldBytes = 1 << 20}, routes, [](std::string_view) {});
    const Answer answer = Exchange(web.Port(), "POST /write HTTP/1.1\r\nHost: test\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), large.size());
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Exchange(web.Port(), "GET /read HTTP/1.1\r\nHost: test\r\n\r\n").status, 503);
}

// Each is answered at once, and read one way only.
TEST_F(WebLimits, FramingIsReadOneWayAndWhatIsRefusedIsRefusedAtOnce) {
    Start({.requestSeconds = 5});
    const std::string event = R"({"event": "framing"})";
    const struct {
        std::string request;
        int status;
    } cases[]{
        {"GET /probe HTTP/1.1\nHost: test\n\n", 400},
        {"GET /probe HTTP/1.1\r\nHost: test\n\r\n", 400},
        {"GET /probe HTTP/1.1\r\nHost : test\r\n\r\n", 400},
        {"GET /probe a b\r\nHost: test\r\n\r\n", 400},
        // A few empty lines before the request line are passed over.
        {"\r\n\nGET /probe HTTP/1.1\r\nHost: test\r\n\r\n", 200},
        {"\r\n\r\n\r\n\r\n\r\nGET /probe HTTP/1.1\r\nHost: test\r\n\r\n", 400},
        {"\rGET /probe HTTP/1.1\r\nHost: test\r\n\r\n", 400},
        {"GET /probe HTTP/1.1\r\nHost:\ttest\r\nX-Folded: a\r\n  b\r\n\r\n", 200},
        {fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length : {}\r\n\r\n{}", event.size(), event),
         400},
        {fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: {}\r\nContent-Length: {}\r\n\r\n{}",
                     event.size(), event.size(), event),
         400},
        {fmt::format(
             "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}XX0\r\n\r\n",
             event.size(), event),
         400},
        {fmt::format(
             "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n",
             event.size(), event),
         200},
        // One host, well named, and none needed before 1.1; chunks and a 100 Continue only from 1.1 on.
        {"GET /probe HTTP/1.1\r\n\r\n", 400},
        {"GET /probe HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"GET /probe HTTP/1.1\r\nHost: a b/c\r\n\r\n", 400},
        {"GET /probe HTTP/1.1\r\nHost: [::1]:8080\r\n\r\n", 200},
        {"GET /probe HTTP/1.0\r\n\r\n", 200},
        {fmt::format("POST /analytics HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n",
                     event.size(), event),
         400},
        {fmt::format("POST /analytics HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: {}\r\n\r\n{}", event.size(),
                     event),
         200},
        {fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: {0}, {0}\r\n\r\n{1}", event.size(),
                     event),
         400},
        // Chunk lines and trailers end in CR LF too; a chunk's data may hold a bare LF.
        {fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\n{}\n0\n\n",
                     event.size(), event),
         400},
        {fmt::format("POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: "
                     "chunked\r\n\r\n{:x}\r\n{}\r\n0\r\nX: y\n\r\n",
                     event.size(), event),
         400},
        {fmt::format(
             "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\n\r\n0\r\n\r\n",
             event.size() + 1, event),
         200},
        // The last chunk's line, first and alone, then a bare LF.
        {"POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\n", 400},
    };
    for (const auto& [request, status] : cases) {
        const double start = protocol::SteadySeconds();
        const int socket = Connect(port, "127.0.0.8");
        SendAll(socket, request);
        const Answer answer = ReadAnswer(socket, 2s);
        EXPECT_EQ(answer.status, status) << testing::PrintToString(request);
        EXPECT_FALSE(answer.isContinued) << testing::PrintToString(request);
        EXPECT_LT(protocol::SteadySeconds() - start, 1.0) << testing::PrintToString(request);
    }
}

// The client sends another request, unasked, while a large answer is on its way, and takes the answer slowly at first.
TEST_F(WebLimits, AnAnswerArrivesWholeWhateverTheClientSendsMeanwhile) {
    constexpr std::size_t kBytes = 16 << 20;
    Start({}, {Document("large.bin", kBytes)});
    const int socket = Connect(port, "127.0.0.9");
    SendAll(socket, "GET /large.bin HTTP/1.1\r\nHost: test\r\n\r\n");
    std::this_thread::sleep_for(50ms);
    SendAll(socket, "GET /probe HTTP/1.1\r\nHost: test\r\n\r\n");
    std::this_thread::sleep_for(500ms);
    // Reading the document takes a while under the sanitizers.
    const Answer answer = ReadAnswer(socket, 10s);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), kBytes);
}

TEST_F(WebLimits, AnAccountKeepsNoMoreThanItsShare) {
    Start({.writesPerMinute = 0, .writtenBytesPerHour = 0, .accountBytes = 1 << 20});
    const Answer created = Exchange(port, Post("/account/create", ""));
    ASSERT_EQ(created.status, 200);
    const std::string token = created.body.substr(10, 64);
    const std::string large(300'000, 'x');
    const auto save = [&](const std::string& title) {
        return Exchange(port, Post("/saves/write",
                                   fmt::format(R"({{"title": "{}", "description": "", "playedTime": 1,
            "revision": 0, "cover": "", "data": "{}"}})",
                                               title, large),
                                   token));
    };
    EXPECT_EQ(save("a").status, 200);
    EXPECT_EQ(save("b").status, 200);
    EXPECT_EQ(save("c").status, 200);
    const Answer full = save("d");
    EXPECT_EQ(full.status, 413);
    EXPECT_THAT(full.body, testing::HasSubstr("full"));
    EXPECT_EQ(Exchange(port, Post("/values/set", fmt::format(R"({{"key": "k", "value": "{}"}})", large), token)).status,
              413);
    // A save takes the place of its older revision.
    EXPECT_EQ(Exchange(port, Post("/saves/write",
                                  fmt::format(R"({{"title": "a", "description": "", "playedTime": 2,
            "revision": 1, "cover": "", "data": "{}"}})",
                                              large),
                                  token))
                  .status,
              200);
    EXPECT_THAT(Log(), testing::ElementsAre(testing::HasSubstr("full account")));
}

// Writes refused as invalid, too large, unauthorised, stale or beyond the account's room, each of more than half the
// address's bytes an hour, and then as many honest writes as the address may make in a minute; on SQLite and on
// PostgreSQL, which count what an account keeps.
class RefusedWrites : public WebLimits, public testing::WithParamInterface<bool> {};

TEST_P(RefusedWrites, CostNothing) {
    std::optional<ThrowAwayPostgres> postgres;
    if (GetParam()) {
        if (ThrowAwayPostgres::FindPrograms().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
        postgres.emplace();
    }
    StartServer({.database = postgres ? postgres->Connection() : "",
                 .webLimits = {.writesPerMinute = 4, .writtenBytesPerHour = 1 << 20, .accountBytes = 400 << 10}});
    const Answer created = Exchange(port, Post("/account/create", ""));
    ASSERT_EQ(created.status, 200);
    const std::string token = created.body.substr(10, 64);
    const auto save = [&](const std::string& data, const std::string& key, const std::string& field = "cover") {
        return Post("/saves/write",
                    fmt::format(R"({{"title": "t", "description": "", "playedTime": 1, "revision": 0, "{}": "",
                    "data": "{}"}})",
                                field, data),
                    key);
    };
    const std::string tooLarge(600'000, 'x');
    const std::string beyondTheAccount(420'000, 'x');
    // Its revision is 1 from now on, and a save of revision 0 is stale.
    ASSERT_EQ(Exchange(port, save("first", token)).status, 200);
    const struct {
        std::string request;
        int status;
    } refused[]{
        {save(tooLarge, token), 413},
        {save(beyondTheAccount, token), 413},
        {save(tooLarge, std::string(64, '0')), 401},
        {save(tooLarge, token, "picture"), 400},
        {save("stale", token), 409},
        {Post("/values/set", fmt::format(R"({{"key": "k", "value": "{}"}})", tooLarge), token), 413},
        {Post("/analytics", R"({"event": 1})" + std::string(600'000, ' ')), 413},
        {fmt::format("GET {}?_table=players&_request=set&_arguments=x HTTP/1.1\r\nHost: test\r\n\r\n",
                     protocol::kTableServicePath),
         400},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [request, status] : refused) {
            EXPECT_EQ(Exchange(port, request).status, status) << request.substr(0, 60);
        }
    }
    // The account's creation and its first save were two writes of the four.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Exchange(port, Post("/values/set", R"({"key": "k", "value": "v"})", token)).status, 200) << i;
    }
    EXPECT_EQ(Exchange(port, Post("/values/set", R"({"key": "k", "value": "v"})", token)).status, 429);
}

INSTANTIATE_TEST_SUITE_P(Databases, RefusedWrites, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "PostgreSQL" : "SQLite"; });

// Addresses of their own, each well within its allowance, together pass what the server takes in an hour; reads go on.
TEST_F(WebLimits, AllClientsTogetherWriteNoMoreThanTheirHour) {
    Start({.allWrittenBytesPerHour = 1 << 20});
    const std::string data(300'000, 'x');
    std::map<int, int> statuses;
    for (int i = 0; i < 6; ++i) {
        const std::string from = fmt::format("127.0.31.{}", 10 + i);
        const Answer created = Exchange(port, Post("/account/create", ""), from);
        ASSERT_EQ(created.status, 200);
        const std::string token = created.body.substr(10, 64);
        const Answer saved =
            Exchange(port,
                     Post("/saves/write",
                          fmt::format(R"({{"title": "t", "description": "", "playedTime": 1, "revision": 0, "cover": "",
                 "data": "{}"}})",
                                      data),
                          token),
                     from);
        ++statuses[saved.status];
        if (saved.status == 503) {
            EXPECT_THAT(saved.body, testing::HasSubstr("this hour"));
        }
        EXPECT_EQ(Exchange(port, Post("/saves/list", "{}", token), from).status, 200);
    }
    EXPECT_THAT(statuses, testing::ElementsAre(testing::Pair(200, 3), testing::Pair(503, 3)));
    EXPECT_THAT(Log(), testing::ElementsAre(testing::HasSubstr("All clients together have written 1 MB")));
}

TEST_F(WebLimits, BelowTheFloorOfFreeDiskWritesAreRefusedAndReadsGoOn) {
    Start({.freeDiskBytes = std::int64_t{1} << 60}, {Document("page.html", 100)});
    EXPECT_EQ(Exchange(port, Post("/account/create", "")).status, 507);
    EXPECT_EQ(Exchange(port, Post("/analytics", R"({"event": "e"})")).status, 507);
    EXPECT_EQ(Exchange(port, probe).status, 200);
    EXPECT_EQ(Exchange(port, "GET /page.html HTTP/1.1\r\nHost: test\r\n\r\n").status, 200);
    EXPECT_THAT(Log(), testing::ElementsAre(testing::HasSubstr("writes are refused, reads go on")));
}

// The floor and the total of all clients are each logged once when reached and once when left, however many writes
// they refuse meanwhile; what they refuse takes nothing from the address.
TEST(WriteQuotas, TheDiskAsAWholeIsLoggedWhenReachedAndWhenLeft) {
    std::vector<std::string> log;
    std::uintmax_t free = 2ULL << 30;
    constexpr int kHour = 36 << 20;  // 10 kB a second
    server::web::WriteQuotas quotas(
        {.writesPerMinute = 3, .writtenBytesPerHour = 20 << 20, .allWrittenBytesPerHour = kHour},
        [&](std::string_view line) { log.emplace_back(line); }, [&] { return std::optional<std::uintmax_t>(free); });
    auto now = std::chrono::steady_clock::now();
    const auto status = [&](const std::string& address, std::size_t bytes) {
        try {
            quotas.TakeWrite({.body = std::string(bytes, 'x'), .address = address}, now);
            return 200;
        } catch (const server::web::BadRequest& refusal) {
            return refusal.Status();
        }
    };
    free = 512ULL << 20;
    EXPECT_EQ(status("a", 10), 507);
    free = (1ULL << 30) + 1;
    EXPECT_EQ(status("a", 10), 507);
    free = 1100ULL << 20;
    EXPECT_EQ(status("a", 10), 200);
    EXPECT_EQ(status("b", kHour - 10), 200);
    EXPECT_EQ(status("c", 5000), 503);
    EXPECT_EQ(status("c", 5000), 503);
    now += std::chrono::seconds(1);
    // Taken, but the total is left only once half of it is free again.
    EXPECT_EQ(status("c", 5000), 200);
    // The two refusals took none of the three writes of "c".
    EXPECT_EQ(status("c", 0), 200);
    EXPECT_EQ(status("c", 0), 200);
    EXPECT_EQ(status("c", 0), 429);
    now += std::chrono::minutes(31);
    EXPECT_EQ(status("d", 0), 200);
    EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("less than 1024 MB free"),
                                          testing::HasSubstr("1024 MB free or more again"),
                                          testing::HasSubstr("have written 36 MB"),
                                          testing::HasSubstr("Refused writes beyond the limit to c"),
                                          testing::HasSubstr("back under half of their 36 MB an hour")));
}

}  // namespace
}  // namespace vantorra
