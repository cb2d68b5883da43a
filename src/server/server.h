#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/address.h"
#include "protocol/web.h"
#include "server/log.h"
#include "server/rooms/addresses.h"
#include "server/rooms/directory.h"
#include "server/rooms/limits.h"
#include "server/rooms/shared_rooms.h"
#include "server/web/web_server.h"

namespace vantorra::server {

class Server;

struct ServerOptions {
    // Port 0 takes free ports.
    protocol::Address listen{.port = 0};
    // Holds the SQLite file, unless `database` names another file or a PostgreSQL connection.
    std::string dataFolder;
    std::string database;
    std::vector<std::string> documentFolders;
    web::TlsFiles tls;
    protocol::TableKeys keys;
    rooms::RoomLimits limits;
    web::WebLimits webLimits;
    // Workers for rooms, each on a core and a UDP port of its own. 0 for one on each core that the server may use.
    int workers = 0;
    // Set, the server shares its rooms with every server on the same database, whose players reach its workers at
    // this host.
    std::string shareRoomsAs;
    // False for a lobby that hands every room to other servers on the database.
    bool hostsRooms = true;
    // Unix seconds at which the clock starts, in place of the machine's time.
    std::optional<std::int64_t> startTime;
    // False for rooms alone, without the web back end and the time service.
    bool web = true;
    LogSink log = [](std::string_view) {};
    // Runs once, at the moment the room workers begin to take players: before the constructor returns, or later, on
    // another thread, for a server that shares rooms and has not yet done so through the database.
    std::function<void(const Server& server)> opened;
    // Asked once, just before the room workers would begin to take players: false keeps them closed for good, as for a
    // stop that came while the server started.
    std::function<bool()> mayOpen;
};

// The whole server: rooms, the web back end and the time service, running from construction to destruction.
class Server {
public:
    // Raises std::runtime_error with a plain reason when it cannot start.
    explicit Server(ServerOptions options);
    ~Server();

    // Where clients find it.
    const protocol::Address& GetAddress() const { return _address; }
    // The UDP port of each room worker, the first worker's first.
    std::vector<int> RoomPorts() const;
    // What every worker knows of the rooms.
    const rooms::RoomDirectory& Directory() const { return *_directory; }

private:
    void CheckReach(const std::string& host, const LogSink& log) const;
    // Lets the workers take players, unless the options say no; returns whether it did.
    bool Open(const ServerOptions& options);

    struct BackEnd;
    struct Listeners;

    protocol::Address _address;
    std::unique_ptr<rooms::RoomDirectory> _directory;
    std::unique_ptr<rooms::AddressBook> _addresses;
    std::unique_ptr<BackEnd> _backEnd;
    std::unique_ptr<Listeners> _listeners;
    std::unique_ptr<tables::Database> _ownDatabase;
    std::unique_ptr<rooms::SharedRooms> _sharing;
};

}  // namespace vantorra::server
