// A database file beside other processes that use it, and the tables of servers that start together.
#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <latch>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "server/server.h"
#include "server/tables/database.h"
#include "support/raw_http.h"
#include "support/relay_peer.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

server::ServerOptions SharingOn(const std::string& database) {
    return {.database = database, .workers = 1, .shareRoomsAs = "127.0.0.1"};
}

std::string CountOf(const std::string& database, const std::string& event) {
    server::tables::Database reader(database);
    return reader.Query("SELECT COUNT(*) FROM analytics WHERE event = ?", 1, {event}).at(0).at(0);
}

// The log files that a process holds open under a name that is no longer on disk.
std::vector<std::string> DeletedFilesOf(pid_t process) {
    std::vector<std::string> deleted;
    for (const auto& entry : std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        std::error_code gone;
        const std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
        if (target.ends_with(" (deleted)")) deleted.push_back(target);
    }
    return deleted;
}

// One server runs in a process of its own while this one reads the file as an operator would and runs the other
// server. The first server's log stays the one on disk: what it acknowledged is seen by the others, its names are
// taken for them, and all of it is there after kill -9.
TEST(SharedFile, AServerKeepsItsLogWhileAnotherProcessOpensAndClosesTheFile) {
    const TemporaryFolder folder;
    const std::string database = folder.Path() + "/shared.sqlite";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Made before this process has any threads.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const server::Server server(SharingOn(database));
        const int port = server.GetAddress().port;
        [[maybe_unused]] const auto written = write(ready[1], &port, sizeof(port));
        for (;;)
            pause();
    }
    pollfd waiting{ready[0], POLLIN, 0};
    int port = 0;
    ASSERT_EQ(poll(&waiting, 1, 60'000), 1);
    ASSERT_EQ(read(ready[0], &port, sizeof(port)), static_cast<ssize_t>(sizeof(port)));
    const auto record = [&](const std::string& event) {
        return raw_http::Exchange(port, raw_http::Post("/analytics", fmt::format(R"({{"event": "{}"}})", event)))
            .status;
    };
    ASSERT_EQ(record("before"), 200);

    // The operator's read, then the other server started and restarted.
    EXPECT_EQ(CountOf(database, "before"), "1");
    std::optional<server::Server> other(SharingOn(database));
    other.reset();
    other.emplace(SharingOn(database));
    EXPECT_THAT(DeletedFilesOf(first), testing::IsEmpty());

    constexpr int kWrites = 20;
    for (int i = 0; i < kWrites; ++i) {
        ASSERT_EQ(record("after"), 200);
    }
    EXPECT_EQ(CountOf(database, "after"), std::to_string(kWrites));

    RelayPeer ann({"127.0.0.1", port}, "Ann");
    ann.Create({.name = "one", .maxPlayers = 8});
    ASSERT_TRUE(ann.Await([&] { return ann->InRoom(); }));
    RelayPeer bob(other->GetAddress(), "Bob");
    bob.Create({.name = "one", .maxPlayers = 8});
    EXPECT_TRUE(bob.AwaitHeard(protocol::Describe(protocol::Refusal::NameTaken)));
    EXPECT_FALSE(bob->InRoom());

    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    other.reset();
    EXPECT_EQ(CountOf(database, "after"), std::to_string(kWrites));
    server::tables::Database checker(database);
    EXPECT_EQ(checker.Query("PRAGMA integrity_check", 1).at(0).at(0), "ok");
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

// A database of an older server, made with every right to read it, opened again while another connection keeps its
// logs; and one that is new.
TEST(SharedFile, TheDatabaseAndItsLogsAreForTheirOwnerAlone) {
    const TemporaryFolder folder;
    const std::string older = folder.Path() + "/older.sqlite";
    server::tables::Database keeper(older);
    keeper.Execute("CREATE TABLE t (x)");
    keeper.Execute("INSERT INTO t VALUES (1)");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ASSERT_EQ(chmod((older + suffix).c_str(), 0644), 0);
    }
    const std::string fresh = folder.Path() + "/fresh.sqlite";
    for (const std::string& path : {older, fresh}) {
        server::tables::Database database(path);
        database.Execute("CREATE TABLE IF NOT EXISTS t (x)");
        database.Execute("INSERT INTO t VALUES (2)");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            EXPECT_EQ(ModeOf(path + suffix), 0600U) << path << suffix;
        }
    }
}

// The logs of a database that was removed while they stayed: a new file beside them reads none of their rows, and its
// own logs are for its owner alone.
TEST(SharedFile, LogsLeftBesideAMissingFileAreNotReadIntoANewOne) {
    const TemporaryFolder folder;
    const std::string older = folder.Path() + "/older.sqlite";
    const std::string gone = folder.Path() + "/gone.sqlite";
    server::tables::Database keeper(older);
    keeper.Execute("CREATE TABLE old_rows (x)");
    keeper.Execute("INSERT INTO old_rows VALUES (1)");
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::copy_file(older + suffix, gone + suffix);
        ASSERT_EQ(chmod((gone + suffix).c_str(), 0644), 0);
    }
    server::tables::Database database(gone);
    EXPECT_EQ(database.Query("SELECT COUNT(*) FROM sqlite_master", 1).at(0).at(0), "0");
    database.Execute("CREATE TABLE t (x)");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(ModeOf(gone + suffix), 0600U) << suffix;
    }
}

// A file whose log's shared index cannot be made, as on a full disk: a server of its own keeps it to itself and says
// so, and one that shares its rooms does not start rather than lock the other servers out.
TEST(SharedFile, AFileThatCannotTurnToItsLogIsKeptAloneOnlyByAServerOfItsOwn) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/tables.sqlite";
    server::tables::Database(path).Execute("CREATE TABLE t (x)");
    // An index that cannot be given its size.
    ASSERT_EQ(mkfifo((path + "-shm").c_str(), 0600), 0);
    std::vector<std::string> lines;
    const server::LogSink log = [&](std::string_view line) { lines.emplace_back(line); };
    try {
        const server::tables::Database shared(path, {.shared = true, .log = log});
        ADD_FAILURE() << "a shared file was kept by one server";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("does not start"));
    }
    server::tables::Database alone(path, {.log = log});
    EXPECT_EQ(alone.Query("SELECT COUNT(*) FROM t", 1).at(0).at(0), "0");
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("keeps it to itself")));
}

// An operator who keeps the database among the documents: neither it, nor its logs, nor another name of it is served.
TEST(SharedFile, TheDatabaseIsNoDocument) {
    const TemporaryFolder folder;
    const std::string documents = folder.Path() + "/documents";
    std::filesystem::create_directories(documents + "/inner");
    const std::string database = documents + "/inner/tables.sqlite";
    {
        FILE* note = fopen((documents + "/note.txt").c_str(), "w");
        ASSERT_NE(note, nullptr);
        fputs("a note", note);
        fclose(note);
    }
    server::tables::Database(database).Execute("CREATE TABLE IF NOT EXISTS t (x)");
    ASSERT_EQ(link(database.c_str(), (documents + "/copy.bin").c_str()), 0);
    const server::Server server({.database = database, .documentFolders = {documents}, .workers = 1});
    const int port = server.GetAddress().port;
    ASSERT_EQ(raw_http::Exchange(port, raw_http::Post("/analytics", R"({"event": "seen"})")).status, 200);
    ASSERT_TRUE(std::filesystem::exists(database + "-wal"));
    const auto get = [&](const std::string& path) {
        return raw_http::Exchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    };
    EXPECT_EQ(get("/note.txt").body, "a note");
    for (const char* path :
         {"/inner/tables.sqlite", "/inner/tables.sqlite-wal", "/inner/tables.sqlite-shm", "/copy.bin"}) {
        EXPECT_EQ(get(path).status, 404) << path;
    }
}

// Servers that start together on an empty database each make the tables, and every one of them starts: in processes of
// their own on a SQLite file, in threads of one on PostgreSQL.
class StartedTogether : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) return;
        if (ThrowAwayPostgres::FindPrograms().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
        postgres.emplace();
    }

    // An empty database of its own for each round.
    std::string EmptyDatabase(int round) {
        if (!GetParam()) return fmt::format("{}/round{}.sqlite", folder.Path(), round);
        server::tables::Database(postgres->Connection()).Execute(fmt::format("CREATE DATABASE round{}", round));
        std::string connection = postgres->Connection();
        return connection.replace(connection.find("/postgres?"), 10, fmt::format("/round{}?", round));
    }

    // Servers on a SQLite file each in a process of their own, as the operator starts them, released at once; returns
    // how many did not start. SQLite keeps its locks for each process, so each server holds its own.
    static int StartInProcesses(const std::string& database, int servers) {
        int go[2];
        if (pipe(go) != 0) return servers;
        std::vector<pid_t> started;
        for (int i = 0; i < servers; ++i) {
            const pid_t child = fork();
            if (child < 0) break;
            if (child > 0) {
                started.push_back(child);
                continue;
            }
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(go[1]);
            char released = 0;
            [[maybe_unused]] const auto read = ::read(go[0], &released, 1);
            try {
                const server::Server server(SharingOn(database));
            } catch (const std::exception& error) {
                fmt::print(stderr, "server {} did not start: {}\n", i, error.what());
                _exit(1);
            }
            _exit(0);
        }
        close(go[0]);
        close(go[1]);
        int failed = servers - static_cast<int>(started.size());
        for (const pid_t child : started) {
            int status = 0;
            if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        return failed;
    }

    TemporaryFolder folder;
    std::optional<ThrowAwayPostgres> postgres;
};

TEST_P(StartedTogether, FourServersOnAnEmptyDatabaseAllStart) {
    constexpr int kServers = 4;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const std::string database = EmptyDatabase(round);
        if (!GetParam()) {
            EXPECT_EQ(StartInProcesses(database, kServers), 0) << "round " << round;
            continue;
        }
        std::latch start(kServers);
        std::vector<std::string> failures(kServers);
        std::vector<std::thread> starting;
        for (int i = 0; i < kServers; ++i) {
            starting.emplace_back([&, i] {
                start.arrive_and_wait();
                try {
                    const server::Server server(SharingOn(database));
                } catch (const std::exception& error) {
                    failures[i] = error.what();
                }
            });
        }
        for (std::thread& thread : starting) {
            thread.join();
        }
        EXPECT_THAT(failures, testing::Each(testing::IsEmpty())) << "round " << round;
    }
}

// A server that hangs while it makes the tables, played by a connection of the test's own that holds their lock: the
// next server says who holds it and gives up, and one that waits less than the patience starts.
TEST(MakingTables, AServerThatHoldsTheLockTooLongIsNamed) {
    if (ThrowAwayPostgres::FindPrograms().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
    const ThrowAwayPostgres postgres;
    // The servers' lock while they make their tables.
    constexpr std::int64_t kTablesLock = 0x76616e746f727261;
    const std::unique_ptr<server::tables::Database> holder = server::tables::Database(postgres.Connection()).Apart(1);
    const std::string pid = holder->Query("SELECT pg_backend_pid()", 1).at(0).at(0);
    holder->Query("SELECT 1 FROM (SELECT pg_advisory_lock(?)) AS held", 1, {kTablesLock});
    server::tables::Database starting(postgres.Connection());
    bool made = false;
    try {
        starting.MakeTables([&] { made = true; }, std::chrono::seconds(1));
        ADD_FAILURE() << "the tables were made under another's lock";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("server process " + pid + " from "));
    }
    EXPECT_FALSE(made);

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->Query("SELECT 1 FROM (SELECT pg_advisory_unlock(?)) AS released", 1, {kTablesLock});
    });
    starting.MakeTables([&] { made = true; }, std::chrono::seconds(10));
    release.join();
    EXPECT_TRUE(made);
}

INSTANTIATE_TEST_SUITE_P(On, StartedTogether, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Postgres" : "Sqlite"; });

}  // namespace
}  // namespace vantorra
