// Each of the server's threads goes by a name of its own, so that `top -H` tells which one works.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/temporary_folder.h"
#include "server/log_writer.h"
#include "server/server.h"
#include "support/patience.h"

namespace vantorra {
namespace {

// The name of each thread of this process but the one that runs the test.
std::vector<std::string> OtherThreadNames() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(getpid())) continue;
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

std::string OwnName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The names of the other threads once they hold all of `names`, as each thread names itself as it starts, or at the
// end of the wait.
std::vector<std::string> NamesOnceThere(const std::vector<std::string>& names) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Patience(5));
    for (;;) {
        std::vector<std::string> there = OtherThreadNames();
        const bool isWhole = std::ranges::all_of(
            names, [&](const std::string& name) { return std::ranges::find(there, name) != there.end(); });
        if (isWhole || std::chrono::steady_clock::now() > deadline) return there;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(ThreadNames, EachThreadOfTheServerIsNamedForItsWork) {
    const TemporaryFolder folder;
    const server::LogWriter log([](std::string_view) {});
    // Those of the program's name before the server: a sanitizer may run one of its own.
    const auto unnamed = std::ranges::count(NamesOnceThere({"log"}), OwnName());
    const server::Server server({.dataFolder = folder.Path(), .workers = 2, .shareRoomsAs = "127.0.0.1"});
    const std::vector<std::string> expected{"log",          "room worker 1", "room worker 2", "time",
                                            "web loop 1",   "web loop 2",    "web worker 1",  "web worker 16",
                                            "shared rooms", "stamps",        "claims 1",      "deadlines"};
    const std::vector<std::string> names = NamesOnceThere(expected);
    for (const std::string& name : expected) {
        EXPECT_THAT(names, testing::Contains(name));
    }
    // None of the server's is left with the program's name.
    EXPECT_EQ(std::ranges::count(names, OwnName()), unnamed) << testing::PrintToString(names);
}

TEST(ThreadNames, ALobbyIsNamedSo) {
    const TemporaryFolder folder;
    const server::Server server(
        {.dataFolder = folder.Path(), .shareRoomsAs = "127.0.0.1", .hostsRooms = false, .web = false});
    EXPECT_THAT(NamesOnceThere({"lobby"}), testing::Contains("lobby"));
}

}  // namespace
}  // namespace vantorra
