#include "server/rooms/shared_rooms.h"

#include <fmt/core.h>

#include <chrono>

#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "protocol/transport.h"

namespace vantorra::server {
namespace {

using namespace protocol;

constexpr std::size_t kOwnerBytes = 8;
// Rows that nobody has written for this long are deleted by whoever sees them.
constexpr std::int64_t kForgetMilliseconds = 60'000;

std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A listing travels as the message that carries it to clients.
std::string ListingText(const RoomListing& listing) {
    return ToHex(Encode({LobbyNews{{listing}, {}}}));
}

std::optional<RoomListing> ListingFrom(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    const std::optional<Message> message = Decode(bytes);
    const auto* news = message ? std::get_if<LobbyNews>(&message->body) : nullptr;
    if (!news || news->rooms.size() != 1) return std::nullopt;
    return news->rooms.front();
}

void CreateTables(Database& database) {
    database.Execute(
        "CREATE TABLE IF NOT EXISTS room_places (host TEXT NOT NULL, port BIGINT NOT NULL, owner TEXT NOT NULL, "
        "seen BIGINT NOT NULL, PRIMARY KEY (host, port))");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS shared_rooms (version TEXT NOT NULL, name TEXT NOT NULL, host TEXT NOT NULL, "
        "port BIGINT NOT NULL, owner TEXT NOT NULL, listing TEXT NOT NULL, visible BIGINT NOT NULL, "
        "free_seat BIGINT NOT NULL, reserved BIGINT NOT NULL, seen BIGINT NOT NULL, PRIMARY KEY (version, name))");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS room_counts (version TEXT NOT NULL, host TEXT NOT NULL, port BIGINT NOT NULL, "
        "owner TEXT NOT NULL, players BIGINT NOT NULL, in_rooms BIGINT NOT NULL, seen BIGINT NOT NULL, "
        "PRIMARY KEY (version, host, port))");
}

}  // namespace

SharedRooms::SharedRooms(Database& database, RoomDirectory& directory, std::string host, LogSink log)
    : _database(database),
      _directory(directory),
      _host(std::move(host)),
      _log(std::move(log)),
      _owner(ToHex(RandomBytes(kOwnerBytes))) {
    CreateTables(_database);
    _thread = std::thread([this] { Run(); });
}

SharedRooms::~SharedRooms() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    // The others stop sending players here at once.
    try {
        for (const char* table : {"room_places", "shared_rooms", "room_counts"}) {
            _database.Execute(fmt::format("DELETE FROM {} WHERE owner = ?", table), {_owner});
        }
    } catch (const std::runtime_error&) {
    }
}

void SharedRooms::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        lock.unlock();
        Share();
        lock.lock();
        _wake.wait_for(lock, std::chrono::duration<double>(kShareSeconds), [this] { return _stopping; });
    }
}

void SharedRooms::Share() {
    const std::int64_t now = UnixMilliseconds();
    try {
        Write(_directory.OwnPart(), now);
        _directory.ReplaceRemote(Read(now));
        if (std::exchange(_failing, false)) _log("Sharing rooms again");
    } catch (const std::runtime_error& error) {
        if (!std::exchange(_failing, true)) _log(fmt::format("Cannot share rooms: {}", error.what()));
    }
}

void SharedRooms::Write(const DirectoryPart& own, std::int64_t now) {
    const auto hostOf = [this](const Place& place) { return place.host.empty() ? _host : place.host; };
    _database.Transaction([&] {
        for (const Place& place : own.places) {
            _database.Execute(
                "INSERT INTO room_places (host, port, owner, seen) VALUES (?, ?, ?, ?) ON CONFLICT (host, port) DO "
                "UPDATE SET owner = excluded.owner, seen = excluded.seen",
                {hostOf(place), place.port, _owner, now});
        }
        // A room that exists takes the place of a name that was only kept for it, never the other way round.
        for (const auto& [key, entry] : own.rooms) {
            const bool reserved = entry.reservedUntil != 0;
            _database.Execute(
                "INSERT INTO shared_rooms (version, name, host, port, owner, listing, visible, free_seat, reserved, "
                "seen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (version, name) DO UPDATE SET host = "
                "excluded.host, port = excluded.port, owner = excluded.owner, listing = excluded.listing, visible = "
                "excluded.visible, free_seat = excluded.free_seat, reserved = excluded.reserved, seen = excluded.seen "
                "WHERE shared_rooms.owner = excluded.owner OR shared_rooms.reserved <> 0 OR shared_rooms.seen < ?",
                {key.first, key.second, hostOf(entry.place), entry.place.port, _owner, ListingText(entry.listing),
                 entry.visible ? 1 : 0, entry.freeSeat ? 1 : 0, reserved ? 1 : 0, now,
                 now - static_cast<std::int64_t>(kStaleSeconds * 1000)});
        }
        for (const auto& [key, count] : own.counts) {
            _database.Execute(
                "INSERT INTO room_counts (version, host, port, owner, players, in_rooms, seen) VALUES (?, ?, ?, ?, ?, "
                "?, ?) ON CONFLICT (version, host, port) DO UPDATE SET owner = excluded.owner, players = "
                "excluded.players, in_rooms = excluded.in_rooms, seen = excluded.seen",
                {key.first, hostOf(key.second), key.second.port, _owner, count.first, count.second, now});
        }
        for (const char* table : {"room_places", "shared_rooms", "room_counts"}) {
            _database.Execute(fmt::format("DELETE FROM {} WHERE (owner = ? AND seen < ?) OR seen < ?", table),
                              {_owner, now, now - kForgetMilliseconds});
        }
    });
}

DirectoryPart SharedRooms::Read(std::int64_t now) {
    const std::int64_t since = now - static_cast<std::int64_t>(kStaleSeconds * 1000);
    const auto number = [](const std::string& text) { return static_cast<int>(std::stoll(text)); };
    DirectoryPart others;
    for (const Database::Row& row :
         _database.Query("SELECT host, port FROM room_places WHERE owner <> ? AND seen >= ?", 2, {_owner, since})) {
        others.places.push_back({row[0], number(row[1])});
    }
    const double steadyNow = SteadySeconds();
    for (const Database::Row& row : _database.Query(
             "SELECT version, name, host, port, listing, visible, free_seat, reserved FROM shared_rooms WHERE owner <> "
             "? AND seen >= ?",
             8, {_owner, since})) {
        const std::optional<RoomListing> listing = ListingFrom(row[4]);
        if (!listing) continue;
        others.rooms.emplace(std::pair(row[0], row[1]),
                             DirectoryEntry{.place = {row[2], number(row[3])},
                                            .listing = *listing,
                                            .visible = row[5] == "1",
                                            .freeSeat = row[6] == "1",
                                            .reservedUntil = row[7] == "1" ? steadyNow + kStaleSeconds : 0});
    }
    for (const Database::Row& row : _database.Query(
             "SELECT version, host, port, players, in_rooms FROM room_counts WHERE owner <> ? AND seen >= ?", 5,
             {_owner, since})) {
        others.counts[{row[0], {row[1], number(row[2])}}] = {number(row[3]), number(row[4])};
    }
    return others;
}

}  // namespace vantorra::server
