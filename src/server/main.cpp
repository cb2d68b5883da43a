#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include <malloc.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "server/log_writer.h"
#include "server/options.h"
#include "server/serve.h"
#include "server/server.h"
#include "server/tables/database.h"

namespace {

using namespace vantorra;

// The log goes to standard output from a thread of its own, so that a reader that takes it slowly or not at all holds
// up no thread that serves players. Made before the server's threads, it ends after them.
server::LogWriter& Output() {
    static server::LogWriter writer([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    return writer;
}

// Stamped with the time that the line is told, not written.
void PrintLine(std::string_view line) {
    try {
        Output().Log(fmt::format("{:%F %T} {}", fmt::gmtime(std::time(nullptr)), line));
    } catch (...) {
        // A line that finds no room is lost.
    }
}

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/vantorra-server";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/vantorra-server";
}

// The content and what was baked from it lie beside the programs' folder.
std::vector<std::string> DocumentFolders() {
    const std::filesystem::path root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return {root / "content/documents", root / "baked/textures"};
}

// "7460 and 7462 to 7475"
std::string PortRanges(std::vector<int> ports) {
    std::ranges::sort(ports);
    std::vector<std::string> ranges;
    for (std::size_t first = 0, last = 0; first < ports.size(); first = ++last) {
        while (last + 1 < ports.size() && ports[last + 1] == ports[last] + 1)
            ++last;
        ranges.push_back(last == first ? std::to_string(ports[first])
                                       : fmt::format("{} to {}", ports[first], ports[last]));
    }
    if (ranges.size() < 2) return ranges.empty() ? "" : ranges.front();
    const std::string last = ranges.back();
    ranges.pop_back();
    return fmt::format("{} and {}", fmt::join(ranges, ", "), last);
}

// What the server serves, where, and where it keeps its data: what a host needs for a firewall and a backup. Told at
// the moment the server begins to take players.
void DescribeServer(const server::ServerOptions& options, const server::Server& server) {
    const protocol::Address& address = server.GetAddress();
    std::vector<int> udp = server.RoomPorts();
    if (options.web) {
        PrintLine(fmt::format("Web back end: {} on TCP {}, {}", address.Url("/"), address.port,
                              address.secure ? "with TLS" : "without TLS (--tls-cert and --tls-key turn it on)"));
        PrintLine(fmt::format("Time service: UDP {}", address.TimePort()));
        udp.push_back(address.TimePort());
    } else {
        PrintLine("No web back end and no time service (--no-web)");
    }
    const std::vector<int> rooms = server.RoomPorts();
    for (std::size_t worker = 0; worker < rooms.size(); ++worker) {
        PrintLine(options.hostsRooms
                      ? fmt::format("Room worker {} of {}: UDP {}", worker + 1, rooms.size(), rooms[worker])
                      : fmt::format("Lobby: UDP {}, hands every room to a server that shares them", rooms[worker]));
    }
    if (!options.shareRoomsAs.empty()) {
        PrintLine(fmt::format("Shares rooms with the servers on the same database; their players reach this one at {}",
                              options.shareRoomsAs));
    }
    if (options.database.empty()) {
        const std::string folder = std::filesystem::absolute(options.dataFolder).string();
        PrintLine("Data folder: " + folder);
        PrintLine("Database: " + server::tables::DescribeLocation(folder + "/server.sqlite"));
    } else {
        PrintLine("Database: " + server::tables::DescribeLocation(options.database) + " (no data folder is used)");
    }
    PrintLine(options.web ? fmt::format("Open to players: TCP {} and UDP {}", address.port, PortRanges(udp))
                          : fmt::format("Open to players: UDP {}", PortRanges(udp)));
    PrintLine("Listening on " + address.ToText());
}

// Blocked before any thread starts, so that they reach sigwait and nothing else.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// The C library gives each thread that allocates an arena of its own, up to eight a core, and keeps what is freed in
// each for later: after a flood of large requests the server held twice what its limits let the connections hold.
// A few arenas shared by all threads give most of it back.
constexpr int kMallocArenas = 4;
// How long a process that ends at once gives its log to write the last lines.
constexpr std::chrono::milliseconds kLastLinesMilliseconds{300};

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, kMallocArenas);
    server::ServerOptions options{.listen = {}, .dataFolder = DefaultDataFolder(), .log = PrintLine};
    CLI::App app("The Vantorra server: rooms, the web back end and the time service.");
    server::DeclareServerOptions(app, options);
    app.footer(
        "Players give the game --server HOST:PORT, or https://HOST:PORT with TLS, and need the same version of it. "
        "With W room workers the server opens TCP PORT and UDP PORT to PORT+W, and names each at start.\n");
    CLI11_PARSE(app, argc, argv);

    const sigset_t stopSignals = BlockStopSignals();
    Output();
    try {
        options.documentFolders = DocumentFolders();
    } catch (const std::exception& error) {
        fmt::print(stderr, "vantorra-server: {}\n", error.what());
        return 1;
    }
    options.opened = [&options](const server::Server& server) { DescribeServer(options, server); };
    return server::Serve(
        options, {.stopSignals = stopSignals,
                  .failed = [](std::string_view reason) { fmt::print(stderr, "vantorra-server: {}\n", reason); },
                  .endAtOnce =
                      [] {
                          // A log that nobody reads keeps the process no longer than this.
                          Output().Flush(kLastLinesMilliseconds);
                          _exit(0);
                      }});
}
