#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/log.h"
#include "server/rooms/directory.h"
#include "server/tables/database.h"

namespace vantorra::server {

// Shares the directory with every server on the same database: a few times a second it writes this server's rooms,
// counts and workers there, and reads those of the others. Clients reach this server's workers at `host`.
class SharedRooms {
public:
    static constexpr double kShareSeconds = 0.25;
    // A server whose rows are older than this is taken to be gone.
    static constexpr double kStaleSeconds = 3;

    SharedRooms(Database& database, RoomDirectory& directory, std::string host, LogSink log);
    ~SharedRooms();

    // Writes and reads once, at once.
    void Share();

private:
    void Run();
    void Write(const DirectoryPart& own, std::int64_t now);
    DirectoryPart Read(std::int64_t now);

    Database& _database;
    RoomDirectory& _directory;
    const std::string _host;
    const LogSink _log;
    // Tells this server's rows from the others'.
    const std::string _owner;
    bool _failing = false;

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
