/*
 * Runs a real server in the test's own process, on a temporary folder, and asks it over HTTP. The
 * fixture writes the documents, starts the server and points the client at its address; the tests
 * then send a request, pump the client once and look at the answer. The tests of the stored tables
 * run twice, on SQLite and on PostgreSQL, and the same answers are expected of both. One test goes
 * round the client with raw connections from many threads, because it needs many callers at the
 * same moment.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/temporary_folder.h"
#include "platform/web/back_end.h"
#include "platform/web/reachability.h"
#include "platform/web/request.h"
#include "protocol/encoding.h"
#include "server/server.h"
#include "support/raw_http.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

using namespace protocol;

// Pumps the client once and hands the request back for its result to be read. A single turn is
// enough only under the lockstep that BackEnd::Start() turns on, so Start() must come first.
web::Request Finished(web::Request request) {
    web::Pump();
    return request;
}

// Members are destroyed from the last to the first, so the server is gone before the database it
// uses and before the folder it reads. Keep this order when adding a member.
class BackEnd : public testing::Test {
protected:
    // secret.txt lies in the data folder but outside the one document folder, so that a path
    // leading out of the documents would have something to find. The client gets its address from
    // the running server, so it is set after the server is made.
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
    // The server's clock was started at 1,000,000, far from the real time, so an answer within 300
    // of that can only come from its own clock.
    EXPECT_NEAR(std::stoi(Finished(web::Get("/kestrane/phpcontroller.php?action=getservertime")).Body()), 1'000'000,
                300);
    EXPECT_EQ(Finished(web::Get("/terms")).Body(), "<p>terms</p>");
    // The address that the server prints, opened in a browser.
    const web::Request front = Finished(web::Get("/"));
    EXPECT_EQ(front.Status(), 200);
    EXPECT_EQ(front.Body(), fmt::format("Vantorra server {}\n", application::Version()));
    // Decoded, the first two paths both lead one folder up from the documents, to a secret.txt
    // that does exist. They get the same 404 as a document that is not there, which gives nothing
    // away.
    for (const char* path : {"/..%2Fsecret.txt", "/%2e%2e/secret.txt", "/missing", "/index"}) {
        EXPECT_EQ(Finished(web::Get(path)).Error(), "404 Not Found") << path;
    }
    // The file exists and the path is right, so the failure shows that the client does not read
    // local files.
    EXPECT_TRUE(Finished(web::Get("file://" + folder.Path() + "/secret.txt")).Failed());
}

TEST_F(BackEnd, IsVerifiedOnlyWhileItAnswers) {
    Start();
    // Nothing is known before the first Pump(), however well the server runs.
    EXPECT_EQ(web::GetReachability(), web::Reachability::Pending);
    web::Pump();
    EXPECT_TRUE(web::IsVerified());
    server.reset();
    // The earlier good answer would still stand; the check has to be asked for again to notice
    // that the server is gone.
    web::VerifyAgain();
    web::Pump();
    EXPECT_FALSE(web::IsReachable());
}

TEST_F(BackEnd, ASecondServerCannotShareThePort) {
    Start();
    EXPECT_THROW(server::Server({.listen = server->GetAddress(), .dataFolder = folder.Path()}), std::runtime_error);
}

// The parameter chooses the database: false is SQLite, true is PostgreSQL.
class Tables : public BackEnd, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) return Start();
        // GTEST_SKIP() returns from SetUp() and keeps the test's body from running, so the server
        // that was never started is not touched.
        if (ThrowAwayPostgres::FindPrograms().empty())
            GTEST_SKIP() << "PostgreSQL is not installed, so the tables are tried on SQLite only";
        Start(postgres.emplace().Connection());
    }

    // A row that the server takes: idMD5 must be the MD5 of the id in the same row, which a
    // refused case further down breaks on purpose.
    static ValueTable Row(const std::string& guid, const std::string& nickname, int season, int elo) {
        return {{"id", guid}, {"idMD5", Md5Hex(guid)}, {"nickname", nickname},
                {"rank", 5},  {"season", season},      {"elo", elo}};
    }
    // The row is encoded under the argument key and then escaped for the URL, the reverse of what
    // the server must undo.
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
    // Places count from 1; 0 means that the player has no row in that season.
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
        // The second Set() must replace this row. If it added another, 9999 would lead the board
        // and the count of 24 would be wrong.
        ASSERT_FALSE(Set(Row(guid, "stale", 7, 9999)).Failed());
        // i / 4 - 2 gives the six scores from -2 to 3, each shared by four players, so that most
        // neighbours are ties. The nickname brings a quote, SQL, letters beyond ASCII and URL
        // signs, and must come back unchanged.
        ASSERT_FALSE(Set(Row(guid, "Ёж'; DROP TABLE seasons; -- &=", 7, i / 4 - 2)).Failed());
    }
    // With 500 this player would come first if the seasons were mixed.
    Set(Row(NewPlayerGuid(TableKeys().tag), "last season's", 6, 500));

    const ValueList top = Query("ELO_LEADERBOARD", "30,7").AsList();
    ASSERT_EQ(top.size(), 24U);
    EXPECT_EQ(top[0].AsTable().Get("elo").AsInt(), 3);
    EXPECT_EQ(top[0].AsTable().Get("nickname"), "Ёж'; DROP TABLE seasons; -- &=");
    for (int place = 0; place < 24; ++place) {
        const std::string& guid = guids.at(top[place].AsTable().Get("idMD5").AsText());
        // Among the four players of a tie the score decides nothing, so this holds only if every
        // query breaks ties in the same way.
        EXPECT_EQ(Position(guid, 7), place + 1);
        // Five places either way, cut off at the ends: place 0 expects rows 0 to 5, place 10 rows
        // 5 to 15, and place 23 rows 18 to 23.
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
    // Decoded, these are no address, one without an at sign, one with nothing before it, one that
    // smuggles in a further mail header after a line break, a broken escape, and a good value
    // under the wrong name.
    for (const char* form :
         {"", "address=ann", "address=%40a", "address=a%40b%0D%0ABcc:c", "address=%", "name=a%40b"}) {
        EXPECT_EQ(subscribe(reader, form).Status(), 400) << form;
    }
    // The address is good here, but the reader is a plain name instead of a SHA-256 in hex.
    EXPECT_EQ(subscribe("?reader=Ann", "address=ann%40example.org").Status(), 400);
    EXPECT_EQ(status(reader), "unknown");

    EXPECT_EQ(subscribe(reader, "address=ann%40example.org").Body(), "<p>thanks</p>");
    // A reader may subscribe a second time with another address.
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
    // A row made by the same helper is taken first, so the refusals below come from what each one
    // changes.
    ASSERT_FALSE(Set(changed("season", Value()), "players").Failed());
    // All the requests are made while this list is built, before the first is checked. Each must
    // get a status from 400 to 499 and a sentence that ends in a full stop and does not repeat the
    // guid.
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
    // None of the refused rows was stored in part.
    EXPECT_EQ(Position(guid, 1), 0);

    Finished(web::Post("/analytics", R"({"event": "LoadLevel", "parameters": {"Version": "1"}})", "application/json"));
    EXPECT_EQ(Finished(web::Get("/analytics/count?event=LoadLevel")).Body(), "1");
}

// More clients than the back end has workers, from as many addresses at once, each making an account, keeping a value
// under it and reading it back, and reporting events: each hears its own answers, and every write is kept.
TEST_P(Tables, ClientsAtOnceHearTheirOwnAnswersAndEveryWriteIsKept) {
    constexpr int kClients = 24;
    constexpr int kRounds = 4;
    const int port = server->GetAddress().port;
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        // `client` is captured by value because the loop goes on changing it. A failed ASSERT in
        // here ends this one client only; the others run on and are still joined.
        clients.emplace_back([port, client] {
            const std::string from = fmt::format("127.0.4.{}", 10 + client);
            const auto ask = [&](const std::string& path, const std::string& body, const std::string& token = {}) {
                return raw_http::Exchange(port, raw_http::Post(path, body, token), from);
            };
            const raw_http::Answer created = ask("/account/create", "");
            ASSERT_EQ(created.status, 200) << from << " " << created.body;
            const std::string token = json::Parse(created.body).AsTable().Get("token").AsText();
            for (int round = 0; round < kRounds; ++round) {
                // The value names its client and round, so an answer meant for another client or
                // left from an earlier round cannot pass for the right one.
                const std::string value = fmt::format("{} {}", from, round);
                EXPECT_EQ(ask("/values/set", fmt::format(R"({{"key": "k", "value": "{}"}})", value), token).status, 200)
                    << from;
                const raw_http::Answer got = ask("/values/get", R"({"key": "k"})", token);
                EXPECT_EQ(json::Parse(got.body).AsTable().Get("value").AsText(), value) << got.body;
                EXPECT_EQ(ask("/analytics", R"({"event": "AtOnce"})").status, 200) << from;
            }
        });
    }
    // Joined before the count, so that all 24 * 4 = 96 events have been answered by then.
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(Finished(web::Get("/analytics/count?event=AtOnce")).Body(), std::to_string(kClients * kRounds));
}

INSTANTIATE_TEST_SUITE_P(On, Tables, testing::Bool(),
                         [](const auto& given) { return given.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
}  // namespace vantorra
