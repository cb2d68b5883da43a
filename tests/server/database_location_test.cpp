// What the server's log says of its database: never a password.
#include <gtest/gtest.h>

#include "server/tables/database.h"

namespace vantorra {
namespace {

TEST(DatabaseLocation, NamesTheKindAndHidesEveryPassword) {
    const std::pair<std::string, std::string> cases[] = {
        {"/srv/vantorra/server.sqlite", "SQLite file /srv/vantorra/server.sqlite"},
        {"postgresql://ann:swordfish@db.lan:5432/vantorra",
         "PostgreSQL database postgresql://ann:***@db.lan:5432/vantorra"},
        {"postgres://ann@db.lan/vantorra", "PostgreSQL database postgres://ann@db.lan/vantorra"},
        {"postgresql://db.lan/vantorra?user=ann&password=swordfish&sslmode=require",
         "PostgreSQL database postgresql://db.lan/vantorra?user=ann&password=***&sslmode=require"},
        {"postgresql://ann:a:b@db.lan/v?password=swordfish",
         "PostgreSQL database postgresql://ann:***@db.lan/v?password=***"},
        // An "@" after the host is no user's.
        {"postgresql://db.lan/vantorra?application_name=a:b@c",
         "PostgreSQL database postgresql://db.lan/vantorra?application_name=a:b@c"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(server::tables::DescribeLocation(location), shown) << location;
}

}  // namespace
}  // namespace vantorra
