#include "server/server.h"

#include <fmt/format.h>
#include <netdb.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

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
constexpr int kLastPort = 65535;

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

// Whether another socket holds PORT: a probe of its own is refused it as in use. TCP is probed as the web back end
// binds, so that connections still closing do not count.
bool Taken(const std::string& host, int port, bool udp) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = udp ? SOCK_DGRAM : SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) return false;
    const int probe = socket(AF_INET, wanted.ai_socktype | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    if (probe >= 0 && !udp) setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    const bool taken = probe >= 0 && bind(probe, found->ai_addr, found->ai_addrlen) != 0 && errno == EADDRINUSE;
    freeaddrinfo(found);
    if (probe >= 0) close(probe);
    return taken;
}

// Opens one of the server's ports with OPEN. When that fails, the error names the port and what it is for, and when
// something else holds it, what the operator may do; `fewer` workers would stay below it, 0 where fewer do not help.
template <typename Open>
void OpenPort(const std::string& host, bool udp, int port, const std::string& what, int fewer, Open open) {
    if (port > kLastPort) {
        throw std::runtime_error(
            fmt::format("UDP {}, for {}, lies beyond the last port, {}: choose a lower base port "
                        "with --listen, or start fewer room workers with --workers {}",
                        port, what, kLastPort, fewer));
    }
    try {
        open();
    } catch (const std::runtime_error& error) {
        if (port == 0) throw;
        const std::string named = fmt::format("{} {}, for {},", udp ? "UDP" : "TCP", port, what);
        if (!Taken(host, port, udp)) throw std::runtime_error(fmt::format("{} {}", named, error.what()));
        throw std::runtime_error(
            fewer > 0 ? fmt::format("{} is taken: free it, choose another base port with --listen, or start fewer room "
                                    "workers with --workers {}",
                                    named, fewer)
                      : fmt::format("{} is taken: free it, or choose another base port with --listen", named));
    }
}

}  // namespace

struct Server::BackEnd {
    explicit BackEnd(const ServerOptions& options)
        : clock(options.startTime),
          database(DatabaseLocation(options), {.shared = !options.shareRoomsAs.empty(), .log = options.log}),
          context{database, clock, options.keys, options.documentFolders,
                  std::make_shared<web::WriteQuotas>(
                      options.webLimits, options.log,
                      DiskOf(options).empty() ? web::FreeSpace() : web::FreeSpaceOf(DiskOf(options)))},
          routes(web::AllRoutes(context)) {}

    Clock clock;
    tables::Database database;
    web::WebContext context;
    web::Routes routes;
};

// The first worker takes the server's own port; with a given port the others follow the time port, else take any.
struct Server::Listeners {
    Listeners(const ServerOptions& options, const BackEnd* backEnd, rooms::RoomDirectory& directory,
              rooms::AddressBook& addresses) {
        const int workers = !options.hostsRooms ? 1 : options.workers > 0 ? options.workers : CoresGiven();
        const int port = options.listen.port;
        const std::string& host = options.listen.host;
        for (int worker = 0; worker < workers; ++worker) {
            const int workerPort = worker == 0 ? port
                                   : port == 0 ? 0
                                               : protocol::Address{.port = port}.TimePort() + worker;
            const std::string what = options.hostsRooms ? fmt::format("room worker {} of {}", worker + 1, workers)
                                                        : std::string("the lobby");
            OpenPort(host, true, workerPort, what, worker, [&] {
                rooms.push_back(std::make_unique<rooms::RoomServer>(
                    host, workerPort, directory, addresses, options.hostsRooms, options.limits, options.log,
                    options.hostsRooms ? fmt::format("room worker {}", worker + 1) : "lobby"));
            });
        }
        if (!backEnd) return;
        const protocol::Address address{host, Port()};
        OpenPort(host, true, address.TimePort(), "the time service", 0,
                 [&] { time.emplace(address.host, address.TimePort(), backEnd->clock); });
        OpenPort(host, false, address.port, "the web back end", 0, [&] {
            web.emplace(address.host, address.port, options.tls, options.webLimits, backEnd->routes, options.log);
        });
    }

    int Port() const { return rooms.front()->Port(); }

    std::vector<std::unique_ptr<rooms::RoomServer>> rooms;
    std::optional<web::TimeResponder> time;
    std::optional<web::WebServer> web;
};

Server::Server(ServerOptions options)
    : _directory(std::make_unique<rooms::RoomDirectory>()),
      _addresses(std::make_unique<rooms::AddressBook>(options.limits)) {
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
    if (options.shareRoomsAs.empty()) {
        Open(options);
        return;
    }
    if (!_backEnd) {
        _ownDatabase = std::make_unique<tables::Database>(DatabaseLocation(options),
                                                          tables::DatabaseSetup{.shared = true, .log = options.log});
    }
    // A worker that took players before the server shares would seat the creator of a name that another server holds.
    _sharing = std::make_unique<rooms::SharedRooms>(_backEnd ? _backEnd->database : *_ownDatabase, *_directory,
                                                    options.shareRoomsAs, options.log, [this, options] {
                                                        if (Open(options))
                                                            CheckReach(options.shareRoomsAs, options.log);
                                                    });
}

bool Server::Open(const ServerOptions& options) {
    if (options.mayOpen && !options.mayOpen()) return false;
    for (const auto& room : _listeners->rooms)
        room->Open();
    if (options.opened) options.opened(*this);
    return true;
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
