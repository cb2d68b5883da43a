#include <fmt/chrono.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "server/server.h"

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

// An address is an IP address, whatever the port. A rate of 0, like a count of 0, sets no limit.
void DeclareLimits(CLI::App& app, server::RoomLimits& limits) {
    const auto* group = "Room limits";
    app.add_option("--max-peers", limits.maxPeers, "Room connections in all")
        ->capture_default_str()
        ->check(CLI::Range(1, protocol::Transport::kMaxPeers - 1))
        ->group(group);
    app.add_option("--connections-per-address", limits.connectionsPerAddress, "Room connections from one address")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber)
        ->group(group);
    app.add_option("--joins-per-minute", limits.joinsPerMinute, "Rooms that one connection may create or join")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber)
        ->group(group);
    app.add_option("--joins-per-minute-per-address", limits.joinsPerMinutePerAddress,
                   "Rooms that the connections of one address may create or join together")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber)
        ->group(group);
    app.add_option("--wrong-passwords-per-minute", limits.wrongPasswordsPerMinutePerAddress,
                   "Wrong room passwords from one address; beyond them its tries are refused unchecked")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber)
        ->group(group);
    app.add_option("--wrong-passwords-per-minute-per-room", limits.wrongPasswordsPerMinutePerRoom,
                   "Wrong passwords a minute that one room takes from everybody; beyond them its tries are refused")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber)
        ->group(group);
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
    app.add_option("--web-request-seconds", web.requestSeconds, "Time to send a whole request, headers and body")
        ->capture_default_str()
        ->group(group);
    app.add_option("--web-answer-seconds", web.answerSeconds, "Time to take a whole answer")
        ->capture_default_str()
        ->group(group);
    app.add_option("--web-connections-per-address", web.connectionsPerAddress,
                   "Web connections open at once from one address")
        ->capture_default_str()
        ->group(group);
    app.add_option("--accounts-per-hour", web.accountsPerHour, "Accounts made from one address")
        ->capture_default_str()
        ->group(group);
    app.add_option("--writes-per-minute", web.writesPerMinute, "Requests that write, from one address")
        ->capture_default_str()
        ->group(group);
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
    app.add_option_function<std::string>("--listen", setAddress, "Web (TCP) and rooms (UDP); time takes the next port")
        ->type_name("HOST:PORT")
        ->default_str(options.listen.ToText());
    app.add_option("--data-dir", options.dataFolder, "Where the SQLite file lives")->capture_default_str();
    app.add_option("--database", options.database, "A SQLite file or a postgresql:// connection string")
        ->envname("VANTORRA_DATABASE");
    auto* certificate = app.add_option("--tls-cert", options.tls.certificate, "Serve HTTPS with this PEM certificate");
    auto* key = app.add_option("--tls-key", options.tls.key, "The certificate's private key");
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);
    app.add_option("--tag-key", options.keys.tag, "The byte that tags player GUIDs, as set in the game");
    app.add_option("--argument-key", options.keys.argument, "The byte that veils table rows, as set in the game");
    app.add_option("--time", options.startTime, "Start the clock at these Unix seconds (for tests)");
    app.add_option("--workers", options.workers, "Room workers, each on a UDP port of its own (0: one a core)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--share-rooms", options.shareRoomsAs,
                   "Share rooms with the servers on the same database; players reach this one at HOST")
        ->type_name("HOST");
    app.add_flag("!--lobby-only", options.hostsRooms, "Host no rooms: hand every one to the servers that share them")
        ->needs("--share-rooms");
    app.add_flag("!--no-web", options.web, "Rooms alone, without the web back end and the time service");
    DeclareLimits(app, options.limits);
    DeclareWebLimits(app, options.webLimits);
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
    CLI11_PARSE(app, argc, argv);

    const sigset_t stopSignals = BlockStopSignals();
    try {
        options.documentFolders = DocumentFolders();
        const server::Server server(options);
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
