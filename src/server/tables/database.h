#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/value.h"
#include "server/log.h"

namespace vantorra::server::tables {

// How a server opens its database.
struct DatabaseSetup {
    // Set, other servers share the database's rooms: a SQLite file that this process could only keep to itself is
    // refused.
    bool shared = false;
    // Takes what the operator should know about the database's files.
    LogSink log;
};

// The back end's tables, in SQLite or PostgreSQL behind the same statements. Each "?" of a statement is bound to the
// next value, an integer or a text. Any thread may call; a failure raises std::runtime_error, whose text holds no
// value, and Database::LostConnection when the connection proved lost: the statement may or may not have taken
// effect, the connection is made again, and the others are looked at before their next use.
class Database {
public:
    class LostConnection : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Every column comes back as text, and NULL as the empty text.
    using Row = std::vector<std::string>;

    // A connection string that starts with "postgresql://" or "postgres://", passed to PostgreSQL's client library as
    // given, or else the path of a SQLite file.
    explicit Database(const std::string& location);
    Database(const std::string& location, DatabaseSetup setup);
    ~Database();

    // The same database on connections of its own, `connections` of them at most (SQLite has one): for work that must
    // not wait for another's use of this one's pool.
    std::unique_ptr<Database> Apart(std::size_t connections) const;

    // Returns how many rows it changed.
    std::int64_t Execute(std::string_view sql, const ValueList& values = {});
    std::vector<Row> Query(std::string_view sql, int columns, const ValueList& values = {});
    // The statements that `work` runs on this thread take effect all or, when it raises, not at all. One transaction
    // inside another is part of it.
    void Transaction(const std::function<void()>& work);
    // Runs the statements of `work` on this thread, which make tables and indexes, while no other server on the
    // database runs its own: servers that start together on an empty database do not make one table twice. Each
    // statement takes effect by itself, so one that fails leaves those before it made. When another server has been
    // making them for `patience`, it throws, naming that server's connection.
    void MakeTables(const std::function<void()>& work, std::chrono::milliseconds patience = std::chrono::seconds(30));

    // The path of the SQLite file, or empty for PostgreSQL.
    std::string File() const { return _isPostgres ? std::string() : _location; }

    // How many statements may run at once: the connections of the pool.
    std::size_t ConnectionCount() const;

    // The database's own clock, in milliseconds since 1970, as an expression to write into a statement: the same for
    // every server that uses the database, whatever its own clock says. It is read as the statement runs: a row that
    // the statement sees, stamped with it, is never later, though another transaction stamped it after this one began.
    std::string_view ClockSql() const;

    // Hears what is announced on a channel. PostgreSQL announces; with SQLite, Listen returns null.
    class Listener;
    std::unique_ptr<Listener> Listen(const std::string& channel);
    // Tells the channel's listeners, once this thread's transaction, if any, has taken effect. Nothing on SQLite.
    void Announce(const std::string& channel, const std::string& payload);

private:
    Database(const std::string& location, DatabaseSetup setup, std::size_t connections);

    struct Connections;

    const std::string _location;
    const DatabaseSetup _setup;
    const bool _isPostgres;
    std::unique_ptr<Connections> _connections;
};

// A location as a log may show it: which kind of database, and where, with any password of a connection string
// replaced by "***".
std::string DescribeLocation(std::string_view location);

// A connection of its own that waits for announcements. One thread waits; any thread may wake it.
class Database::Listener {
public:
    Listener(const std::string& location, const std::string& channel);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Waits up to `seconds` for announcements or Wake, and returns the payloads heard. Raises std::runtime_error once
    // the connection is lost.
    std::vector<std::string> Wait(double seconds);
    void Wake();

private:
    struct Connection;

    std::unique_ptr<Connection> _connection;
    int _wake = -1;
};

}  // namespace vantorra::server::tables
