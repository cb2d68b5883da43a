#include "server/server.h"

#include <filesystem>

#include "server/rooms/room_server.h"
#include "server/web/services.h"
#include "server/web/time_responder.h"

namespace vantorra::server {
namespace {

// The system hands out one free port; its TCP twin and its neighbour may be taken.
constexpr int kFreePortAttempts = 50;

std::string DatabaseLocation(const ServerOptions& options) {
    if (!options.database.empty()) return options.database;
    if (std::filesystem::create_directories(options.dataFolder)) {
        std::filesystem::permissions(options.dataFolder, std::filesystem::perms::owner_all);
    }
    return options.dataFolder + "/server.sqlite";
}

}  // namespace

struct Server::BackEnd {
    explicit BackEnd(const ServerOptions& options)
        : clock(options.startTime),
          database(DatabaseLocation(options)),
          context{database, clock, options.keys, options.documentFolders,
                  std::make_shared<WriteQuotas>(options.webLimits, options.log)},
          routes(AllRoutes(context)) {}

    Clock clock;
    Database database;
    WebContext context;
    Routes routes;
};

struct Server::Listeners {
    Listeners(const ServerOptions& options, const BackEnd* backEnd)
        : rooms(options.listen.host, options.listen.port, options.limits, options.log) {
        if (!backEnd) return;
        const protocol::Address address{options.listen.host, rooms.Port()};
        time.emplace(address.host, address.TimePort(), backEnd->clock);
        web.emplace(address.host, address.port, options.tls, options.webLimits, backEnd->routes, options.log);
    }

    RoomServer rooms;
    std::optional<TimeResponder> time;
    std::optional<WebServer> web;
};

Server::Server(ServerOptions options) {
    if (options.web) _backEnd = std::make_unique<BackEnd>(options);
    for (int attempt = 1; !_listeners; ++attempt) {
        try {
            _listeners = std::make_unique<Listeners>(options, _backEnd.get());
        } catch (const std::runtime_error& error) {
            if (options.listen.port == 0 && attempt < kFreePortAttempts) continue;
            throw std::runtime_error("cannot listen on " + options.listen.ToText() + ": " + error.what());
        }
    }
    _address = {options.listen.host, _listeners->rooms.Port(), !options.tls.certificate.empty()};
}

Server::~Server() = default;

}  // namespace vantorra::server
