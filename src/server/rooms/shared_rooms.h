#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "server/log.h"
#include "server/rooms/directory.h"
#include "server/tables/database.h"

namespace vantorra::server::rooms {

// Shares the directory with every server on the same database. Threads of its own talk to the database, so that none
// of the workers ever waits on it. One stamps the server's row of `room_servers` with the database's clock at each
// pass, on a connection of its own. One writes, at each pass, what has changed of its workers, rooms and counts, and
// reads the others' rows when one of them announces a change (PostgreSQL, heard on a listener's connection of its
// own), at most once a pass however many do, and else at each pass, on a connection of its own too, so that a pool
// that the web back end keeps busy holds it back in no pass. The rows of a server whose stamp is stale count for
// nothing. Up to three threads (one on SQLite), on connections of their own, ask the database who may take a new room's
// name, the addresses of the askers in turn: the database decides. And one answers the claims whose deadline has come.
// Each answer goes as mail to the worker that asked. Whatever fails in any of them is logged, and the thread goes on.
// Whoever writes to the database is trusted. Clients reach this server's workers at `host`.
class SharedRooms {
public:
    static constexpr double kPassSeconds = 0.25;
    // A server is gone when its stamp is later than the database's clock, or when the reader has seen this much time
    // pass since it, with the database answering the reader's own stamps: each of them counts the time since the one
    // before, but for at most two passes. So neither a slow moment of the reader, which holds back its own stamps, nor
    // a lock or a stall of the database that holds back every stamp, takes anybody for gone; nor does a lock that
    // another connection holds on a server's row, since its stamp then goes to a second row. A server that has just
    // started takes nobody for gone until it has seen this much time pass itself. The others withdraw a server's rooms
    // within about 3.5 s of its end, however it ended, but for a reader whose own stamps were held back meanwhile,
    // which judges later by about the time that they were held.
    static constexpr double kGoneSeconds = 3;
    // A claim that the database has not answered in this time is unanswered: the creator may try again.
    static constexpr double kClaimSeconds = 2;
    // The reservation rows that this server may hold at once for the claims of one address, and for all. The last
    // kKeptForNewcomers of them go only to addresses that hold none. Below them, as the addresses that hold rows grow
    // many, each holds no more than its even share with room kept for one address more: an address takes another row
    // only while (its rows + 1) x (holders + 1) is at most kMostReserved - kKeptForNewcomers, the holders counting the
    // asker. Up to 111 holders only the bound of an address binds. So however the sweeping addresses come, in turn or
    // one after another, they keep a newcomer out only when at least 624 of them hold rows at once (112 at their 32
    // and 512 at one each). A claim beyond any of these is unanswered, and asks nothing of the database. A row counts
    // from its claim until it is a room's or deleted.
    static constexpr std::size_t kMostReservedPerAddress = 32;
    static constexpr std::size_t kMostReserved = 4096;
    static constexpr std::size_t kKeptForNewcomers = kMostReserved / 8;
    // Whether an address that holds `held` rows may take one more, while `holders` addresses hold rows, the asker
    // counted, and `total` rows are held in all.
    static constexpr bool MayReserveAnother(std::size_t held, std::size_t holders, std::size_t total) {
        constexpr std::size_t kShared = kMostReserved - kKeptForNewcomers;
        if (held == 0) return total < kMostReserved;
        return total < kShared && held < kMostReservedPerAddress && (held + 1) * (holders + 1) <= kShared;
    }

    // `shared` runs once, when this server first shares: its stamp is in, and a pass has written its rows and read the
    // others'. That is at once, on the constructor's thread, while the database answers; else later, on the sharing
    // thread, with a line in the log meanwhile. Until then the server should serve no player: it has no word from the
    // database on any name.
    SharedRooms(tables::Database& database, RoomDirectory& directory, std::string host, LogSink log,
                std::function<void()> shared = nullptr);
    ~SharedRooms();
    SharedRooms(const SharedRooms&) = delete;
    SharedRooms& operator=(const SharedRooms&) = delete;

    // Asks whether the name may be kept for a new room at the place and for the holder of the ticket, and answers by
    // the reply, from a thread of this one's. The database decides, against every server; when it does not answer
    // within kClaimSeconds, nobody has the name.
    void Claim(RoomDirectory::ClaimAsked asked, RoomDirectory::ClaimReply reply);
    // Whether a claim from the address would be asked, rather than refused for the rows held: the address's, against
    // its bound and its share, and all.
    bool MayClaim(const std::string& address) const;

    // How often the others' rows have been read.
    std::uint64_t Reads() const { return _reads; }

private:
    using RoomKey = std::pair<std::string, std::string>;
    // This server's rows as they stand in the database.
    struct Written {
        std::map<Place, bool> places;
        std::map<RoomKey, DirectoryEntry> rooms;
        std::map<std::pair<std::string, Place>, std::pair<int, int>> counts;
    };
    // A claim, answered once: by the database's word, or as unanswered at its deadline, whichever comes first.
    struct Asked {
        RoomDirectory::ClaimAsked asked;
        RoomDirectory::ClaimReply reply;
        std::uint64_t serial = 0;
        double deadline = 0;
        std::atomic<bool> answered = false;
        // Returns whether this was the answer.
        bool Answer(RoomDirectory::Claimed claimed) {
            if (answered.exchange(true)) return false;
            reply.Send(claimed);
            return true;
        }
        RoomKey Key() const { return {asked.version, asked.name}; }
    };
    // A reservation row that a claim may have written, and whose claim it was.
    struct Reservation {
        std::string address;
        std::uint64_t serial = 0;
        // The database gave the name.
        bool won = false;
        // A write has taken it since: the row is known to the writer.
        bool known = false;
    };
    // The reservation rows that claims may have written, by name, and how many of them each address holds. A claim
    // takes its name's reservation, and Release alone gives one back, so that the rows and the counts agree: when the
    // claim is lost or unanswered, when a later claim of the name takes its place, when the writer has written its row
    // as a room or deleted it, and when its row is deleted as a stray. Kept under the lock of the shared rooms.
    class Reservations {
    public:
        Reservation* Find(const RoomKey& key);
        const Reservation* Find(const RoomKey& key) const;
        // Takes the name for a claim, in place of an earlier claim's.
        void Take(const RoomKey& key, const std::string& address, std::uint64_t serial);
        void Release(const RoomKey& key);
        // Releases each for which `done` holds.
        void ReleaseWhere(const std::function<bool(const RoomKey& key, const Reservation& reservation)>& done);
        std::size_t HeldBy(const std::string& address) const;
        std::size_t Holders() const { return _byAddress.size(); }
        std::size_t Total() const { return _rows.size(); }

    private:
        std::map<RoomKey, Reservation> _rows;
        std::map<std::string, std::size_t> _byAddress;
    };
    // What the claims left for the next write: whether this server's rows were forgotten, and the names won.
    struct Pending {
        bool forgotten = false;
        std::vector<RoomKey> won;
    };

    void Run();
    // Runs `shared` once this server has stamped and shared; returns whether it has.
    bool NoteShared() noexcept;
    void RunStamps();
    // Asks the database, one claim after another, the askers' addresses in turn; on PostgreSQL a few of these run at
    // once.
    void RunClaims();
    // Answers the claims whose deadline has come, however long the database takes.
    void RunDeadlines();
    // Stamps this server's row, or writes it again when it was forgotten.
    void Stamp();
    // Reads back this server's latest stamp, counts the time seen to pass since the one before, and moves the moment
    // before which the others' stamps are of servers gone.
    void NoteOwnStamp();
    RoomDirectory::Claimed Decide(const Asked& asked);
    // One pass: what has changed, and the others' rows when they are to be read. Returns whether it all went through.
    bool Share();
    // Reads the others' rows for the changes that they have announced.
    void ReadAnnounced();
    void Listen();
    // In a catch: logs the first failure to listen, and falls back to reading at each pass.
    void Deafen() noexcept;
    // In a catch: logs the line and the kind of failure.
    void Tell(std::string_view line) noexcept;
    // Answers the claim; an answer that fails counts as given, with a line. `wasAnswer` is false when it came late.
    void Answer(Asked& asked, RoomDirectory::Claimed claimed, bool& wasAnswer) noexcept;
    // Under the lock: whether a claim from the address may take a row, in place of `replaced` when that is set.
    bool MayReserveLocked(const std::string& address, const Reservation* replaced) const;
    // The next claim to ask, the asker's address taking its turn; null when there is none. Under the lock.
    std::shared_ptr<Asked> NextAskedLocked();
    // After the database's word: a name won is left to the writer, any other gives back its reservation.
    void NoteDecided(const Asked& asked, RoomDirectory::Claimed claimed);
    // The reservations whose rows the writer has since written as rooms, or deleted, count no more.
    void ForgetWrittenReservations();
    Pending TakePending();
    // Returns whether anything was written. A room whose row another living server holds is disowned; one whose row
    // has gone is written again, with a line in the log.
    bool Write(const DirectoryPart& own, const Pending& pending);
    // The rooms to write: a name whose claim is still out is left as it stands in the database.
    std::map<RoomKey, DirectoryEntry> RoomsToWrite(const DirectoryPart& own) const;
    // Forgets the rows written that the database no longer holds as this server's, as one that another server took
    // or deleted, so that the write takes them for new: a room's row is written again, or the room is disowned when
    // another living server holds its name. Their names go to _goneRows.
    void ForgetGoneRows();
    // Each writes what has changed of one table, within the write's transaction, and returns whether it did.
    bool WritePlaces(const std::vector<Place>& own, std::map<Place, bool>& written);
    bool WriteRooms(const std::map<RoomKey, DirectoryEntry>& rooms, std::map<RoomKey, DirectoryEntry>& written,
                    std::vector<RoomKey>& lost);
    bool WriteCounts(const std::map<std::pair<std::string, Place>, std::pair<int, int>>& own,
                     std::map<std::pair<std::string, Place>, std::pair<int, int>>& written);
    // Disowns the rooms whose rows the database kept for another server.
    void NoteLost(const std::map<RoomKey, DirectoryEntry>& rooms, const std::vector<RoomKey>& lost);
    void Tidy();
    // This server's reservation rows that neither the writer nor a claim holds, as one whose claim ended without
    // being noted: one found so at two tidies in a row, with the same ticket, is deleted, and its count with it.
    void DeleteStrays();
    // A transaction of the writer's; on PostgreSQL each of its statements gives up on a lock after 2 s.
    void WriteTransaction(const std::function<void()>& write);
    bool IsClaimOutLocked(const RoomKey& key) const;
    DirectoryPart Read(const DirectoryPart& own);
    // Each reads one table's rows of the other living servers into `part`, passing over those that do not read well.
    void ReadPlaces(const DirectoryPart& own, DirectoryPart& part);
    void ReadRooms(const DirectoryPart& own, DirectoryPart& part);
    void ReadCounts(const DirectoryPart& own, DirectoryPart& part);
    // Another server names this one's workers by this server's host; here they have none.
    Place PlaceOf(const std::string& host, int port, const DirectoryPart& own) const;
    std::string HostOf(const Place& place) const { return place.host.empty() ? _host : place.host; }
    std::vector<std::string> LiveOwners();
    // Passes over a row that does not read well, with one line in the log for as long as the row is there.
    void PassOver(const std::string& table, const std::string& key, const char* column);
    // The statement's condition that the owner of table `rows` has a fresh stamp.
    std::string IsLive(const char* rows) const;
    // The condition that the row `r` is another living server's.
    std::string OthersLive() const { return " WHERE r.owner <> ? AND " + IsLive("r"); }

    // The connections of the sharing thread, the stamp and the claims: a pool that others keep busy holds back none.
    const std::unique_ptr<tables::Database> _sharingDatabase;
    tables::Database& _database;
    const std::unique_ptr<tables::Database> _stampDatabase;
    const std::unique_ptr<tables::Database> _claimDatabase;
    RoomDirectory& _directory;
    const std::string _host;
    const LogSink _log;
    // Tells this server's rows from the others'.
    const std::string _owner;

    // Runs once, when this server first shares; empty since.
    std::function<void()> _shared;
    // A stamp of this server's has gone through.
    std::atomic<bool> _stamped = false;

    // Kept by the thread that shares.
    bool _failing = false;
    Written _written;
    // The rows forgotten as gone since the last write that went through, to be told of in the log once written.
    std::vector<RoomKey> _goneRows;
    // This server's reservation rows that the last tidy found held by nothing: version, name and ticket.
    std::set<std::tuple<std::string, std::string, std::int64_t>> _strays;
    std::unique_ptr<tables::Database::Listener> _listener;
    bool _mayListen = true;
    bool _deaf = false;
    double _listenedAt = 0;
    double _readAt = 0;
    // Another server has announced a change since the last read.
    bool _announced = false;
    std::atomic<std::uint64_t> _reads = 0;
    int _passes = 0;
    std::vector<std::string> _liveOwners;
    // The database lets the stamp give up on a lock (PostgreSQL). Set before the threads start.
    bool _stampsGiveUpOnLocks = false;
    // This server's own stamps, in the database's milliseconds, each with the time seen to pass up to it with the
    // database answering, as far back as kGoneSeconds of that time; kept by the thread that stamps.
    std::deque<std::pair<std::int64_t, std::int64_t>> _answered;
    // The stamps older than this are of servers gone: the moment kGoneSeconds of that time before the latest stamp,
    // and -1, nobody, until this server has seen as much pass.
    std::atomic<std::int64_t> _goneBefore = -1;
    // When the sharing thread's pass last moved on, 0 between passes; the stamp thread stops stamping once it has not
    // moved for kGoneSeconds, and says so once.
    std::atomic<double> _passMovedAt = 0;
    bool _stuckTold = false;
    std::set<std::string> _unreadable;
    std::set<std::string> _unreadableNow;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    // The stamp was found forgotten, and with it every other row of this server: all are written again.
    bool _forgotten = false;
    // Names that the database gave this server, in time or after their creators had been told no: the next write
    // takes their rows for written, and deletes them unless the directory keeps the names.
    std::vector<RoomKey> _won;
    // To be asked, by the asker's address, and the addresses in the order of their turns: those that ask for the
    // one name they hold take every other turn ahead of those that hold more, so that a sweep of many names from
    // many addresses keeps no newcomer waiting behind a claim of each of them, and newcomers keep nobody out.
    std::map<std::string, std::deque<std::shared_ptr<Asked>>> _asked;
    std::deque<std::string> _newcomerTurns;
    std::deque<std::string> _turns;
    bool _wasNewcomersTurn = false;
    std::uint64_t _lastSerial = 0;
    Reservations _reservations;
    std::vector<std::shared_ptr<Asked>> _unanswered;
    std::condition_variable _claimWake;
    // The names whose claims are being asked now, and what wakes a claim of one of them that waits for its turn.
    std::set<RoomKey> _deciding;
    std::condition_variable _decidedWake;
    std::condition_variable _deadlineWake;
    std::thread _thread;
    std::thread _stamps;
    std::vector<std::thread> _claims;
    std::thread _deadlines;
};

}  // namespace vantorra::server::rooms
