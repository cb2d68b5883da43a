#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/temporary_folder.h"
#include "platform/web/back_end.h"
#include "platform/web/reachability.h"
#include "platform/web/request.h"
#include "protocol/encoding.h"
#include "protocol/rooms.h"
#include "server/server.h"
#include "server/tables/database.h"
#include "support/relay_peer.h"

namespace vantorra {
namespace {

using namespace protocol;

// A cluster of its own that listens only on a socket in its folder. The server refuses to run as root.
class ThrowAwayPostgres {
public:
    static std::string FindPrograms() {
        std::error_code absent;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", absent)) {
            if (std::filesystem::exists(version.path() / "bin/initdb")) return version.path() / "bin";
        }
        return {};
    }

    ThrowAwayPostgres() {
        std::filesystem::permissions(_folder.Path(), std::filesystem::perms::all);
        Run("initdb --no-sync --auth=trust --encoding=UTF8 --locale=C --username=test -D data");
        Run(fmt::format("pg_ctl -w -D data -l log -o \"-F -h '' -k {}\" start", _folder.Path()));
    }
    ~ThrowAwayPostgres() { Run("pg_ctl -w -D data -m immediate stop"); }

    std::string Connection() const { return "postgresql:///postgres?user=test&host=" + _folder.Path(); }

private:
    void Run(const std::string& command) const {
        const std::string line = fmt::format("cd {} && {} {}/{} >/dev/null", _folder.Path(),
                                             geteuid() == 0 ? "runuser -u postgres --" : "", FindPrograms(), command);
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    TemporaryFolder _folder;
};

web::Request Finished(web::Request request) {
    web::Pump();
    return request;
}

class BackEnd : public testing::Test {
protected:
    void Start(const std::string& database = {}) {
        files::Write(folder.Path() + "/documents/terms.html", "<p>terms</p>");
        files::Write(folder.Path() + "/documents/en/subscribed.html", "<p>thanks</p>");
        files::Write(folder.Path() + "/secret.txt", "secret");
        server.emplace(server::ServerOptions{.dataFolder = folder.Path(),
                                             .database = database,
                                             .documentFolders = {folder.Path() + "/documents"},
                                             .startTime = 1'000'000});
        web::SetServer(server->GetAddress());
        web::SetLockstep(true);
    }

    TemporaryFolder folder;
    std::optional<ThrowAwayPostgres> postgres;
    std::optional<server::Server> server;
};

TEST_F(BackEnd, TellsItsOwnTimeAndServesNothingBeyondItsDocuments) {
    Start();
    EXPECT_NEAR(std::stoi(Finished(web::Get("/kestrane/phpcontroller.php?action=getservertime")).Body()), 1'000'000,
                300);
    EXPECT_EQ(Finished(web::Get("/terms")).Body(), "<p>terms</p>");
    for (const char* path : {"/..%2Fsecret.txt", "/%2e%2e/secret.txt", "/missing", "/"}) {
        EXPECT_EQ(Finished(web::Get(path)).Error(), "404 Not Found") << path;
    }
    EXPECT_TRUE(Finished(web::Get("file://" + folder.Path() + "/secret.txt")).Failed());
}

TEST_F(BackEnd, IsVerifiedOnlyWhileItAnswers) {
    Start();
    EXPECT_EQ(web::GetReachability(), web::Reachability::Pending);
    web::Pump();
    EXPECT_TRUE(web::IsVerified());
    server.reset();
    web::VerifyAgain();
    web::Pump();
    EXPECT_FALSE(web::IsReachable());
}

TEST_F(BackEnd, ASecondServerCannotShareThePort) {
    Start();
    EXPECT_THROW(server::Server({.listen = server->GetAddress(), .dataFolder = folder.Path()}), std::runtime_error);
}

class Tables : public BackEnd, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) return Start();
        if (ThrowAwayPostgres::FindPrograms().empty())
            GTEST_SKIP() << "PostgreSQL is not installed, so the tables are tried on SQLite only";
        Start(postgres.emplace().Connection());
    }

    static ValueTable Row(const std::string& guid, const std::string& nickname, int season, int elo) {
        return {{"id", guid}, {"idMD5", Md5Hex(guid)}, {"nickname", nickname},
                {"rank", 5},  {"season", season},      {"elo", elo}};
    }
    static web::Request Set(const ValueTable& row, const std::string& table = "seasons") {
        return Ask("_table=" + table + "&_request=set&_arguments=" + web::Escape(EncodeRow(row, TableKeys().argument)));
    }
    static web::Request Ask(const std::string& query) {
        return Finished(web::Get(std::string(kTableServicePath) + "?" + query));
    }
    static Value Query(const std::string& name, const std::string& arguments) {
        return json::Parse(
            Ask("_table=seasons&_request=get&_query=GET_" + name + "_FOR_SEASON&_arguments=" + arguments).Body());
    }
    static std::int64_t Position(const std::string& guid, int season) {
        return Query("POSITION_IN_ELO_LEADERBOARD", fmt::format("{},{}", guid, season))
            .AsTable()
            .Get("position")
            .AsLong();
    }
};

TEST_P(Tables, TheThreeQueriesAgreeAlsoOnTies) {
    std::map<std::string, std::string> guids;
    for (int i = 0; i < 24; ++i) {
        const std::string guid = NewPlayerGuid(TableKeys().tag);
        guids[Md5Hex(guid)] = guid;
        ASSERT_FALSE(Set(Row(guid, "stale", 7, 9999)).Failed());
        ASSERT_FALSE(Set(Row(guid, "Ёж'; DROP TABLE seasons; -- &=", 7, i / 4 - 2)).Failed());
    }
    Set(Row(NewPlayerGuid(TableKeys().tag), "last season's", 6, 500));

    const ValueList top = Query("ELO_LEADERBOARD", "30,7").AsList();
    ASSERT_EQ(top.size(), 24U);
    EXPECT_EQ(top[0].AsTable().Get("elo").AsInt(), 3);
    EXPECT_EQ(top[0].AsTable().Get("nickname"), "Ёж'; DROP TABLE seasons; -- &=");
    for (int place = 0; place < 24; ++place) {
        const std::string& guid = guids.at(top[place].AsTable().Get("idMD5").AsText());
        EXPECT_EQ(Position(guid, 7), place + 1);
        const ValueList window(top.begin() + std::max(place - 5, 0), top.begin() + std::min(place + 6, 24));
        EXPECT_EQ(Query("NEARBY_PLAYERS_IN_ELO_LEADERBOARD", "7," + guid).AsList(), window);
    }
    EXPECT_EQ(Query("ELO_LEADERBOARD", "20,7").AsList().size(), 20U);
    EXPECT_TRUE(Query("ELO_LEADERBOARD", "20,-1").AsList().empty());
    EXPECT_EQ(Position("no+such/player", 7), 0);
}

TEST_P(Tables, OnlyAProperAddressSubscribesItsReader) {
    const std::string reader = "?reader=" + Sha256Hex("Ann");
    const auto subscribe = [](const std::string& query, const std::string& form) {
        return Finished(web::Post("/en/newsletter" + query, form, "application/x-www-form-urlencoded"));
    };
    const auto status = [](const std::string& query) {
        return Finished(web::Get("/newsletter/status" + query)).Body();
    };
    for (const char* form :
         {"", "address=ann", "address=%40a", "address=a%40b%0D%0ABcc:c", "address=%", "name=a%40b"}) {
        EXPECT_EQ(subscribe(reader, form).Status(), 400) << form;
    }
    EXPECT_EQ(subscribe("?reader=Ann", "address=ann%40example.org").Status(), 400);
    EXPECT_EQ(status(reader), "unknown");

    EXPECT_EQ(subscribe(reader, "address=ann%40example.org").Body(), "<p>thanks</p>");
    EXPECT_FALSE(subscribe(reader, "address=ann%2Bgames%40example.org").Failed());
    EXPECT_EQ(status(reader), "subscribed");
    EXPECT_EQ(status("?reader=" + Sha256Hex("Bob")), "unknown");
}

TEST_P(Tables, BadRequestsGetAPlainRefusalWithoutTheGuid) {
    const std::string guid = NewPlayerGuid(TableKeys().tag);
    const auto changed = [&](const char* column, Value value) {
        ValueTable row = Row(guid, "Ann", 1, 10);
        ApplyChanges(row, {{column, std::move(value)}});
        return row;
    };
    ASSERT_FALSE(Set(changed("season", Value()), "players").Failed());
    for (const web::Request& request :
         {Set(changed("idMD5", Md5Hex("somebody else"))), Set(Row(NewPlayerGuid(1), "Forged", 1, 10)),
          Set(changed("admin", 1)), Set(changed("elo", "1 OR 1")), Set(changed("nickname", "\xff")),
          Set(changed("rank", Value())), Set(Row(guid, "Ann", 1, 10), "analytics"), Ask(""),
          Ask("_table=seasons&_request=set&_arguments=%%%"),
          Ask("_table=seasons&_request=get&_query=ALL&_arguments=1," + guid),
          Finished(web::Post("/analytics", "[", "application/json"))}) {
        EXPECT_TRUE(request.Status() >= 400 && request.Status() < 500) << request.Url();
        EXPECT_THAT(request.Body(), testing::AllOf(testing::EndsWith("."), testing::Not(testing::HasSubstr(guid))));
    }
    EXPECT_EQ(Position(guid, 1), 0);

    Finished(web::Post("/analytics", R"({"event": "LoadLevel", "parameters": {"Version": "1"}})", "application/json"));
    EXPECT_EQ(Finished(web::Get("/analytics/count?event=LoadLevel")).Body(), "1");
}

INSTANTIATE_TEST_SUITE_P(On, Tables, testing::Bool(),
                         [](const auto& given) { return given.param ? "PostgreSQL" : "SQLite"; });

// A lobby that hosts no rooms and a room host share one database: the lobby's players meet in the host's room, and
// the lobby lists it and counts its players until the host stops.
class SharedRooms : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        database = folder.Path() + "/shared.sqlite";
        if (!GetParam()) return;
        if (ThrowAwayPostgres::FindPrograms().empty())
            GTEST_SKIP() << "PostgreSQL is not installed, so rooms are shared on SQLite only";
        database = postgres.emplace().Connection();
    }

    TemporaryFolder folder;
    std::optional<ThrowAwayPostgres> postgres;
    std::string database;
};

TEST_P(SharedRooms, ALobbyHandsItsPlayersToTheRoomsOfAnotherServer) {
    std::optional<server::Server> host(
        server::ServerOptions{.database = database, .workers = 1, .shareRoomsAs = "127.0.0.1", .web = false});
    const server::Server lobby({.database = database, .shareRoomsAs = "127.0.0.1", .hostsRooms = false, .web = false});
    // Each has read the other's part.
    std::this_thread::sleep_for(std::chrono::duration<double>(4 * server::SharedRooms::kShareSeconds));

    RelayPeer ann(lobby.GetAddress(), "Ann");
    RelayPeer bob(lobby.GetAddress(), "Bob");
    RelayPeer watcher(lobby.GetAddress(), "Watcher");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    ASSERT_TRUE(bob.Await([&] { return bob->RoomList().size() == 1; }));
    bob.Join("r");
    ASSERT_TRUE(ann.AwaitHeard("arrived Bob"));
    EXPECT_TRUE(watcher.Await([&] {
        return watcher->Counts() == OnlineCounts{3, 2, 1} &&
               watcher->RoomList() == std::vector{RoomListing{"r", true, 2, 8}};
    }));
    server::Database shared(database);
    EXPECT_EQ(shared.Query("SELECT port FROM shared_rooms WHERE reserved = 0", 1),
              std::vector<server::Database::Row>{{std::to_string(host->GetAddress().port)}});

    host.reset();
    EXPECT_TRUE(watcher.Await([&] { return watcher->RoomList().empty(); }));
    EXPECT_TRUE(ann.AwaitHeard("disconnected"));
}

INSTANTIATE_TEST_SUITE_P(On, SharedRooms, testing::Bool(),
                         [](const auto& given) { return given.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
}  // namespace vantorra
