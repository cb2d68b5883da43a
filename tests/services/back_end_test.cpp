/*
 * Runs the back-end clients against the test server: the clock, the table database, the request
 * pool and the profile held from a server. The clock's parsing is checked on hand-made NTP
 * replies, and the rest in a scene that is stepped until answers arrive. Results come through
 * callbacks that append to a vector, so both the order and the number of replies can be checked.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/global_settings.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/json_extender.h"
#include "platform/base/json.h"
#include "platform/store/store.h"
#include "platform/web/back_end.h"
#include "profile/ks_player_info.h"
#include "services/back_end/kostyl.h"
#include "services/back_end/server_timing.h"
#include "services/back_end/web_database.h"
#include "services/back_end/www_multi_requester.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using BackEndClients = SceneTest;

// Builds a 48-byte NTP reply that is zero except for the transmit timestamp in bytes 40 to 47:
// seconds since 1900, then a fraction in units of 2^-32 second, both with the highest byte first.
std::string NtpReply(std::uint32_t seconds, std::uint32_t fraction) {
    std::string reply(40, '\0');
    for (const std::uint32_t word : {seconds, fraction}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            reply += static_cast<char>(word >> shift);
        }
    }
    return reply;
}

TEST(TrustedClock, ReadsNtpRepliesAsLocalTimeAndRefusesMalformedOnes) {
    // POSIX reverses the sign, so MSK-3 is three hours ahead of UTC, and the start of 1970 reads
    // as 10,800 local seconds. tzset is needed for the change to take effect.
    setenv("TZ", "MSK-3", 1);
    tzset();
    constexpr std::uint32_t kUnixEpoch = 2'208'988'800;
    EXPECT_DOUBLE_EQ(ServerTiming::GetNetworkTime(NtpReply(kUnixEpoch, 1U << 30))->UnixSeconds(), 10'800.25);
    // 1 << 30 is a quarter of a second. The largest fraction, just under a whole second, is cut to
    // 999 milliseconds and not rounded up to the next second.
    EXPECT_DOUBLE_EQ(ServerTiming::GetNetworkTime(NtpReply(kUnixEpoch, 0xFFFFFFFF))->UnixSeconds(), 10'800.999);
    EXPECT_EQ(ServerTiming::ToUnixTime(*ServerTiming::GetNetworkTime(NtpReply(kUnixEpoch, 1U << 31))), 10'800);
    EXPECT_FALSE(ServerTiming::GetNetworkTime(NtpReply(0, 0)));
    // One byte short of the full 48, so the timestamp is incomplete.
    EXPECT_FALSE(ServerTiming::GetNetworkTime(NtpReply(kUnixEpoch, 0).substr(0, 47)));
}

TEST_F(BackEndClients, TheClockTakesTheServersTimeAndMovesInStepsOfFiveSeconds) {
    Open("Clock: {ServerTiming: {}}");
    ASSERT_TRUE(RunUntil([] { return ServerTiming::instance->isInitilized; }, 1));
    const DateTime start = ServerTiming::instance->dateTime;
    EXPECT_NEAR((start - DateTime::Now()).TotalSeconds(), 0, 300);
    // Fourteen seconds hold two whole steps of five, hence the 10; the third would come only at
    // fifteen.
    RunFor(14);
    EXPECT_EQ((ServerTiming::instance->dateTime - start).TotalSeconds(), 10);
}

TEST_F(BackEndClients, TheClockSwapsItsSourceAfterThreeFailuresAndGivesUpAfterFive) {
    Open("Clock: {ServerTiming: {useNTC: false, phpController: /missing, ntpPort: 9}}");
    ServerTiming& clock = *ServerTiming::instance;
    // The source is still the first one after 14 seconds and has changed by 16.
    RunFor(14);
    EXPECT_FALSE(clock.useNTC);
    RunFor(2);
    EXPECT_TRUE(clock.useNTC);
    RunFor(7);
    clock.ntpPort = 0;
    RunFor(30);
    EXPECT_FALSE(clock.isInitilized);
}

TEST_F(BackEndClients, ARowSentUnderThePlayersGuidIsFoundByIt) {
    Open("Database: {WebDatabase: {databaseURL: /kestrane/tables.php}}");
    WebDatabase& database = *WebDatabase::Instance();
    const std::string guid = WebDatabase::PlayerGUID();
    EXPECT_EQ(store::GetText("PLAYER_GUID"), guid);
    // The ampersand in the nickname would split a form field if it were sent unescaped.
    database.SetValues(
        "seasons", {{"id", guid}, {"idMD5", MD5(guid)}, {"nickname", "A&B"}, {"rank", 3}, {"season", 2}, {"elo", 9}});
    Step();

    std::vector<std::string> answers;
    // Serves as both callbacks of GetValues, so an answer and a refusal land in one list, in the
    // order they came.
    const auto note = [&](const std::string& answer) { answers.push_back(answer); };
    for (const char* query : {"GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON", "UNKNOWN"}) {
        database.StartRoutine(database.GetValues("seasons", query, {guid, "2"}, note, note));
        Step(2);
    }
    EXPECT_THAT(answers, testing::ElementsAre(R"({"position":1})", "400 Bad Request"));
}

TEST_F(BackEndClients, ThePoolFetchesEachAddressOnceFourAtATimeAndKeepsFailures) {
    Open("Empty: {}");
    std::vector<web::Request> replies;
    const auto keep = [&](const web::Request& reply) { replies.push_back(reply); };
    // Seven requests for six addresses: /probe is fetched once for both its callers, four
    // addresses are in flight after a step, and two wait their turn.
    for (const char* url : {"/probe", "/probe", "/a", "/b", "/c", "/d", "/e"}) {
        WWWMultiRequester::AddRquest(url, keep);
    }
    Step();
    EXPECT_EQ(WWWMultiRequester::Instance()->InFlightCount(), 4);
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 7; }));
    EXPECT_EQ(replies[0], replies[1]);
    EXPECT_FALSE(replies[0].Failed());

    // The failed reply for /a was kept, so the eighth reply arrives inside this call, with no step
    // in between.
    WWWMultiRequester::AddRquest("/a", keep);
    ASSERT_EQ(replies.size(), 8U);
    EXPECT_EQ(replies.back(), replies[2]);
    EXPECT_TRUE(replies.back().Failed());
}

using OlderReplies = SceneTest;

TEST_F(OlderReplies, TheHeldProfileCountsOnlyWhileTheProfileIsKeptOnAServer) {
    OpenWithPersistent();
    // Filling the held profile is not enough: GetLastEquip stays empty until the database mode
    // says that a server keeps the profile, and then gives its smx.
    JSONExtender::LoadInto({{"smx", "wren"}, {"item_h_gau16", 2}}, Kostyl::profile_from_json());
    EXPECT_EQ(Kostyl::profile_from_json().item_h_gau16, 2);
    EXPECT_EQ(KS_PlayerInfo::instance->GetLastEquip(), "");
    GlobalSettings::DatabaseMode = DatabaseMode::STANDART;
    EXPECT_EQ(KS_PlayerInfo::instance->GetLastEquip(), "wren");
}

}  // namespace
}  // namespace vantorra
