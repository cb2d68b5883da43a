#include "server/server.h"

#include <fmt/format.h>
#include <sched.h>

#include <filesystem>

#include "server/rooms/room_server.h"
#include "server/web/services.h"
#include "server/web/time_responder.h"

namespace vantorra::server {
namespace {

// The system hands out one free port; its TCP twin and its neighbour may be taken.
constexpr int kFreePortAttempts = 50;
// How long a server waits at start for its own workers to answer at the address that it gives players.
constexpr double kReachSeconds = 1;

std::string DatabaseLocation(const ServerOptions& options) {
    if (!options.database.empty()) return options.database;
    if (std::filesystem::create_directories(options.dataFolder)) {
        std::filesystem::permissions(options.dataFolder, std::filesystem::perms::owner_all);
    }
    return options.dataFolder + "/server.sqlite";
}

// The folder whose disk holds the database, or none for a database that another process keeps.
std::string DiskOf(const ServerOptions& options) {
    if (options.database.empty()) return options.dataFolder;
    if (options.database.find("://") != std::string::npos) return {};
    const std::filesystem::path folder = std::filesystem::path(options.database).parent_path();
    return folder.empty() ? "." : folder.string();
}

int CoresGiven() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    return std::max(1, CPU_COUNT(&cores));
}

}  // namespace

struct Server::BackEnd {
    explicit BackEnd(const ServerOptions& options)
        : clock(options.startTime),
          database(DatabaseLocation(options)),
          context{database, clock, options.keys, options.documentFolders,
                  std::make_shared<WriteQuotas>(options.webLimits, options.log,
                                                DiskOf(options).empty() ? FreeSpace() : FreeSpaceOf(DiskOf(options)))},
          routes(AllRoutes(context)) {}

    Clock clock;
    Database database;
    WebContext context;
    Routes routes;
};

// The first worker takes the server's own port; with a given port the others follow the time port, else take any.
struct Server::Listeners {
    Listeners(const ServerOptions& options, const BackEnd* backEnd, RoomDirectory& directory, AddressBook& addresses) {
        const int workers = !options.hostsRooms ? 1 : options.workers > 0 ? options.workers : CoresGiven();
        const int port = options.listen.port;
        for (int worker = 0; worker < workers; ++worker) {
            const int workerPort = worker == 0 ? port
                                   : port == 0 ? 0
                                               : protocol::Address{.port = port}.TimePort() + worker;
            rooms.push_back(std::make_unique<RoomServer>(options.listen.host, workerPort, directory, addresses,
                                                         options.hostsRooms, options.limits, options.log));
        }
        if (!backEnd) return;
        const protocol::Address address{options.listen.host, Port()};
        time.emplace(address.host, address.TimePort(), backEnd->clock);
        web.emplace(address.host, address.port, options.tls, options.webLimits, backEnd->routes, options.log);
    }

    int Port() const { return rooms.front()->Port(); }

    std::vector<std::unique_ptr<RoomServer>> rooms;
    std::optional<TimeResponder> time;
    std::optional<WebServer> web;
};

Server::Server(ServerOptions options)
    : _directory(std::make_unique<RoomDirectory>()), _addresses(std::make_unique<AddressBook>(options.limits)) {
    if (options.web) _backEnd = std::make_unique<BackEnd>(options);
    for (int attempt = 1; !_listeners; ++attempt) {
        try {
            _listeners = std::make_unique<Listeners>(options, _backEnd.get(), *_directory, *_addresses);
        } catch (const std::runtime_error& error) {
            if (options.listen.port == 0 && attempt < kFreePortAttempts) continue;
            throw std::runtime_error("cannot listen on " + options.listen.ToText() + ": " + error.what());
        }
    }
    _address = {options.listen.host, _listeners->Port(), !options.tls.certificate.empty()};
    if (options.shareRoomsAs.empty()) return;
    if (!_backEnd) _ownDatabase = std::make_unique<Database>(DatabaseLocation(options));
    _sharing = std::make_unique<SharedRooms>(_backEnd ? _backEnd->database : *_ownDatabase, *_directory,
                                             options.shareRoomsAs, options.log);
    CheckReach(options.shareRoomsAs, options.log);
}

// The other servers hand players to this one's workers at `host`: a datagram to each of them through it shows
// whether that works from here at least.
void Server::CheckReach(const std::string& host, const LogSink& log) const {
    const std::vector<int> unanswered = protocol::Transport::Unanswered(host, RoomPorts(), kReachSeconds);
    if (unanswered.empty() || !log) return;
    log(
        fmt::format("Players may not reach this server's rooms at {}: UDP {} did not answer through it within {} s; "
                    "--share-rooms should name how players reach it",
                    host, fmt::join(unanswered, ", "), kReachSeconds));
}

Server::~Server() = default;

std::vector<int> Server::RoomPorts() const {
    std::vector<int> ports;
    for (const auto& room : _listeners->rooms)
        ports.push_back(room->Port());
    return ports;
}

}  // namespace vantorra::server
