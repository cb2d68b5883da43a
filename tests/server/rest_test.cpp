// A server with no client sleeps: its threads wake only now and then.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/web/web_server.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;

TEST(AtRest, TheWebBackEndLooksAtItsTotalsAFewTimesAMinute) {
    const server::WebServer web("127.0.0.1", 0, {}, {}, {}, [](std::string_view) {});
    const std::uint64_t before = server::WebServer::LooksAtTotals();
    std::this_thread::sleep_for(500ms);
    EXPECT_LE(server::WebServer::LooksAtTotals() - before, 1U);
}

}  // namespace
}  // namespace vantorra
