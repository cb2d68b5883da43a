#include "server/tables/database.h"

#include <fmt/core.h>
#include <poll.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sqlite3.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

#include "common/private_file.h"
#include "server/tables/database_library.h"

namespace vantorra::server::tables {
namespace {

constexpr std::size_t kPostgresConnections = 8;
constexpr int kSqliteBusySeconds = 5;
// The advisory lock of PostgreSQL that a server holds while it makes its tables: "vantorra" in ASCII.
constexpr std::int64_t kTablesLock = 0x76616e746f727261;

std::runtime_error WithoutValues(const soci::soci_error& error);

bool NamesPostgres(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

// SQLite asks no busy handler while it turns a new file to its log, so a server that starts beside another tries again.
void TurnToLog(soci::session& session) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSqliteBusySeconds);
    for (;;) {
        try {
            session << "PRAGMA journal_mode = WAL";
            return;
        } catch (const soci::sqlite3_soci_error& error) {
            if ((error.result() & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > until) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void OpenSqlite(soci::session& session, const std::string& path, const DatabaseSetup& setup) {
    if (path.find('"') != std::string::npos) throw std::runtime_error("its path holds a quotation mark");
    // The tables hold subscribers' mail addresses and the keys to accounts, so the file is for its owner alone.
    for (const std::string& problem : common::KeepPrivate(path)) {
        if (setup.log) setup.log("database: " + problem);
    }
    session.open(soci::sqlite3, "db=\"" + path + "\" timeout=" + std::to_string(kSqliteBusySeconds));
    try {
        TurnToLog(session);
    } catch (const soci::sqlite3_soci_error& error) {
        // Another process that holds the file keeps it shared.
        if ((error.result() & 0xff) == SQLITE_BUSY) throw;
        const std::string cause = WithoutValues(error).what();
        // Kept by one server alone, the file would tell every other one that it is locked.
        if (setup.shared) {
            throw std::runtime_error("database: the SQLite file " + path +
                                     " cannot turn to its log, which the servers that share it need (is its disk "
                                     "full?), so this server does not start: " +
                                     cause);
        }
        // On a full disk the log's shared index cannot be made. While this process keeps the file to itself, SQLite
        // holds that index in memory, and the tables can still be read.
        if (setup.log) {
            setup.log("database: the SQLite file " + path +
                      " cannot turn to its log (is its disk full?), so this server keeps it to itself and no other "
                      "process can open it while the server runs: " +
                      cause);
        }
        session.close();
        session.open(soci::sqlite3, "db=\"" + path + "\" timeout=" + std::to_string(kSqliteBusySeconds));
        session << "PRAGMA locking_mode = EXCLUSIVE";
        session << "PRAGMA journal_mode = WAL";
    }
    // What was acknowledged survives the end of the process, without a disk flush for each request.
    session << "PRAGMA synchronous = NORMAL";
    // Pages are read into SQLite's own cache, bounded, and not mapped: a map of the file would count towards the
    // server's resident memory as far as the file had been read, hundreds of MB of saved games.
    session << "PRAGMA mmap_size = 0";
}

std::string WithNamedHoles(std::string_view sql) {
    std::string text;
    int holes = 0;
    for (const char c : sql) {
        text += c == '?' ? ":v" + std::to_string(holes++) : std::string(1, c);
    }
    return text;
}

// A statement with the storage that SOCI binds by address.
class BoundStatement {
public:
    BoundStatement(soci::session& session, std::string_view sql, int columns, const ValueList& values)
        : _row(columns), _indicators(columns), _statement(session) {
        for (const Value& value : values) {
            if (value.IsInteger()) {
                _statement.exchange(soci::use(_integers.emplace_back(value.AsLong())));
            } else {
                _statement.exchange(soci::use(_texts.emplace_back(value.AsText())));
            }
        }
        for (int i = 0; i < columns; ++i) {
            _statement.exchange(soci::into(_row[i], _indicators[i]));
        }
        _statement.alloc();
        library::PrepareOnce(_statement, WithNamedHoles(sql));
        _statement.define_and_bind();
    }

    std::int64_t Execute() {
        _statement.execute(true);
        return _statement.get_affected_rows();
    }

    std::vector<Database::Row> Fetch() {
        std::vector<Database::Row> rows;
        for (bool found = _statement.execute(true); found; found = _statement.fetch()) {
            Database::Row& row = rows.emplace_back(_row);
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (_indicators[i] == soci::i_null) row[i].clear();
            }
        }
        return rows;
    }

private:
    std::deque<long long> _integers;
    std::deque<std::string> _texts;
    Database::Row _row;
    std::vector<soci::indicator> _indicators;
    soci::statement _statement;
};

// The time as the statement reads it, whole milliseconds rounded down: a row stamped by one statement is never later
// than the clock of a statement that sees it. On PostgreSQL that is the clock as the statement runs, not the start of
// its transaction, which may have begun before the row was stamped and committed.
constexpr std::string_view kPostgresClock = "CAST(FLOOR(EXTRACT(EPOCH FROM clock_timestamp()) * 1000) AS BIGINT)";
constexpr std::string_view kSqliteClock = "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)";

// A channel is named in the statement itself, so it may only be a plain word.
void CheckChannel(const std::string& channel) {
    const bool plain = !channel.empty() && std::all_of(channel.begin(), channel.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw std::invalid_argument("a channel is a word of small letters, digits and underscores");
}

// SOCI's full message lists the bound values, and PostgreSQL's further lines may quote a row.
std::runtime_error WithoutValues(const soci::soci_error& error) {
    const std::string message = error.get_error_message();
    return std::runtime_error("database: " + message.substr(0, message.find('\n')));
}

}  // namespace

// The pool, and whether each connection is still to be looked at after another one was found lost: a database that
// went away took all of them, and a connection that is only used now and then would otherwise fail long after.
struct Database::Connections {
    Connections(std::size_t count, std::function<void(soci::session&)> reopen)
        : pool(count), checked(count), reopen(std::move(reopen)) {}

    // Makes a lost connection again, with the setup of a new one where it has any.
    void Reconnect(soci::session& session) {
        if (!reopen) return session.reconnect();
        session.close();
        reopen(session);
    }

    template <class Work>
    auto Use(Work work) {
        if (inTransaction != nullptr) return Guarded(*inTransaction, work);
        const Lease lease(*this);
        Check(lease.position);
        return Guarded(lease.session, work);
    }

    template <class Work>
    auto Guarded(soci::session& session, Work work) {
        try {
            return work(session);
        } catch (const soci::soci_error& error) {
            if (!Revive(session)) throw WithoutValues(error);
            throw LostConnection(WithoutValues(error).what());
        }
    }

    // Returns whether the connection had been lost: then it is made again, and every other one is looked at before
    // its next use. A restarted PostgreSQL costs the pool one failed request.
    bool Revive(soci::session& session) {
        try {
            if (session.is_connected()) return false;
        } catch (const soci::soci_error&) {
        }
        losses.fetch_add(1);
        try {
            Reconnect(session);
        } catch (const std::runtime_error&) {
            // The next request that takes this connection tries again.
        }
        return true;
    }

    void Check(std::size_t position) {
        const std::uint64_t lost = losses.load();
        if (checked[position] == lost) return;
        checked[position] = lost;
        soci::session& session = pool.at(position);
        try {
            if (session.is_connected()) return;
            Reconnect(session);
        } catch (const std::runtime_error&) {
            // The request finds out for itself.
        }
    }

    struct Lease {
        explicit Lease(Connections& connections)
            : owner(connections), position(connections.pool.lease()), session(connections.pool.at(position)) {}
        ~Lease() { owner.pool.give_back(position); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connections& owner;
        std::size_t position;
        soci::session& session;
    };

    soci::connection_pool pool;
    std::atomic<std::uint64_t> losses = 0;
    // By position in the pool, each written only by the one who holds that connection.
    std::vector<std::uint64_t> checked;
    // Opens a SQLite connection as a new one is; none for PostgreSQL, whose client library connects again as before.
    const std::function<void(soci::session&)> reopen;
    // The connection that this thread's statements run on, in a transaction or while the tables are made.
    static inline thread_local soci::session* inTransaction = nullptr;
};

Database::Database(const std::string& location) : Database(location, DatabaseSetup{}) {}

Database::Database(const std::string& location, DatabaseSetup setup)
    : Database(location, std::move(setup), kPostgresConnections) {}

Database::Database(const std::string& location, DatabaseSetup setup, std::size_t connections)
    : _location(location), _setup(std::move(setup)), _isPostgres(NamesPostgres(location)) {
    const bool isPostgres = _isPostgres;
    // SQLite takes one writer at a time, so more connections would only wait for each other.
    const std::size_t count = isPostgres ? std::max<std::size_t>(connections, 1) : 1;
    std::function<void(soci::session&)> reopen;
    if (!isPostgres) reopen = [this](soci::session& session) { OpenSqlite(session, _location, _setup); };
    _connections = std::make_unique<Connections>(count, std::move(reopen));
    try {
        for (std::size_t i = 0; i < count; ++i) {
            soci::session& session = _connections->pool.at(i);
            if (isPostgres) {
                session.open(soci::postgresql, library::ForPostgresBackEnd(location));
                session << "SET client_min_messages = warning";
            } else {
                OpenSqlite(session, location, _setup);
            }
        }
    } catch (const soci::soci_error& error) {
        throw WithoutValues(error);
    }
}

Database::~Database() = default;

std::unique_ptr<Database> Database::Apart(std::size_t connections) const {
    return std::unique_ptr<Database>(new Database(_location, _setup, connections));
}

std::int64_t Database::Execute(std::string_view sql, const ValueList& values) {
    return _connections->Use([&](soci::session& session) { return BoundStatement(session, sql, 0, values).Execute(); });
}

std::vector<Database::Row> Database::Query(std::string_view sql, int columns, const ValueList& values) {
    return _connections->Use(
        [&](soci::session& session) { return BoundStatement(session, sql, columns, values).Fetch(); });
}

void Database::Transaction(const std::function<void()>& work) {
    if (Connections::inTransaction != nullptr) return work();
    _connections->Use([&](soci::session& session) {
        soci::transaction transaction(session);
        Connections::inTransaction = &session;
        try {
            work();
        } catch (...) {
            Connections::inTransaction = nullptr;
            throw;
        }
        Connections::inTransaction = nullptr;
        transaction.commit();
    });
}

namespace {

// Who holds the lock for making the tables, as the log names them.
std::string TablesLockHolder(soci::session& session) {
    const auto holders = BoundStatement(session,
                                        "SELECT l.pid, COALESCE(host(a.client_addr), 'a local socket'), "
                                        "COALESCE(a.application_name, '') FROM pg_locks l "
                                        "LEFT JOIN pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = 'advisory' "
                                        "AND l.granted AND l.objsubid = 1 AND l.classid::text::bigint = ? "
                                        "AND l.objid::text::bigint = ?",
                                        3, {kTablesLock >> 32, kTablesLock & 0xffffffff})
                             .Fetch();
    if (holders.empty()) return "another connection";
    const Database::Row& holder = holders.front();
    return "the connection of server process " + holder.at(0) + " from " + holder.at(1) +
           (holder.at(2).empty() ? "" : " (" + holder.at(2) + ")");
}

// Takes the lock while the tables are made, or throws once another connection has held it for `patience`: a server
// that hangs while it makes them keeps no other from starting without a word. The wait is told as it begins.
void TakeTablesLock(soci::session& session, std::chrono::milliseconds patience, const LogSink& log) {
    const auto until = std::chrono::steady_clock::now() + patience;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience).count();
    for (bool told = false;; told = true) {
        const auto taken =
            BoundStatement(session, "SELECT CASE WHEN pg_try_advisory_lock(?) THEN 1 ELSE 0 END", 1, {kTablesLock})
                .Fetch();
        if (taken.at(0).at(0) == "1") return;
        if (std::chrono::steady_clock::now() >= until) break;
        if (!told && log) {
            log(
                fmt::format("Not open to players until the tables are made: {} holds the lock for making them, and "
                            "this server waits for it up to {} s",
                            TablesLockHolder(session), seconds));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error(
        fmt::format("database: {} has held the lock for making the tables for {} s; end it, or "
                    "the server that it belongs to, and start again",
                    TablesLockHolder(session), seconds));
}

}  // namespace

void Database::MakeTables(const std::function<void()>& work, std::chrono::milliseconds patience) {
    // SQLite takes one writer at a time, and a statement that finds the tables changed under it reads them again.
    if (!_isPostgres || Connections::inTransaction != nullptr) return work();
    _connections->Use([&](soci::session& session) {
        // PostgreSQL finds out that a table was made twice only when the second one is written.
        TakeTablesLock(session, patience, _setup.log);
        Connections::inTransaction = &session;
        const auto release = [&] {
            Connections::inTransaction = nullptr;
            BoundStatement(session, "SELECT CASE WHEN pg_advisory_unlock(?) THEN 1 ELSE 0 END", 1, {kTablesLock})
                .Fetch();
        };
        try {
            work();
        } catch (...) {
            try {
                release();
            } catch (const soci::soci_error&) {
                // A connection that was lost holds the lock no longer.
            }
            throw;
        }
        release();
    });
}

std::string DescribeLocation(std::string_view location) {
    if (!NamesPostgres(std::string(location))) return "SQLite file " + std::string(location);
    std::string shown(location);
    // postgresql://USER:PASSWORD@HOST/NAME?password=PASSWORD&...
    const std::size_t authority = shown.find("://") + 3;
    const std::size_t at = shown.find('@', authority);
    if (at != std::string::npos && at < shown.find_first_of("/?", authority)) {
        const std::size_t colon = shown.find(':', authority);
        if (colon < at) shown.replace(colon + 1, at - colon - 1, "***");
    }
    for (std::size_t parameter = shown.find('?'); parameter != std::string::npos;
         parameter = shown.find('&', parameter + 1)) {
        constexpr std::string_view kPassword = "password=";
        if (shown.compare(parameter + 1, kPassword.size(), kPassword) != 0) continue;
        const std::size_t value = parameter + 1 + kPassword.size();
        const std::size_t end = shown.find('&', value);
        shown.replace(value, end == std::string::npos ? end : end - value, "***");
    }
    return "PostgreSQL database " + shown;
}

std::size_t Database::ConnectionCount() const {
    return _connections->checked.size();
}

std::string_view Database::ClockSql() const {
    return _isPostgres ? kPostgresClock : kSqliteClock;
}

std::unique_ptr<Database::Listener> Database::Listen(const std::string& channel) {
    if (!_isPostgres) return nullptr;
    return std::make_unique<Listener>(_location, channel);
}

void Database::Announce(const std::string& channel, const std::string& payload) {
    if (!_isPostgres) return;
    CheckChannel(channel);
    Query("SELECT pg_notify(?, ?)", 1, {channel, payload});
}

// The listener speaks to PostgreSQL through its client library itself, which reads the connection string as given.
struct Database::Listener::Connection {
    ~Connection() {
        if (connection != nullptr) PQfinish(connection);
    }
    PGconn* connection = nullptr;
};

Database::Listener::Listener(const std::string& location, const std::string& channel)
    : _connection(std::make_unique<Connection>()) {
    CheckChannel(channel);
    _connection->connection = PQconnectdb(location.c_str());
    PGconn* connection = _connection->connection;
    if (connection == nullptr) throw std::runtime_error("database: no connection to listen on");
    const auto failure = [&] {
        const std::string message = PQerrorMessage(connection);
        return std::runtime_error("database: " + message.substr(0, message.find('\n')));
    };
    if (PQstatus(connection) != CONNECTION_OK) throw failure();
    PGresult* result = PQexec(connection, ("LISTEN " + channel).c_str());
    const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!listening) throw failure();
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wake < 0) throw std::runtime_error("database: no way to wake a listener");
}

Database::Listener::~Listener() {
    if (_wake >= 0) ::close(_wake);
}

std::vector<std::string> Database::Listener::Wait(double seconds) {
    PGconn* connection = _connection->connection;
    std::vector<std::string> heard;
    const auto take = [&] {
        while (PGnotify* notice = PQnotifies(connection)) {
            heard.emplace_back(notice->extra != nullptr ? notice->extra : "");
            PQfreemem(notice);
        }
    };
    take();
    if (!heard.empty()) return heard;
    std::array<pollfd, 2> waited{{{PQsocket(connection), POLLIN, 0}, {_wake, POLLIN, 0}}};
    if (waited[0].fd < 0) throw std::runtime_error("database: the listening connection is lost");
    // A signal that interrupts the wait leaves the connection as it was, so the wait goes on for what is left of it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
    for (;;) {
        const std::chrono::duration<double> left = until - std::chrono::steady_clock::now();
        const int milliseconds = static_cast<int>(std::ceil(std::max(0.0, left.count()) * 1000));
        if (poll(waited.data(), waited.size(), milliseconds) >= 0) break;
        if (errno != EINTR) throw std::runtime_error("database: the listening connection is lost");
    }
    if ((waited[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto got = ::read(_wake, &count, sizeof(count));
    }
    if (waited[0].revents != 0) {
        if (PQconsumeInput(connection) == 0 || PQstatus(connection) != CONNECTION_OK) {
            throw std::runtime_error("database: the listening connection is lost");
        }
        take();
    }
    return heard;
}

void Database::Listener::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto put = ::write(_wake, &one, sizeof(one));
}

}  // namespace vantorra::server::tables
