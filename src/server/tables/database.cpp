#include "server/tables/database.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <deque>

#include "common/private_file.h"

namespace vantorra::server {
namespace {

constexpr std::size_t kPostgresConnections = 8;
constexpr int kSqliteBusySeconds = 5;

bool NamesPostgres(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

void OpenSqlite(soci::session& session, const std::string& path) {
    if (path.find('"') != std::string::npos) throw std::runtime_error("its path holds a quotation mark");
    // The tables hold subscribers' mail addresses and the keys to accounts, so the file is for its owner alone.
    common::KeepPrivate(path);
    session.open(soci::sqlite3, "db=\"" + path + "\" timeout=" + std::to_string(kSqliteBusySeconds));
    try {
        session << "PRAGMA journal_mode = WAL";
    } catch (const soci::soci_error&) {
        // On a full disk the log's shared index cannot be made. While this process keeps the file to itself, SQLite
        // holds that index in memory, and the tables can still be read.
        session.close();
        session.open(soci::sqlite3, "db=\"" + path + "\" timeout=" + std::to_string(kSqliteBusySeconds));
        session << "PRAGMA locking_mode = EXCLUSIVE";
        session << "PRAGMA journal_mode = WAL";
    }
    // What was acknowledged survives the end of the process, without a disk flush for each request.
    session << "PRAGMA synchronous = NORMAL";
    session << "PRAGMA mmap_size = 1073741824";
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
        _statement.prepare(WithNamedHoles(sql), soci::details::st_one_time_query);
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

// SOCI's full message lists the bound values, and PostgreSQL's further lines may quote a row.
std::runtime_error WithoutValues(const soci::soci_error& error) {
    const std::string message = error.get_error_message();
    return std::runtime_error("database: " + message.substr(0, message.find('\n')));
}

}  // namespace

struct Database::Connections {
    explicit Connections(std::size_t count) : pool(count) {}

    template <class Work>
    auto Use(Work work) {
        if (inTransaction != nullptr) return Guarded(*inTransaction, work);
        soci::session session(pool);
        return Guarded(session, work);
    }

    template <class Work>
    static auto Guarded(soci::session& session, Work work) {
        try {
            return work(session);
        } catch (const soci::soci_error& error) {
            Revive(session);
            throw WithoutValues(error);
        }
    }

    // A restarted PostgreSQL costs each connection one failed request.
    static void Revive(soci::session& session) {
        try {
            if (!session.is_connected()) session.reconnect();
        } catch (const soci::soci_error&) {
            // The next request that takes this connection tries again.
        }
    }

    soci::connection_pool pool;
    static inline thread_local soci::session* inTransaction = nullptr;
};

Database::Database(const std::string& location) {
    const bool isPostgres = NamesPostgres(location);
    // SQLite takes one writer at a time, so more connections would only wait for each other.
    const std::size_t count = isPostgres ? kPostgresConnections : 1;
    _connections = std::make_unique<Connections>(count);
    try {
        for (std::size_t i = 0; i < count; ++i) {
            soci::session& session = _connections->pool.at(i);
            if (isPostgres) {
                session.open(soci::postgresql, location);
                session << "SET client_min_messages = warning";
            } else {
                OpenSqlite(session, location);
            }
        }
    } catch (const soci::soci_error& error) {
        throw WithoutValues(error);
    }
}

Database::~Database() = default;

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

}  // namespace vantorra::server
