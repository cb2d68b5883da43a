#include "server/rooms/shared_rooms.h"

#include "server/rooms/shared_rows.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>

#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "protocol/transport.h"
#include "server/thread_name.h"

namespace vantorra::server::rooms {
namespace {

using namespace protocol;

constexpr std::size_t kOwnerBytes = 8;
// A server's second row of `room_servers`, under its owner and this mark, takes its stamp while another connection
// holds a lock on the first: the stamp gives up on the lock after this long, and the others look at both rows.
constexpr const char* kSpareStamp = "~";
constexpr const char* kStampLockTimeout = "SET LOCAL lock_timeout = '100ms'";
// The writer's statements give up on a lock after this long on PostgreSQL, so that a pass ends in a failure, to be
// tried again at the next, rather than waiting for good.
constexpr const char* kWriteLockTimeout = "SET LOCAL lock_timeout = '2s'";
constexpr std::int64_t kGoneMilliseconds = static_cast<std::int64_t>(SharedRooms::kGoneSeconds * 1000);
// The rows of a server that has not stamped its own for this long are deleted by whoever sees them, and so are stamps
// further ahead of the clock than this.
constexpr std::int64_t kForgetMilliseconds = 60'000;
constexpr std::int64_t kAheadMilliseconds = 1'000;
constexpr int kPassesBetweenTidies = 4;
// Even with announcements, the others' rows are read now and then, and listening is tried again after a failure.
constexpr double kReadAnywaySeconds = 5;
constexpr double kListenAgainSeconds = 5;
constexpr std::size_t kMaxHostBytes = 255;
// Claims are asked on this many connections at once, at most: a burst of creates waits less, and the rest of the pool
// stays free.
constexpr std::size_t kMostClaimThreads = 3;
constexpr const char* kTables[] = {"room_places", "shared_rooms", "room_counts", "room_servers"};

std::optional<RoomListing> ListingFrom(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned byte = 0;
        const char* first = hex.data() + 2 * i;
        if (std::from_chars(first, first + 2, byte, 16).ptr != first + 2) return std::nullopt;
        bytes[i] = static_cast<char>(byte);
    }
    const std::optional<Message> message = Decode(bytes);
    const auto* news = message ? std::get_if<LobbyNews>(&message->body) : nullptr;
    if (!news || news->rooms.size() != 1) return std::nullopt;
    return news->rooms.front();
}

// A whole number within bounds, written as nothing else.
std::optional<int> Whole(const std::string& text, int low, int high) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || number < low || number > high) return std::nullopt;
    return number;
}

// 0 for a room, a kept name's ticket otherwise.
std::optional<std::int64_t> Ticket(const std::string& text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || number < 0) return std::nullopt;
    return number;
}

std::optional<int> PortOf(const std::string& text) {
    return Whole(text, 1, 65535);
}

std::optional<int> CountOf(const std::string& text) {
    return Whole(text, 0, 1'000'000'000);
}

bool IsHost(const std::string& text) {
    return !text.empty() && text.size() <= kMaxHostBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c != 0x7F; });
}

bool IsName(const std::string& text) {
    return text.size() <= kMaxNameBytes;
}

void CreateTables(tables::Database& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS room_servers (owner TEXT NOT NULL PRIMARY KEY, seen BIGINT NOT NULL)");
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

// Brings one table's rows of this server from what was written to what is: `upsert` writes a row that is new or
// changed, and returns whether the database took it, and `remove` deletes one that has gone. Returns whether it wrote.
template <class Key, class Entry, class Same, class Upsert, class Remove>
bool WriteRows(const std::map<Key, Entry>& rows, std::map<Key, Entry>& written, Same same, Upsert upsert,
               Remove remove) {
    bool changed = false;
    for (const auto& [key, entry] : rows) {
        const auto known = written.find(key);
        if (known != written.end() && same(known->second, entry)) continue;
        changed = true;
        if (upsert(key, entry)) {
            written.insert_or_assign(key, entry);
        } else if (known != written.end()) {
            written.erase(known);
        }
    }
    for (auto row = written.begin(); row != written.end();) {
        if (rows.contains(row->first)) {
            ++row;
            continue;
        }
        changed = true;
        remove(row->first);
        row = written.erase(row);
    }
    return changed;
}

bool Alike(const DirectoryEntry& a, const DirectoryEntry& b) {
    return a.place == b.place && a.listing == b.listing && a.visible == b.visible && a.freeSeat == b.freeSeat &&
           (a.reservedUntil == 0) == (b.reservedUntil == 0) && a.ticket == b.ticket;
}

}  // namespace

std::string ListingText(const RoomListing& listing) {
    return protocol::ToHex(protocol::Encode({protocol::LobbyNews{{listing}, {}}}));
}

SharedRooms::SharedRooms(tables::Database& database, RoomDirectory& directory, std::string host, LogSink log,
                         std::function<void()> shared)
    : _sharingDatabase(database.Apart(1)),
      _database(*_sharingDatabase),
      _stampDatabase(database.Apart(1)),
      _claimDatabase(database.Apart(std::min(kMostClaimThreads, database.ConnectionCount()))),
      _directory(directory),
      _host(std::move(host)),
      _log(std::move(log)),
      _owner(ToHex(RandomBytes(kOwnerBytes))),
      _shared(std::move(shared)) {
    _database.MakeTables([this] { CreateTables(_database); });
    Listen();
    // PostgreSQL lets a statement give up on a lock; SQLite's one writer holds back every server's stamp alike.
    try {
        _stampDatabase->Transaction([&] { _stampDatabase->Execute(kStampLockTimeout); });
        _stampsGiveUpOnLocks = true;
    } catch (...) {
    }
    // Stamped before its first claim, which the others would otherwise take for one of a server that has gone.
    Stamp();
    const bool sharedAtOnce = Share();
    _stamps = std::thread([this] {
        NameThisThread("stamps");
        RunStamps();
    });
    for (std::size_t i = 0; i < _claimDatabase->ConnectionCount(); ++i) {
        _claims.emplace_back([this, name = fmt::format("claims {}", i + 1)] {
            NameThisThread(name);
            RunClaims();
        });
    }
    _deadlines = std::thread([this] {
        NameThisThread("deadlines");
        RunDeadlines();
    });
    _directory.SetClaim([this](RoomDirectory::ClaimAsked asked,
                               RoomDirectory::ClaimReply reply) { Claim(std::move(asked), std::move(reply)); },
                        [this](const std::string& address) { return MayClaim(address); });
    if (!sharedAtOnce || !NoteShared()) {
        _log("Not open to players until this server shares rooms: the database has not answered yet");
    }
    _thread = std::thread([this] {
        NameThisThread("shared rooms");
        Run();
    });
}

bool SharedRooms::NoteShared() noexcept {
    if (!_shared) return true;
    if (!_stamped) return false;
    const std::function<void()> shared = std::exchange(_shared, nullptr);
    try {
        shared();
    } catch (...) {
        Tell("Opening to players failed: ");
    }
    return true;
}

SharedRooms::~SharedRooms() {
    _directory.SetClaim(nullptr);
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        if (_listener) _listener->Wake();
    }
    _wake.notify_all();
    _claimWake.notify_all();
    _decidedWake.notify_all();
    _deadlineWake.notify_all();
    _thread.join();
    _stamps.join();
    for (std::thread& claims : _claims) {
        claims.join();
    }
    _deadlines.join();
    for (const std::shared_ptr<Asked>& asked : _unanswered) {
        asked->Answer(RoomDirectory::Claimed::Unanswered);
    }
    // The others stop sending players here at once.
    try {
        WriteTransaction([&] {
            for (const char* table : kTables) {
                _database.Execute(fmt::format("DELETE FROM {} WHERE owner = ?", table), {_owner});
            }
            _database.Execute("DELETE FROM room_servers WHERE owner = ?", {_owner + kSpareStamp});
            _database.Announce(kChannel, _owner);
        });
    } catch (...) {
    }
}

// Either of a server's two stamps keeps it alive.
std::string SharedRooms::IsLive(const char* rows) const {
    return fmt::format(
        "EXISTS (SELECT 1 FROM room_servers stamps WHERE stamps.owner IN ({0}.owner, {0}.owner || '{3}') AND "
        "stamps.seen <= {1} AND stamps.seen >= {2})",
        rows, _database.ClockSql(), _goneBefore.load(), kSpareStamp);
}

// The time seen to pass is that between two stamps of this server's, up to two passes: a longer gap is one in which
// the database answered nobody's stamp, or not this server's, and proves nobody gone.
void SharedRooms::NoteOwnStamp() {
    const std::vector<tables::Database::Row> rows = _stampDatabase->Query(
        "SELECT MAX(seen) FROM room_servers WHERE owner IN (?, ?)", 1, {_owner, _owner + kSpareStamp});
    if (rows.empty()) return;
    const std::optional<std::int64_t> latest = Ticket(rows.front().front());
    if (!latest || *latest == 0) return;
    constexpr auto kMostCounted = static_cast<std::int64_t>(2 * kPassSeconds * 1000);
    if (_answered.empty()) {
        _answered.emplace_back(*latest, 0);
        return;
    }
    const auto [last, lastSeen] = _answered.back();
    if (*latest <= last) return;
    const std::int64_t seen = lastSeen + std::min(*latest - last, kMostCounted);
    _answered.emplace_back(*latest, seen);
    const std::int64_t goneSeen = seen - kGoneMilliseconds;
    if (goneSeen < 0) return;
    // The stamps from which the time seen since reaches goneSeen: between the first two kept, the time seen grows
    // with the clock, up to what that gap counted.
    while (_answered.size() > 2 && _answered[1].second <= goneSeen) {
        _answered.pop_front();
    }
    const auto [from, fromSeen] = _answered[0];
    const auto [to, toSeen] = _answered[1];
    _goneBefore = std::max(_goneBefore.load(), toSeen <= goneSeen ? to : from + (goneSeen - fromSeen));
}

void SharedRooms::RunStamps() {
    // When a stamp that was itself held back last came through.
    double releasedAt = 0;
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        lock.unlock();
        const double now = SteadySeconds();
        const double next = now + kPassSeconds;
        // A sharing thread stuck in one pass keeps this server's rows as they were: its stamp stops, so that the
        // others take it for gone and withdraw them, until the pass ends. A lock that held back the stamp too, such as
        // SQLite's one writer, held back the pass alike: the pass is judged from the stamp's release.
        const double since = _passMovedAt;
        const bool stuck = since != 0 && now - std::max(since, releasedAt) > kGoneSeconds;
        if (stuck && !std::exchange(_stuckTold, true)) {
            _log("Sharing rooms has been held up in one pass for 3 s: this server stops stamping until it goes on");
        } else if (!stuck && std::exchange(_stuckTold, false)) {
            _log("Sharing rooms goes on: stamping again");
        }
        if (!stuck) {
            Stamp();
            if (SteadySeconds() - now > kPassSeconds) releasedAt = SteadySeconds();
        }
        lock.lock();
        _wake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, next - SteadySeconds())),
                       [this] { return _stopping; });
    }
}

void SharedRooms::Stamp() {
    const std::string_view clock = _database.ClockSql();
    // On PostgreSQL each statement gives up on a lock that another connection holds on its row.
    const auto briefly = [&](const std::function<void()>& write) {
        _stampDatabase->Transaction([&] {
            if (_stampsGiveUpOnLocks) _stampDatabase->Execute(kStampLockTimeout);
            write();
        });
    };
    try {
        std::int64_t stamped = 0;
        briefly([&] {
            stamped = _stampDatabase->Execute(fmt::format("UPDATE room_servers SET seen = {} WHERE owner = ?", clock),
                                              {_owner});
        });
        if (stamped == 0) {
            _stampDatabase->Transaction([&] {
                if (_stampsGiveUpOnLocks) _stampDatabase->Execute(kWriteLockTimeout);
                _stampDatabase->Execute(fmt::format("INSERT INTO room_servers (owner, seen) VALUES (?, {})", clock),
                                        {_owner});
            });
            const std::scoped_lock lock(_mutex);
            _forgotten = true;
        }
        _stamped = true;
        NoteOwnStamp();
    } catch (...) {
        if (!_stampsGiveUpOnLocks) return;
        // The first row is held: the second takes the stamp. Failing that, the pass that writes the changes says so
        // in the log.
        try {
            briefly([&] {
                _stampDatabase->Execute(fmt::format("INSERT INTO room_servers (owner, seen) VALUES (?, {}) ON CONFLICT "
                                                    "(owner) DO UPDATE SET seen = excluded.seen",
                                                    clock),
                                        {_owner + kSpareStamp});
            });
            _stamped = true;
            NoteOwnStamp();
        } catch (...) {
        }
    }
}

void SharedRooms::Listen() {
    _listenedAt = SteadySeconds();
    try {
        std::unique_ptr<tables::Database::Listener> listener = _database.Listen(kChannel);
        _mayListen = listener != nullptr;
        const std::scoped_lock lock(_mutex);
        _listener = std::move(listener);
        _readAt = 0;
        if (std::exchange(_deaf, false)) _log("Hearing of the other servers' changes again");
    } catch (...) {
        Deafen();
    }
}

void SharedRooms::Deafen() noexcept {
    if (std::exchange(_deaf, true)) return;
    Tell("Cannot hear of the other servers' changes, so their rows are read at each pass: ");
}

void SharedRooms::Tell(std::string_view line) noexcept {
    try {
        _log(std::string(line) + CurrentFailureKind());
    } catch (...) {
        // A log that cannot take a line loses it.
    }
}

void SharedRooms::Run() {
    double nextPass = SteadySeconds() + kPassSeconds;
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        lock.unlock();
        const double now = SteadySeconds();
        if (now >= nextPass) {
            _passMovedAt = now;
            const bool shared = Share();
            _passMovedAt = 0;
            nextPass = now + kPassSeconds;
            // The first pass that goes through after a start without the database opens the server.
            if (shared && _shared) NoteShared();
        }
        // The announcements heard since the last read are read together, a pass after it at the soonest.
        if (_announced && now >= _readAt + kPassSeconds) {
            _passMovedAt = SteadySeconds();
            ReadAnnounced();
            _passMovedAt = 0;
        }
        const double until = _announced ? std::min(nextPass, _readAt + kPassSeconds) : nextPass;
        const double wait = std::max(0.0, until - SteadySeconds());
        if (_listener) {
            std::vector<std::string> heard;
            try {
                heard = _listener->Wait(wait);
            } catch (...) {
                {
                    const std::scoped_lock dropping(_mutex);
                    _listener.reset();
                }
                _listenedAt = SteadySeconds();
                Deafen();
            }
            if (std::any_of(heard.begin(), heard.end(), [&](const std::string& who) { return who != _owner; })) {
                _announced = true;
            }
            lock.lock();
        } else {
            lock.lock();
            _wake.wait_for(lock, std::chrono::duration<double>(wait), [this] { return _stopping; });
        }
    }
}

void SharedRooms::ReadAnnounced() {
    _announced = false;
    _readAt = SteadySeconds();
    // A read that fails leaves the listener as it is, and the next pass reads again.
    try {
        _directory.ReplaceRemote(Read(_directory.OwnPart()));
    } catch (...) {
        _readAt = 0;
        if (!std::exchange(_failing, true)) Tell("Cannot share rooms: ");
    }
}

bool SharedRooms::Share() {
    try {
        const double now = SteadySeconds();
        if (_mayListen && !_listener && now - _listenedAt >= kListenAgainSeconds) Listen();
        // The names won are taken before the directory is looked at: one that it no longer holds has gone from it.
        const Pending pending = TakePending();
        const DirectoryPart own = _directory.OwnPart();
        Write(own, pending);
        _passMovedAt = SteadySeconds();
        ForgetWrittenReservations();
        if (++_passes % kPassesBetweenTidies == 0) {
            Tidy();
            DeleteStrays();
        }
        // Without announcements the others' rows are read at each pass; with them, when a server comes or goes.
        std::vector<std::string> live = _listener ? LiveOwners() : std::vector<std::string>{};
        if (!_listener || live != _liveOwners || now - _readAt >= kReadAnywaySeconds) {
            _directory.ReplaceRemote(Read(own));
            _announced = false;
            _liveOwners = std::move(live);
            _readAt = now;
        }
        if (std::exchange(_failing, false)) _log("Sharing rooms again");
        return true;
    } catch (...) {
        if (!std::exchange(_failing, true)) Tell("Cannot share rooms: ");
        return false;
    }
}

SharedRooms::Pending SharedRooms::TakePending() {
    const std::scoped_lock lock(_mutex);
    Pending pending{std::exchange(_forgotten, false), std::exchange(_won, {})};
    for (const RoomKey& key : pending.won) {
        if (Reservation* found = _reservations.Find(key); found != nullptr && found->won) found->known = true;
    }
    return pending;
}

void SharedRooms::ForgetWrittenReservations() {
    const std::scoped_lock lock(_mutex);
    _reservations.ReleaseWhere([this](const RoomKey& key, const Reservation& reservation) {
        const auto written = _written.rooms.find(key);
        return reservation.known && (written == _written.rooms.end() || written->second.reservedUntil == 0);
    });
}

bool SharedRooms::Write(const DirectoryPart& own, const Pending& pending) {
    // A server whose stamp was forgotten has lost its other rows too, and writes them all again.
    if (pending.forgotten) _written = {};
    // A name that the database gave is taken for written, as the reservation that it is, so that its row goes unless
    // the directory keeps the name.
    for (const RoomKey& key : pending.won) {
        _written.rooms.insert_or_assign(key, DirectoryEntry{.place = {"", -1}, .reservedUntil = -1});
    }
    // Checked before the transaction: on SQLite a read that came first would keep the transaction from writing once
    // another server has written.
    ForgetGoneRows();
    const std::map<RoomKey, DirectoryEntry> rooms = RoomsToWrite(own);
    Written written;
    std::vector<RoomKey> lost;
    bool changed = false;
    WriteTransaction([&] {
        written = _written;
        lost.clear();
        changed = WritePlaces(own.places, written.places);
        changed |= WriteRooms(rooms, written.rooms, lost);
        changed |= WriteCounts(own.counts, written.counts);
        if (changed) _database.Announce(kChannel, _owner);
    });
    _written = std::move(written);
    NoteLost(rooms, lost);
    for (const RoomKey& key : std::exchange(_goneRows, {})) {
        const auto room = rooms.find(key);
        if (room == rooms.end() || room->second.reservedUntil != 0 ||
            std::find(lost.begin(), lost.end(), key) != lost.end()) {
            continue;
        }
        _log(fmt::format("The row of room \"{}\" was gone from the database, so it is written again",
                         Printable(key.second)));
    }
    return changed;
}

// Only a row at one of this server's own places is checked: a name kept for a creator sent to another server is that
// server's to take.
void SharedRooms::ForgetGoneRows() {
    const auto isChecked = [](const auto& row) { return row.second.place.host.empty(); };
    if (std::none_of(_written.rooms.begin(), _written.rooms.end(), isChecked)) return;
    std::set<RoomKey> held;
    for (const tables::Database::Row& row :
         _database.Query("SELECT version, name FROM shared_rooms WHERE owner = ?", 2, {_owner})) {
        held.emplace(row[0], row[1]);
    }
    for (auto row = _written.rooms.begin(); row != _written.rooms.end();) {
        if (!isChecked(*row) || held.contains(row->first)) {
            ++row;
            continue;
        }
        _goneRows.push_back(row->first);
        row = _written.rooms.erase(row);
    }
}

// A name whose claim is still out is left as it stands in the database: a conditional write of it could lose to the
// very row that its claim is to take over, and disown it.
std::map<SharedRooms::RoomKey, DirectoryEntry> SharedRooms::RoomsToWrite(const DirectoryPart& own) const {
    std::map<RoomKey, DirectoryEntry> rooms;
    for (const auto& [key, entry] : own.rooms) {
        if (!entry.claiming) {
            rooms.emplace(key, entry);
        } else if (const auto known = _written.rooms.find(key); known != _written.rooms.end()) {
            rooms.emplace(key, known->second);
        }
    }
    return rooms;
}

bool SharedRooms::WritePlaces(const std::vector<Place>& own, std::map<Place, bool>& written) {
    std::map<Place, bool> places;
    for (const Place& place : own) {
        places.emplace(place, true);
    }
    return WriteRows(
        places, written, [](bool, bool) { return true; },
        [&](const Place& place, bool) {
            return _database.Execute(fmt::format("INSERT INTO room_places (host, port, owner, seen) VALUES (?, ?, ?, "
                                                 "{}) ON CONFLICT (host, port) DO UPDATE SET owner = excluded.owner, "
                                                 "seen = excluded.seen",
                                                 _database.ClockSql()),
                                     {HostOf(place), place.port, _owner}) > 0;
        },
        [&](const Place& place) {
            _database.Execute("DELETE FROM room_places WHERE host = ? AND port = ? AND owner = ?",
                              {HostOf(place), place.port, _owner});
        });
}

// A name that another living server holds stays its own, but a room takes the place of a name that was only kept for
// it there (kTakesKeptName). A kept name's row holds its ticket. When the row is another's, nothing is written: the
// room is lost.
bool SharedRooms::WriteRooms(const std::map<RoomKey, DirectoryEntry>& rooms, std::map<RoomKey, DirectoryEntry>& written,
                             std::vector<RoomKey>& lost) {
    return WriteRows(
        rooms, written, Alike,
        [&](const RoomKey& key, const DirectoryEntry& entry) {
            const bool wrote =
                _database.Execute(
                    fmt::format("INSERT INTO shared_rooms (version, name, host, port, owner, listing, visible, "
                                "free_seat, reserved, seen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, {}) ON CONFLICT "
                                "(version, name) DO UPDATE SET host = excluded.host, port = excluded.port, owner = "
                                "excluded.owner, listing = excluded.listing, visible = excluded.visible, free_seat = "
                                "excluded.free_seat, reserved = excluded.reserved, seen = excluded.seen WHERE "
                                "shared_rooms.owner = excluded.owner OR NOT {} OR {}",
                                _database.ClockSql(), IsLive("shared_rooms"), kTakesKeptName),
                    {key.first, key.second, HostOf(entry.place), entry.place.port, _owner, ListingText(entry.listing),
                     entry.visible ? 1 : 0, entry.freeSeat ? 1 : 0, entry.reservedUntil != 0 ? entry.ticket : 0,
                     entry.place.host.empty() ? 1 : 0}) > 0;
            if (!wrote) lost.push_back(key);
            return wrote;
        },
        [&](const RoomKey& key) {
            _database.Execute("DELETE FROM shared_rooms WHERE version = ? AND name = ? AND owner = ?",
                              {key.first, key.second, _owner});
        });
}

bool SharedRooms::WriteCounts(const std::map<std::pair<std::string, Place>, std::pair<int, int>>& own,
                              std::map<std::pair<std::string, Place>, std::pair<int, int>>& written) {
    return WriteRows(
        own, written, std::equal_to<>(),
        [&](const std::pair<std::string, Place>& key, const std::pair<int, int>& count) {
            return _database.Execute(
                       fmt::format("INSERT INTO room_counts (version, host, port, owner, players, "
                                   "in_rooms, seen) VALUES (?, ?, ?, ?, ?, ?, {}) ON CONFLICT (version, "
                                   "host, port) DO UPDATE SET owner = excluded.owner, players = "
                                   "excluded.players, in_rooms = excluded.in_rooms, seen = excluded.seen",
                                   _database.ClockSql()),
                       {key.first, HostOf(key.second), key.second.port, _owner, count.first, count.second}) > 0;
        },
        [&](const std::pair<std::string, Place>& key) {
            _database.Execute("DELETE FROM room_counts WHERE version = ? AND host = ? AND port = ? AND owner = ?",
                              {key.first, HostOf(key.second), key.second.port, _owner});
        });
}

void SharedRooms::NoteLost(const std::map<RoomKey, DirectoryEntry>& rooms, const std::vector<RoomKey>& lost) {
    for (const RoomKey& key : lost) {
        // A name kept for a creator sent to another server is that server's to take, and was never listed here.
        const DirectoryEntry& entry = rooms.at(key);
        if (entry.reservedUntil == 0 || entry.place.host.empty()) {
            _log(fmt::format("Another server holds the name of room \"{}\", so it is no longer listed or shared",
                             Printable(key.second)));
        }
        _directory.Disown(key.first, key.second);
    }
}

void SharedRooms::WriteTransaction(const std::function<void()>& write) {
    _database.Transaction([&] {
        if (_stampsGiveUpOnLocks) _database.Execute(kWriteLockTimeout);
        write();
    });
}

bool SharedRooms::IsClaimOutLocked(const RoomKey& key) const {
    const Reservation* reservation = _reservations.Find(key);
    if (reservation == nullptr) return false;
    if (reservation->won) return true;
    return std::any_of(_unanswered.begin(), _unanswered.end(), [&](const std::shared_ptr<Asked>& asked) {
        return asked->serial == reservation->serial && asked->Key() == key;
    });
}

void SharedRooms::DeleteStrays() {
    std::set<std::tuple<std::string, std::string, std::int64_t>> strays;
    const std::vector<tables::Database::Row> rows = _database.Query(
        "SELECT version, name, reserved FROM shared_rooms WHERE owner = ? AND reserved <> 0", 3, {_owner});
    {
        const std::scoped_lock lock(_mutex);
        for (const tables::Database::Row& row : rows) {
            const RoomKey key{row[0], row[1]};
            const std::optional<std::int64_t> ticket = Ticket(row[2]);
            if (!ticket || _written.rooms.contains(key) || IsClaimOutLocked(key)) continue;
            strays.emplace(row[0], row[1], *ticket);
        }
    }
    for (auto stray = strays.begin(); stray != strays.end();) {
        if (!_strays.contains(*stray)) {
            ++stray;
            continue;
        }
        const auto& [version, name, ticket] = *stray;
        WriteTransaction([&] {
            _database.Execute("DELETE FROM shared_rooms WHERE version = ? AND name = ? AND owner = ? AND reserved = ?",
                              {version, name, _owner, ticket});
        });
        {
            const std::scoped_lock lock(_mutex);
            if (!IsClaimOutLocked({version, name})) _reservations.Release({version, name});
        }
        stray = strays.erase(stray);
    }
    _strays = std::move(strays);
}

// A server is forgotten once the clock is a minute past its stamp and this server has seen it gone too: a stall that
// held back everyone's stamps for a minute proves nobody gone, as it does for the rooms.
void SharedRooms::Tidy() {
    WriteTransaction([&] {
        _database.Execute(
            fmt::format("DELETE FROM room_servers WHERE (seen < {0} - {1} AND seen < {3}) OR seen > {0} + {2}",
                        _database.ClockSql(), kForgetMilliseconds, kAheadMilliseconds, _goneBefore.load()));
        for (const char* table : kTables) {
            if (std::string_view(table) == "room_servers") continue;
            _database.Execute(fmt::format(
                "DELETE FROM {0} WHERE NOT EXISTS (SELECT 1 FROM room_servers stamps WHERE stamps.owner IN ({0}.owner, "
                "{0}.owner || '{1}'))",
                table, kSpareStamp));
        }
    });
}

std::vector<std::string> SharedRooms::LiveOwners() {
    std::vector<std::string> owners;
    for (const tables::Database::Row& row : _database.Query(
             fmt::format(
                 "SELECT owner FROM room_servers WHERE owner <> ? AND owner NOT LIKE '%{}' AND {} ORDER BY owner",
                 kSpareStamp, IsLive("room_servers")),
             1, {_owner})) {
        owners.push_back(row[0]);
    }
    return owners;
}

void SharedRooms::PassOver(const std::string& table, const std::string& key, const char* column) {
    const std::string row = table + "\n" + key;
    _unreadableNow.insert(row);
    if (_unreadable.contains(row)) return;
    _unreadable.insert(row);
    _log(fmt::format("Passing over a row of {} whose {} does not read well", table, column));
}

DirectoryPart SharedRooms::Read(const DirectoryPart& own) {
    ++_reads;
    _unreadableNow.clear();
    DirectoryPart part;
    ReadPlaces(own, part);
    ReadRooms(own, part);
    ReadCounts(own, part);
    _unreadable = std::move(_unreadableNow);
    _unreadableNow = {};
    return part;
}

Place SharedRooms::PlaceOf(const std::string& host, int port, const DirectoryPart& own) const {
    const Place here{"", port};
    const bool ours = host == _host && std::find(own.places.begin(), own.places.end(), here) != own.places.end();
    return ours ? here : Place{host, port};
}

void SharedRooms::ReadPlaces(const DirectoryPart& own, DirectoryPart& part) {
    for (const tables::Database::Row& row :
         _database.Query("SELECT r.host, r.port FROM room_places r" + OthersLive(), 2, {_owner})) {
        const std::optional<int> number = PortOf(row[1]);
        if (!IsHost(row[0])) {
            PassOver("room_places", row[0] + "\n" + row[1], "host");
        } else if (!number) {
            PassOver("room_places", row[0] + "\n" + row[1], "port");
        } else {
            part.places.push_back(PlaceOf(row[0], *number, own));
        }
    }
}

void SharedRooms::ReadRooms(const DirectoryPart& own, DirectoryPart& part) {
    const double steadyNow = SteadySeconds();
    for (const tables::Database::Row& row :
         _database.Query("SELECT r.version, r.name, r.host, r.port, r.listing, r.visible, "
                         "r.free_seat, r.reserved FROM shared_rooms r" +
                             OthersLive(),
                         8, {_owner})) {
        const std::string key = row[0] + "\n" + row[1];
        const std::optional<int> number = PortOf(row[3]);
        const std::optional<RoomListing> listing = ListingFrom(row[4]);
        const std::optional<std::int64_t> ticket = Ticket(row[7]);
        if (!IsName(row[0]) || !IsName(row[1])) {
            PassOver("shared_rooms", key, "name");
        } else if (!IsHost(row[2])) {
            PassOver("shared_rooms", key, "host");
        } else if (!number) {
            PassOver("shared_rooms", key, "port");
        } else if (!listing || listing->name != row[1]) {
            PassOver("shared_rooms", key, "listing");
        } else if (!ticket) {
            PassOver("shared_rooms", key, "reserved");
        } else {
            part.rooms.emplace(
                std::pair(row[0], row[1]),
                DirectoryEntry{.place = PlaceOf(row[2], *number, own),
                               .listing = *listing,
                               .visible = row[5] == "1",
                               .freeSeat = row[6] == "1",
                               .reservedUntil = *ticket != 0 ? steadyNow + RoomDirectory::kReservationSeconds : 0,
                               .ticket = *ticket});
        }
    }
}

void SharedRooms::ReadCounts(const DirectoryPart& own, DirectoryPart& part) {
    for (const tables::Database::Row& row :
         _database.Query("SELECT r.version, r.host, r.port, r.players, r.in_rooms FROM room_counts r" + OthersLive(), 5,
                         {_owner})) {
        const std::string key = row[0] + "\n" + row[1] + "\n" + row[2];
        const std::optional<int> number = PortOf(row[2]);
        const std::optional<int> players = CountOf(row[3]);
        const std::optional<int> inRooms = CountOf(row[4]);
        if (!IsName(row[0]) || !IsHost(row[1])) {
            PassOver("room_counts", key, "version or host");
        } else if (!number) {
            PassOver("room_counts", key, "port");
        } else if (!players || !inRooms || *inRooms > *players) {
            PassOver("room_counts", key, "count");
        } else {
            part.counts[{row[0], PlaceOf(row[1], *number, own)}] = {*players, *inRooms};
        }
    }
}

}  // namespace vantorra::server::rooms
