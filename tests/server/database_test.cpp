// What the tables take of a PostgreSQL connection string, and how their pool comes back after the database did.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "server/tables/database.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

class Postgres : public testing::Test {
protected:
    void SetUp() override {
        if (ThrowAwayPostgres::FindPrograms().empty()) GTEST_SKIP() << "PostgreSQL is not installed";
        postgres.emplace();
    }

    // The folder of the cluster's socket, as a URI writes a host.
    std::string Folder() const {
        const std::string connection = postgres->Connection();
        return connection.substr(connection.find("host=") + 5);
    }
    static std::string Encoded(const std::string& text) {
        std::string encoded;
        for (const char c : text) {
            encoded += c == '/' ? "%2F" : c == ' ' ? "%20" : std::string(1, c);
        }
        return encoded;
    }

    std::optional<ThrowAwayPostgres> postgres;
};

// Each form reaches the database as written: the user, the database and every parameter.
TEST_F(Postgres, AConnectionStringIsTakenAsGivenWithOrWithoutParameters) {
    // A folder whose name has a space and a quotation mark, where the socket is too.
    const TemporaryFolder links;
    const std::string odd = links.Path() + "/the \"rooms\" folder";
    std::filesystem::create_directory_symlink(Folder(), odd);
    const std::string host = Encoded(Folder());
    const std::pair<std::string, std::string> forms[] = {
        {"postgresql://test@" + host + "/postgres", ""},
        {"postgres://test@" + host + ":5432/postgres", ""},
        {"postgresql://test:se%20cret@" + host + "/postgres", ""},
        {"postgresql://test@" + host + "/postgres?application_name=rooms%20one&connect_timeout=5", "rooms one"},
        {"postgresql:///postgres?user=test&host=" + Encoded(odd) + "&application_name=it's", "it's"},
        {postgres->Connection(), ""},
    };
    for (const auto& [form, application] : forms) {
        try {
            server::tables::Database database(form);
            EXPECT_EQ(database.Query("SELECT current_user, current_database(), current_setting('application_name')", 3),
                      (std::vector<server::tables::Database::Row>{{"test", "postgres", application}}))
                << form;
            EXPECT_NE(database.Listen("rooms"), nullptr) << form;
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << form << ": " << error.what();
        }
    }
    // A string that does not read well is refused without a word of it.
    try {
        server::tables::Database database("postgresql://test:swordfish@[" + host);
        ADD_FAILURE() << "a connection string that does not read well was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).find("swordfish"), std::string::npos) << error.what();
    }
}

// A row stamped by another connection while a transaction runs is seen by the transaction's next statement, and the
// clock of that statement is not earlier than the stamp: a server's stamp is never taken for one ahead of the clock.
TEST_F(Postgres, TheClockOfAStatementIsNeverEarlierThanTheStampsThatItSees) {
    server::tables::Database reader(postgres->Connection());
    server::tables::Database stamper(postgres->Connection());
    stamper.Execute("CREATE TABLE stamps (seen BIGINT NOT NULL)");
    reader.Transaction([&] {
        EXPECT_EQ(reader.Query("SELECT COUNT(*) FROM stamps", 1), std::vector<server::tables::Database::Row>{{"0"}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // From a thread of its own, since a thread in a transaction runs every statement in it.
        std::thread([&] {
            stamper.Execute(fmt::format("INSERT INTO stamps (seen) VALUES ({})", stamper.ClockSql()));
        }).join();
        EXPECT_EQ(reader.Query(fmt::format("SELECT COUNT(*) FROM stamps WHERE seen <= {}", reader.ClockSql()), 1),
                  std::vector<server::tables::Database::Row>{{"1"}});
    });
}

// After the database has cut every connection, the one request that finds its connection lost says so, and the
// others of the pool are made again before they are used, however seldom that is.
TEST_F(Postgres, ThePoolComesBackWholeAfterTheDatabaseCutItsConnections) {
    server::tables::Database database(postgres->Connection());
    const auto useAll = [&] {
        std::vector<std::thread> users;
        std::atomic<int> failed = 0;
        for (int i = 0; i < 8; ++i) {
            users.emplace_back([&] {
                try {
                    database.Query("SELECT pg_sleep(0.2)", 1);
                } catch (const std::runtime_error&) {
                    ++failed;
                }
            });
        }
        for (std::thread& user : users) {
            user.join();
        }
        return failed.load();
    };
    ASSERT_EQ(useAll(), 0);
    {
        server::tables::Database cutter(postgres->Connection());
        cutter.Query(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
            "backend_type = 'client backend'",
            1);
    }
    EXPECT_THROW(database.Query("SELECT 1", 1), server::tables::Database::LostConnection);
    EXPECT_EQ(useAll(), 0);
    EXPECT_EQ(database.Query("SELECT 1", 1), std::vector<server::tables::Database::Row>{{"1"}});
}

}  // namespace
}  // namespace vantorra
