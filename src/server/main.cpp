#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "server/server.h"
#include "server/tables/database.h"

namespace {

using namespace vantorra;

void PrintLine(std::string_view line) {
    fmt::print("{:%F %T} {}\n", fmt::gmtime(std::time(nullptr)), line);
    std::fflush(stdout);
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

// A limit whose default shows in the help, and which takes no negative value.
template <typename T>
void AddLimit(CLI::App& app, const std::string& name, T& value, const std::string& description,
              const std::string& group) {
    app.add_option(name, value, description)->capture_default_str()->check(CLI::NonNegativeNumber)->group(group);
}

// An address is an IP address, whatever the port. A rate of 0, like a count of 0, sets no limit.
void DeclareLimits(CLI::App& app, server::RoomLimits& limits) {
    const auto* group = "Room limits";
    app.add_option("--max-peers", limits.maxPeers, "Room connections in all")
        ->capture_default_str()
        ->check(CLI::Range(1, protocol::Transport::kMaxPeers - 1))
        ->group(group);
    AddLimit(app, "--connections-per-address", limits.connectionsPerAddress, "Room connections from one address",
             group);
    AddLimit(app, "--joins-per-minute", limits.joinsPerMinute, "Rooms that one connection may create or join", group);
    AddLimit(app, "--joins-per-minute-per-address", limits.joinsPerMinutePerAddress,
             "Rooms that the connections of one address may create or join together", group);
    AddLimit(app, "--wrong-passwords-per-minute", limits.wrongPasswordsPerMinutePerAddress,
             "Wrong room passwords from one address; beyond them its tries are refused unchecked", group);
    AddLimit(app, "--wrong-passwords-per-minute-per-room", limits.wrongPasswordsPerMinutePerRoom,
             "Wrong passwords a minute that one room takes from everybody; beyond them its tries are refused", group);
    const auto setQueue = [&limits](std::size_t kilobytes) { limits.queuedBytes = kilobytes * 1024; };
    app.add_option_function<std::size_t>("--queue-limit", setQueue,
                                         "kB that may wait for one connection; one that stays above it is dropped")
        ->default_str(std::to_string(limits.queuedBytes / 1024))
        ->group(group);
    app.add_option("--queue-seconds", limits.queuedSeconds, "How long a connection may stay above --queue-limit")
        ->capture_default_str()
        ->check(CLI::PositiveNumber)
        ->group(group);
}

// Per client address, but for what one account keeps.
void DeclareWebLimits(CLI::App& app, server::WebLimits& web) {
    const auto* group = "Web limits (0 turns one off)";
    AddLimit(app, "--web-request-seconds", web.requestSeconds, "Time to send a whole request, headers and body", group);
    AddLimit(app, "--web-answer-seconds", web.answerSeconds, "Time to take a whole answer", group);
    AddLimit(app, "--web-connections-per-address", web.connectionsPerAddress,
             "Web connections open at once from one address", group);
    AddLimit(app, "--web-connections", web.connections,
             "Web connections open at once in all (0: as many as the descriptors and the memory allow)", group);
    app.add_option_function<std::size_t>(
           "--web-held-mb", [&web](std::size_t megabytes) { web.heldBytes = megabytes << 20; },
           "Megabytes of requests and answers that web connections hold together; one address a sixteenth")
        ->default_str(std::to_string(web.heldBytes >> 20))
        ->group(group);
    AddLimit(app, "--accounts-per-hour", web.accountsPerHour, "Accounts made from one address", group);
    AddLimit(app, "--writes-per-minute", web.writesPerMinute, "Requests that write, from one address", group);
    app.add_option_function<std::int64_t>(
           "--written-mb-per-hour", [&web](std::int64_t megabytes) { web.writtenBytesPerHour = megabytes << 20; },
           "Megabytes written by one address")
        ->default_str(std::to_string(web.writtenBytesPerHour >> 20))
        ->group(group);
    app.add_option_function<std::int64_t>(
           "--account-mb", [&web](std::int64_t megabytes) { web.accountBytes = megabytes << 20; },
           "Megabytes that one account may keep")
        ->default_str(std::to_string(web.accountBytes >> 20))
        ->group(group);
}

void DeclareOptions(CLI::App& app, server::ServerOptions& options) {
    const auto setAddress = [&options](const std::string& text) {
        const std::optional<protocol::Address> address = protocol::Address::Parse(text);
        if (!address) throw CLI::ValidationError("--listen", "expected HOST:PORT");
        options.listen = *address;
    };
    app.add_option_function<std::string>("--listen", setAddress,
                                         "Where players reach the server: the web back end on this TCP port, the "
                                         "first room worker on the same UDP port and the time service on the next; "
                                         "0.0.0.0 listens on every network, port 0 takes free ports")
        ->type_name("HOST:PORT")
        ->default_str(options.listen.ToText());
    app.add_option("--data-dir", options.dataFolder, "The folder of the server's SQLite database, made if missing")
        ->type_name("FOLDER")
        ->capture_default_str();
    app.add_option("--database", options.database,
                   "Keep the accounts, tables and shared rooms here instead: a SQLite file, or a postgresql:// "
                   "connection string for servers that share one")
        ->type_name("FILE|URL")
        ->envname("VANTORRA_DATABASE");
    auto* certificate = app.add_option("--tls-cert", options.tls.certificate,
                                       "Serve the web back end over HTTPS with this PEM certificate (chain); "
                                       "players then give https://HOST:PORT");
    auto* key = app.add_option("--tls-key", options.tls.key, "The PEM private key of --tls-cert");
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);
    app.add_option("--tag-key", options.keys.tag,
                   "The byte mixed into the tag of each player's GUID; it must match the game's WebDatabase "
                   "component, so change it only for a game built with another")
        ->type_name("0-255")
        ->default_str(std::to_string(options.keys.tag));
    app.add_option("--argument-key", options.keys.argument,
                   "The byte that veils the rows that players send to the tables; like --tag-key, it must match "
                   "the game's WebDatabase component")
        ->type_name("0-255")
        ->default_str(std::to_string(options.keys.argument));
    app.add_option("--time", options.startTime,
                   "Start the server's clock at these Unix seconds instead of the machine's time, for tests")
        ->type_name("SECONDS");
    app.add_option("--workers", options.workers,
                   "Room workers, each on a core and a UDP port of its own; 0 starts one for each core that the "
                   "server may use")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--share-rooms", options.shareRoomsAs,
                   "Share rooms with the servers on the same --database; players reach this one's workers at HOST")
        ->type_name("HOST");
    app.add_flag_function(
           "--lobby-only", [&options](std::int64_t) { options.hostsRooms = false; },
           "Host no rooms, only hand each one to a server that shares them")
        ->needs("--share-rooms");
    app.add_flag_function(
        "--no-web", [&options](std::int64_t) { options.web = false; },
        "Host rooms alone, without the web back end and the time service (with --share-rooms and the others' "
        "--database)");
    DeclareLimits(app, options.limits);
    DeclareWebLimits(app, options.webLimits);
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

// What the server serves, where, and where it keeps its data: what a host needs for a firewall and a backup.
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
        PrintLine("Database: " + server::DescribeLocation(folder + "/server.sqlite"));
    } else {
        PrintLine("Database: " + server::DescribeLocation(options.database) + " (no data folder is used)");
    }
    PrintLine(options.web ? fmt::format("Open to players: TCP {} and UDP {}", address.port, PortRanges(udp))
                          : fmt::format("Open to players: UDP {}", PortRanges(udp)));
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

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options{.listen = {}, .dataFolder = DefaultDataFolder(), .log = PrintLine};
    CLI::App app("The Vantorra server: rooms, the web back end and the time service.");
    DeclareOptions(app, options);
    app.footer(
        "Players give the game --server HOST:PORT, or https://HOST:PORT with TLS, and need the same version of it. "
        "With W room workers the server opens TCP PORT and UDP PORT to PORT+W, and names each at start.\n");
    CLI11_PARSE(app, argc, argv);

    const sigset_t stopSignals = BlockStopSignals();
    try {
        options.documentFolders = DocumentFolders();
        const server::Server server(options);
        DescribeServer(options, server);
        PrintLine("Listening on " + server.GetAddress().ToText());
        int received = 0;
        sigwait(&stopSignals, &received);
        PrintLine("Shutting down");
    } catch (const std::exception& error) {
        fmt::print(stderr, "vantorra-server: {}\n", error.what());
        return 1;
    }
    return 0;
}
