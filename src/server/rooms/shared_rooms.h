#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/log.h"
#include "server/rooms/directory.h"
#include "server/tables/database.h"

namespace vantorra::server {

// Shares the directory with every server on the same database. At each pass a server stamps its row of
// `room_servers` with the database's clock and writes what has changed of its workers, rooms and counts; it reads the
// others' rows when one of them announces a change (PostgreSQL), at most once a pass however many do, and else at each
// pass. The rows of a server whose
// stamp is stale count for nothing. The database decides who may take a new room's name. Whoever writes to the
// database is trusted. Clients reach this server's workers at `host`.
class SharedRooms {
public:
    static constexpr double kPassSeconds = 0.25;
    // A server whose stamp is older than this, or later than the database's clock, is gone: the others withdraw its
    // rooms within a second of its end, however it ended.
    static constexpr double kGoneSeconds = 0.75;

    SharedRooms(Database& database, RoomDirectory& directory, std::string host, LogSink log);
    ~SharedRooms();
    SharedRooms(const SharedRooms&) = delete;
    SharedRooms& operator=(const SharedRooms&) = delete;

    // Whether the name may be kept for a new room at the place. The database decides, against every server; while it
    // cannot be reached, this server decides alone.
    bool Claim(const std::string& version, const std::string& name, const Place& place, std::int64_t ticket);

    // How often the others' rows have been read.
    std::uint64_t Reads() const { return _reads; }

private:
    // This server's rows as they stand in the database.
    struct Written {
        std::set<Place> places;
        std::map<std::pair<std::string, std::string>, DirectoryEntry> rooms;
        std::map<std::pair<std::string, Place>, std::pair<int, int>> counts;
    };

    void Run();
    // One pass: the stamp, what has changed, and the others' rows when they are to be read.
    void Share();
    // Reads the others' rows for the changes that they have announced.
    void ReadAnnounced();
    void Listen();
    // Logs the first failure to listen, and falls back to reading at each pass.
    void Deafen(const std::runtime_error& error);
    // Returns whether anything but the stamp was written.
    bool Write(const DirectoryPart& own);
    void Tidy();
    DirectoryPart Read(const DirectoryPart& own);
    std::vector<std::string> LiveOwners();
    // Passes over a row that does not read well, with one line in the log for as long as the row is there.
    void PassOver(const std::string& table, const std::string& key, const char* column);
    // The statement's condition that the owner of table `rows` has a fresh stamp.
    std::string IsLive(const char* rows) const;

    Database& _database;
    RoomDirectory& _directory;
    const std::string _host;
    const LogSink _log;
    // Tells this server's rows from the others'.
    const std::string _owner;

    // Kept by the thread that shares.
    bool _failing = false;
    Written _written;
    std::unique_ptr<Database::Listener> _listener;
    bool _mayListen = true;
    bool _deaf = false;
    double _listenedAt = 0;
    double _readAt = 0;
    // Another server has announced a change since the last read.
    bool _announced = false;
    std::atomic<std::uint64_t> _reads = 0;
    int _passes = 0;
    std::vector<std::string> _liveOwners;
    std::set<std::string> _unreadable;
    std::set<std::string> _unreadableNow;

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
