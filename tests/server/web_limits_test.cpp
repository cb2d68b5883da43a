// The web back end's limits, set small, against clients that keep to them or pass them.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <thread>

#include "platform/base/temporary_folder.h"
#include "protocol/web.h"
#include "server/server.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;

class WebLimits : public testing::Test {
protected:
    void Start(const server::WebLimits& limits) {
        server.emplace(server::ServerOptions{
            .dataFolder = folder.Path(), .webLimits = limits, .log = [this](std::string_view line) {
                const std::lock_guard lock(logMutex);
                log.emplace_back(line);
            }});
        port = server->GetAddress().port;
    }

    std::vector<std::string> Log() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
    TemporaryFolder folder;
    std::mutex logMutex;
    std::vector<std::string> log;
    std::optional<server::Server> server;
    int port = 0;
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
