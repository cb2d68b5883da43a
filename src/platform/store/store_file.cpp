/*
 * Loads the settings from a SQLite file into TheEntries at start and writes changed keys back in
 * one transaction per commit. The constructor locks the folder, opens and checks the database, and
 * on damage moves the file aside and opens a new one. Commit hands the changed keys to
 * WriteChanges; on failure it rolls back, keeps the keys and rests for a number of calls before it
 * tries again. The destructor makes a last attempt, then closes the database before it gives up
 * the lock.
 */
#include "platform/store/store_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <utility>

#include "common/private_file.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/store/entries.h"

namespace vantorra::store {
namespace {

constexpr int kCommitsBetweenRetries = 60;

// With a write-ahead log a commit needs no flush to be whole, so it fits in a frame.
constexpr const char* kSetUp =
    "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value) WITHOUT ROWID";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// When the SQL cannot be prepared the pointer stays null, and callers test for that. Otherwise the
// guard finalizes the statement when it goes out of scope.
Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

std::string TextOf(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The byte count is asked for after the text, as SQLite requires, and keeps text with embedded
    // zero bytes whole. SQL NULL becomes an empty string.
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

Entry EntryOf(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(row, column)};
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        default: return TextOf(row, column);
    }
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC means that SQLite does not copy the bytes, so the string must live until the
    // statement has run. WriteChanges binds strings owned by TheEntries, which it does not alter
    // meanwhile.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void Bind(sqlite3_stmt* statement, int index, const Entry& entry) {
    if (const auto* integer = std::get_if<std::int64_t>(&entry)) sqlite3_bind_int64(statement, index, *integer);
    if (const auto* number = std::get_if<float>(&entry)) sqlite3_bind_double(statement, index, *number);
    if (const auto* text = std::get_if<std::string>(&entry)) BindText(statement, index, *text);
}

constexpr std::string_view kElsewhere = "or start the game with --data-dir and another folder";

bool IsDiskFull(const std::string& folder) {
    struct statvfs disk {};
    // Counts the blocks open to ordinary users. If the query itself fails, the disk is taken as
    // not full.
    return statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

int LockFolder(const std::string& folder) {
    std::error_code error;
    // The profile holds the key to the player's rows on the server: it is for its owner alone.
    if (std::filesystem::create_directories(folder, error)) {
        // Applies to a folder made just now; one that already existed keeps its permissions.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    const int lock = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        // When the folder could not be made, that says why.
        const std::string reason = error ? error.message() : std::strerror(errno);
        throw Error(fmt::format("The game cannot write to its folder {} ({}). Make the folder writable, {}.", folder,
                                reason, kElsewhere));
    }
    // LOCK_NB makes this fail at once instead of waiting for the other game. The system drops the
    // lock when the descriptor closes, even after a crash, so a leftover lock file blocks nobody.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        throw Error(fmt::format("Another game is already using the folder {}. Close it, {}.", folder, kElsewhere));
    }
    return lock;
}

}  // namespace

// The lock is taken before the database is touched. A constructor that throws gets no destructor
// call, so each failing path below closes the lock itself.
StoreFile::StoreFile(const std::string& folder, std::function<void(const std::string&)> tellPlayer)
    : _path(folder + "/settings.db"), _tellPlayer(std::move(tellPlayer)), _lock(LockFolder(folder)) {
    std::error_code error;
    if (std::filesystem::is_directory(_path, error)) {
        ::close(_lock);
        throw Error(
            fmt::format("{} is a folder, where the game keeps the player's profile in a file. Move that folder "
                        "away, {}.",
                        _path, kElsewhere));
    }
    int result = Open();
    // Just these two results mean damage. With any other error the file stays where it is and the
    // constructor raises.
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) {
        SetAside();
        result = Open();
    }
    const bool isFull = IsDiskFull(folder);
    if (result == SQLITE_OK) {
        // Reading works on a full disk, and commits are retried until there is room.
        if (isFull) {
            // Starting out as failing keeps Commit from telling the player a second time, and lets
            // the first success log that saving works again.
            _isFailing = true;
            _tellPlayer(
                fmt::format("The disk that holds {} is full. The game starts, but it cannot save your "
                            "progress until there is room on that disk; it keeps trying.",
                            folder));
        }
        return;
    }
    Close();
    ::close(_lock);
    if (isFull) {
        throw Error(
            fmt::format("The disk that holds {} is full, and the game has no profile there to start from. Make "
                        "room on that disk, {}.",
                        folder, kElsewhere));
    }
    throw Error(fmt::format("The game cannot open its profile {} ({}). Move it away, {}.", _path,
                            sqlite3_errstr(result), kElsewhere));
}

StoreFile::~StoreFile() {
    // Lifts the rest after a failure, so the last changes get one more attempt.
    _commitsToSkip = 0;
    Commit();
    Close();
    ::close(_lock);
}

void StoreFile::Close() {
    // SQLite refuses to close while prepared statements remain, so ReadAll and WriteChanges hold
    // theirs in guards that end with the call. A failed open can still leave a handle that needs
    // closing.
    sqlite3_close(_database);
    _database = nullptr;
}

int StoreFile::Open() {
    // Drops rows that an earlier attempt read before it met the damage.
    TheEntries() = {};
    for (const std::string& problem : common::KeepPrivate(_path)) {
        log::Warning(problem);
    }
    int result = sqlite3_open(_path.c_str(), &_database);
    // Opening hardly reads the file, so a file that is no database shows itself in these first
    // statements.
    if (result == SQLITE_OK) result = Execute(_database, kSetUp);
    return result == SQLITE_OK ? ReadAll() : result;
}

int StoreFile::ReadAll() {
    const Statement check = Prepare(_database, "PRAGMA quick_check");
    const Statement rows = Prepare(_database, "SELECT key, value FROM settings");
    // A query that cannot be prepared counts as damage too, which makes the constructor set the
    // file aside.
    if (!check || !rows) return SQLITE_CORRUPT;
    int result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return result;
    // The check yields a single row "ok" for a sound file and descriptions of problems otherwise.
    if (TextOf(check.get(), 0) != "ok") return SQLITE_CORRUPT;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        TheEntries().values[TextOf(rows.get(), 0)] = EntryOf(rows.get(), 1);
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

void StoreFile::SetAside() {
    // Closing must not fold the log into the damaged file.
    sqlite3_db_config(_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    std::string aside;
    // Looks for the first free name: with damaged-1 present, the file becomes damaged-2, so
    // earlier copies are not overwritten.
    for (int number = 1; aside.empty() || files::Exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", _path, number);
    }
    std::error_code error;
    // The log moves along under the matching name, because one left behind would lie next to the
    // new database. It may not exist, and the next rename overwrites this error, so moving the
    // main file decides whether the player is told.
    std::filesystem::rename(_path + "-wal", aside + "-wal", error);
    std::filesystem::rename(_path, aside, error);
    if (!error)
        _tellPlayer(
            fmt::format("Your saved profile is damaged. It has been kept as {}, and the game starts with a new one. "
                        "If you were signed in, sign in again to get your progress back.",
                        aside));
}

int StoreFile::WriteChanges() {
    const Statement write = Prepare(_database, "INSERT OR REPLACE INTO settings VALUES (?, ?)");
    const Statement remove = Prepare(_database, "DELETE FROM settings WHERE key = ?");
    if (!write || !remove) return SQLITE_ERROR;
    if (const int result = Execute(_database, "BEGIN"); result != SQLITE_OK) return result;
    for (const std::string& key : TheEntries().changed) {
        const auto entry = TheEntries().values.find(key);
        // A changed key that still has a value is inserted or replaced; one without was removed,
        // and its row is deleted.
        sqlite3_stmt* statement = entry != TheEntries().values.end() ? write.get() : remove.get();
        BindText(statement, 1, key);
        if (statement == write.get()) Bind(statement, 2, entry->second);
        sqlite3_step(statement);
        // Reset returns the error of the step before it, which is why that result is not read, and
        // readies the statement for the next key. Returning here leaves the transaction open for
        // Commit to roll back.
        if (const int result = sqlite3_reset(statement); result != SQLITE_OK) return result;
    }
    return Execute(_database, "COMMIT");
}

void StoreFile::Commit() {
    // Calls without changes do not use up the rest. After a failure the next 60 calls with changes
    // return here, and the one after them tries again.
    if (TheEntries().changed.empty() || _commitsToSkip-- > 0) return;
    const int result = WriteChanges();
    const bool wasFailing = std::exchange(_isFailing, result != SQLITE_OK);
    _commitsToSkip = _isFailing ? kCommitsBetweenRetries : 0;
    if (!_isFailing) {
        // The keys are cleared on success alone, so a later attempt covers the failed changes and
        // those made since.
        TheEntries().changed.clear();
        if (wasFailing) log::Info("Saving works again");
        return;
    }
    Execute(_database, "ROLLBACK");
    // The player hears of the first failure in a row, not of each retry.
    if (!wasFailing) {
        _tellPlayer(fmt::format(
            "Your progress cannot be saved to {}: {}. The game keeps trying; what was saved before is safe.", _path,
            sqlite3_errstr(result)));
    }
}

}  // namespace vantorra::store
