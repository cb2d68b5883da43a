// A stop signal that comes while the server starts, waiting on its database.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "server/serve.h"
#include "server/tables/database.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

using Clock = std::chrono::steady_clock;

// ThreadSanitizer sleeps this long as a process ends, to catch what its threads still do (atexit_sleep_ms).
#if defined(__SANITIZE_THREAD__)
constexpr double kSanitizerExitSeconds = 1;
#else
constexpr double kSanitizerExitSeconds = 0;
#endif

// What the start waits on.
enum class Hold {
    // Another connection holds PostgreSQL's lock for making the tables.
    TablesLock,
    // PostgreSQL is stopped (SIGSTOP): it takes connections and answers nothing.
    StoppedDatabase,
    // Another connection holds the rooms' tables: on PostgreSQL in ACCESS EXCLUSIVE mode, on SQLite the file's lock
    // for writing.
    RoomTables,
    // Another connection holds a fresh SQLite file's lock for writing.
    FreshFile,
};

struct Case {
    std::string name;
    bool postgres;
    Hold hold;
    bool sharing;
    int stop = SIGTERM;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class StoppedWhileStarting : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (GetParam().postgres) {
            if (ThrowAwayPostgres::FindPrograms().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
            postgres.emplace();
            database = postgres->Connection();
        } else {
            database = folder.Path() + "/server.sqlite";
        }
    }

    server::ServerOptions Options() const {
        const Case& c = GetParam();
        server::ServerOptions options{.dataFolder = folder.Path() + "/data",
                                      .database = database,
                                      .workers = 1,
                                      .shareRoomsAs = c.sharing ? "127.0.0.1" : "",
                                      .web = !c.sharing};
        return options;
    }

    // Makes the process in which the server starts once Go is called, made while this one has no threads and no
    // connection to the database: SQLite's locks, and a connection's transaction, would be shared with it.
    void Fork() {
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        child = fork();
        ASSERT_GE(child, 0);
        if (child != 0) {
            close(go[0]);
            _go = go[1];
            return;
        }
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(2);
        const int file = open(LogPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        const server::LogSink log = [file](std::string_view line) {
            const std::string text = std::string(line) + "\n";
            [[maybe_unused]] const auto written = write(file, text.data(), text.size());
        };
        server::ServerOptions options = Options();
        options.log = log;
        options.opened = [log](const server::Server&) { log("Open to players"); };
        _exit(server::Serve(std::move(options), {.stopSignals = stopSignals,
                                                 .failed = [log](std::string_view reason) { log(reason); },
                                                 .endAtOnce = [] { _exit(0); }}));
    }

    void TearDown() override {
        if (child <= 0) return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    std::string LogPath() const { return folder.Path() + "/log"; }
    std::string Log() const {
        std::ifstream file(LogPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Waits up to `most` for the process to end; its status, or none.
    static std::optional<int> AwaitEnd(pid_t child, std::chrono::milliseconds most) {
        const auto until = Clock::now() + most;
        do {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (Clock::now() < until);
        return std::nullopt;
    }

    // Starts the server, and stops it once it says that it is not open yet; runs while the start waits.
    void StartAndStop() {
        const auto started = Clock::now();
        ASSERT_EQ(write(_go, "g", 1), 1);
        while (Log().find("Not open to players") == std::string::npos && Clock::now() < started + kMostUntilTold) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const double told = std::chrono::duration<double>(Clock::now() - started).count();
        kill(child, GetParam().stop);
        const auto stopped = Clock::now();
        const std::optional<int> status = AwaitEnd(child, std::chrono::seconds(10));
        const double took = std::chrono::duration<double>(Clock::now() - stopped).count();
        if (status) child = 0;
        const std::string log = Log();
        std::cout << "Told after " << told << " s; ended " << took << " s after the signal\n";
        EXPECT_THAT(log, testing::HasSubstr("Not open to players"));
        EXPECT_LT(told, server::kQuietStartSeconds + 0.5) << log;
        ASSERT_TRUE(status) << "still running 10 s after the signal\n" << log;
        EXPECT_LT(took, 1.0 + kSanitizerExitSeconds) << log;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n" << log;
        EXPECT_THAT(log, testing::HasSubstr("Shutting down"));
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("Open to players")));
    }

    static constexpr auto kMostUntilTold = std::chrono::seconds(3);

    TemporaryFolder folder;
    std::optional<ThrowAwayPostgres> postgres;
    std::string database;
    pid_t child = 0;

private:
    int _go = -1;
};

// Whatever the start waits on, on either database, SIGTERM or SIGINT ends the server within a second, with status 0,
// and its workers never open; the log says that it is not open as the wait begins.
TEST_P(StoppedWhileStarting, TheServerEndsWithinASecondAndNeverOpens) {
    const Case& c = GetParam();
    if (c.hold == Hold::RoomTables) {
        // The tables are there, and a server has started and stopped on them.
        const server::Server made(Options());
    }
    Fork();
    struct Undone {};
    switch (c.hold) {
        case Hold::TablesLock: {
            const std::unique_ptr<server::tables::Database> holder = server::tables::Database(database).Apart(1);
            // The servers' lock while they make their tables.
            constexpr std::int64_t kTablesLock = 0x76616e746f727261;
            holder->Query("SELECT 1 FROM (SELECT pg_advisory_lock(?)) AS held", 1, {kTablesLock});
            StartAndStop();
            break;
        }
        case Hold::StoppedDatabase:
            postgres->SignalAll(SIGSTOP);
            StartAndStop();
            postgres->SignalAll(SIGCONT);
            break;
        case Hold::RoomTables:
        case Hold::FreshFile: {
            server::tables::Database holder(database);
            try {
                holder.Transaction([&] {
                    if (!c.postgres) {
                        holder.Execute("CREATE TABLE IF NOT EXISTS held (x BIGINT)");
                        holder.Execute("INSERT INTO held VALUES (1)");
                    } else {
                        holder.Execute(
                            "LOCK TABLE room_servers, shared_rooms, room_places, room_counts IN ACCESS "
                            "EXCLUSIVE MODE");
                    }
                    StartAndStop();
                    throw Undone();
                });
            } catch (const Undone&) {
            }
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(During, StoppedWhileStarting,
                         testing::Values(Case{"PostgresTablesLock", true, Hold::TablesLock, false},
                                         Case{"PostgresTablesLockWhileSharing", true, Hold::TablesLock, true, SIGINT},
                                         Case{"PostgresStopped", true, Hold::StoppedDatabase, false},
                                         Case{"PostgresStoppedWhileSharing", true, Hold::StoppedDatabase, true, SIGINT},
                                         Case{"PostgresRoomTablesLocked", true, Hold::RoomTables, true},
                                         Case{"SqliteRoomTablesLocked", false, Hold::RoomTables, true, SIGINT},
                                         Case{"SqliteFreshFileLocked", false, Hold::FreshFile, false}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace vantorra
