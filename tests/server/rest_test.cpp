// A server with no client sleeps: its threads wake only now and then.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "server/server.h"
#include "server/web/web_server.h"
#include "support/patience.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;

// Each thread of this process by its id, with the times that it has slept and woken (its voluntary switches).
std::map<std::string, long> Wakes() {
    std::map<std::string, long> wakes;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(thread.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) {
                wakes[thread.path().filename()] = std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return wakes;
}

TEST(AtRest, TheWebBackEndLooksAtItsTotalsAFewTimesAMinute) {
    const server::web::WebServer web("127.0.0.1", 0, {}, {}, {}, [](std::string_view) {});
    const std::uint64_t before = server::web::WebServer::LooksAtTotals();
    std::this_thread::sleep_for(500ms);
    EXPECT_LE(server::web::WebServer::LooksAtTotals() - before, 1U);
}

// A client that takes its answer slowly is looked at ever less often, from half a millisecond up to half a second.
TEST(AtRest, AClosingConnectionLooksAtItsClientEverLessOften) {
    constexpr std::size_t kBody = 16 << 10;
    server::web::Routes routes;
    routes.get["/large"] = [](const server::web::WebRequest&) {
        return server::web::WebReply{std::string(kBody, 'x')};
    };
    const server::web::WebServer web("127.0.0.1", 0, {}, {}, routes, [](std::string_view) {});
    const int socket = raw_http::Connect(web.Port(), "127.0.0.1", 4096);
    const std::uint64_t before = server::web::WebServer::LooksAtClosing();
    raw_http::SendAll(socket, "GET /large HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n");
    std::this_thread::sleep_for(500ms);
    const std::uint64_t looks = server::web::WebServer::LooksAtClosing() - before;
    EXPECT_GE(looks, 1U) << "the answer was not on its way";
    EXPECT_LE(looks, 20U);
    EXPECT_EQ(raw_http::ReadAnswer(socket).body.size(), kBody);
}

// Its room workers, web loops, workers, time service and log writer, counted apart from the threads that were there.
TEST(AtRest, AServerWithNoClientWakesSeldom) {
    const std::map<std::string, long> others = Wakes();
    const TemporaryFolder folder;
    const server::Server running({.dataFolder = folder.Path(), .workers = 4});
    // What it does as it starts lasts longer on a loaded machine or under a sanitizer, so it is watched two seconds at
    // a time until it has settled: a server that never rests has no quiet two seconds.
    // Four workers that rest a second at a time and a few timers wake some ten times in 2 s, and more where a loaded
    // machine makes their locks meet; four workers that looked every 20 ms would wake 400 times.
    constexpr long kMostWakes = 100;
    const auto settled = std::chrono::steady_clock::now() + std::chrono::duration<double>(Patience(8));
    long wakes = 0;
    do {
        const std::map<std::string, long> before = Wakes();
        std::this_thread::sleep_for(2s);
        wakes = 0;
        for (const auto& [thread, count] : Wakes()) {
            if (others.contains(thread) || !before.contains(thread)) continue;
            wakes += count - before.at(thread);
        }
    } while (wakes > kMostWakes && std::chrono::steady_clock::now() < settled);
    EXPECT_LE(wakes, kMostWakes) << "in 2 s, by threads that the server started";
}

}  // namespace
}  // namespace vantorra
