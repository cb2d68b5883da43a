// The web back end's limits, set small, against clients that keep to them or pass them.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "protocol/web.h"
#include "server/server.h"
#include "support/logged_server.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;

class WebLimits : public LoggedServerTest {
protected:
    void Start(const server::WebLimits& limits, std::vector<std::string> documentFolders = {}) {
        StartServer({.documentFolders = std::move(documentFolders), .webLimits = limits});
    }

    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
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

}  // namespace
}  // namespace vantorra
