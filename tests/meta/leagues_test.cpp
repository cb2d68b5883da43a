/*
 * Checks the season calendar, the league reward window, the progress bar with its stars and the
 * leaderboard. Time comes from ServerTiming, which the tests set by hand, and the player's rating
 * and best league come from keys in the store that have to be written before the scene opens. The
 * leaderboard is fed either with a reply passed straight to RebuildWindow or through the
 * database's address, which the last test swaps between requests.
 */
#include "core/helpers/extension_methods.h"
#include "meta/leagues/leaderboard_window_logic.h"
#include "meta/leagues/league_rewards_logic.h"
#include "meta/leagues/leagues_window_logic.h"
#include "meta/leagues/seasons_manager.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/back_end/server_timing.h"
#include "services/back_end/web_database.h"
#include "support/log_watch.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class Leagues : public SceneTest {
protected:
    static SeasonsManager& Seasons() { return *SeasonsManager::Instance(); }
    static void SetClock(std::string_view time) {
        // The seasons disregard the clock until this flag is set, so both fields are set together.
        // The parse result is dereferenced unchecked, so the text must be a valid time.
        ServerTiming::instance->isInitilized = true;
        ServerTiming::instance->dateTime = *DateTime::TryParse(time);
    }
    void OpenHangar() {
        store::SetText("LastRewardTime", "2999-01-01");
        OpenShipped("Zizeri");
    }
};

TEST_F(Leagues, SeasonsLastFourteenDays) {
    OpenWithPersistent();
    // Season 0 runs from 2018-10-01 up to, but not including, 2018-10-15. Earlier dates count as
    // season 0 too instead of giving a negative number.
    for (const auto& [time, season] : {std::pair{"2017-01-01", 0}, {"2018-10-14 23:59:00", 0}, {"2018-10-15", 1}}) {
        SetClock(time);
        EXPECT_EQ(Seasons().GetCurrentSeasonId(true), season) << time;
    }
    SetClock("2018-10-01 12:30:00");
    // From 12:30 on the 1st to midnight at the start of the 15th.
    EXPECT_EQ(Seasons().GetCurrentSeasonEndTime(), "13d 11h 30m.");
}

TEST_F(Leagues, NoSeasonEndsWithoutTrustedTimeOrAtTheFirstCheck) {
    OpenWithPersistent();
    int ends = 0;
    const auto check = [&ends] { Seasons().CheckIfSeasonChanged([&ends] { ++ends; }); };
    ServerTiming::instance->isInitilized = false;
    // Without server time the check neither ends a season nor remembers one.
    check();
    SetClock("2019-01-01");
    // The first check with a set clock only notes the current season. Counting fourteen days at a
    // time from 2018-10-01, that is season 6 (day 92), and the later check falls in season 7 (day
    // 106).
    check();
    EXPECT_EQ(ends, 0);
    SetClock("2019-01-15");
    check();
    EXPECT_EQ(ends, 1);
}

TEST_F(Leagues, NewLeaguesAndASeasonsEndShareOneQueue) {
    store::SetInt("FAKE_RATING_KEY", 1750);
    store::SetInt("BEST_REACHED_COMMON_LEAGUE", 3);
    OpenHangar();
    const LogWatch watch;
    LeagueRewardsLogic& logic = *LeagueRewardsLogic::Instance();
    logic.SeasonCompleteImplementation();
    RunFor(2.5F);
    // Two windows are due, but only one has opened by now; the other waits its turn instead of
    // covering the first.
    EXPECT_EQ(watch.Count("OpenRewardWindow"), 1);
    EXPECT_EQ(logic.LeagueName->GetText(), "PLATINUM");
    RunFor(2);
    EXPECT_EQ(logic.LeagueName->GetText(), "DIAMOND");

    // This league gives HARD currency only, so the soft amount must be reset to 0 and not keep the
    // text of the window before.
    logic.OpenRewardWindow({.leagueSettings = {.name = "leagues/gold", .rewards = {{CurrencyType::HARD, 3}}}});
    EXPECT_EQ(logic.SoftAmount->GetText(), "0");
}

TEST_F(Leagues, StarsMarkTheQuartersOfTheWay) {
    store::SetInt("FAKE_RATING_KEY", 1400);
    OpenHangar();
    LeaguesWindowLogic& window = *Find<LeaguesWindowLogic>();
    window.RebuildWindow(AnimationType::NONE);
    // The second rebuild would double the rows if the first ones were not removed, which the count
    // of children below would show.
    window.RebuildWindow(AnimationType::NONE);
    EXPECT_FLOAT_EQ(window.leagueProgressBar->fill, 0.6F);
    // A fill of 0.6 is past the second star at one half and short of the third at three quarters.
    EXPECT_EQ(window.leagueProgressSecondStar->sprite, window.unlockedStar);
    EXPECT_EQ(window.leagueProgressThirdStar->sprite, window.lockedStar);
    // The two templates, the leagues and the season's timer.
    EXPECT_EQ(window.elementsRoot->ChildCount(), 2 + LeaguesManager::Instance()->leaguesSettings.Count() + 1);
}

TEST_F(Leagues, ALeaderboardSurvivesWhatTheServerSends) {
    OpenWithPersistent(R"(Screen:
      Canvas: {}
      children: {Board: {template: menu/Leaderboard, with: {mode: LAST_SEASON}, active: true}})");
    LeaderboardWindowLogic& board = *Find<LeaderboardWindowLogic>();
    EXPECT_TRUE(board.lederboardRestriction->IsActive());

    // The player's own row is recognised by the MD5 of the player's GUID. Its negative rating is
    // shown as 0.
    const std::string mine = fmt::format(R"({{"idMD5": "{}", "elo": -5}})", MD5(WebDatabase::PlayerGUID()));
    // The first row has a number for a name and a list for a rating. It must not keep the player's
    // row behind it from being built.
    board.RebuildWindow(R"([{"nickname": 7, "rank": 99999, "elo": [1]}, )" + mine + "]", AnimationType::NONE);
    const ui::Text& myRating = *board.elementsRoot->Child(2)->FindChild("Elo")->Get<ui::Text>();
    EXPECT_EQ(myRating.GetText(), "0");
    EXPECT_EQ(myRating.color, board.myPlayerColor);

    board.RebuildWindow("<html>", AnimationType::NONE);
    EXPECT_TRUE(board.loadingError->IsActive());
}

TEST_F(Leagues, ABadPositionReplyShowsTheErrorAndIsAskedForAgain) {
    store::SetInt("Currency.EXPIRIENCE", 1000);
    OpenWithPersistent(R"(Screen:
      Canvas: {}
      children: {Board: {template: menu/Leaderboard, with: {mode: MY_POSITION}}})");
    // The board starts inactive here, so the search has to include inactive objects.
    LeaderboardWindowLogic& board = *Find<LeaderboardWindowLogic>(Among::Everything);
    WebDatabase& database = *WebDatabase::Instance();
    const std::string service = database.databaseURL;
    // The working address comes last, to show that the error of the failed attempts goes away.
    const std::pair<std::string, bool> cases[] = {{"/missing", true}, {"/probe", true}, {service, false}};
    for (const auto& [positionService, fails] : cases) {
        // The rows are asked for at the opening, and the position only when they have come.
        database.databaseURL = service;
        board.Object().SetActive(true);
        EXPECT_TRUE(board.loadingBuzzer->IsActive());
        // Swapped after the rows have been requested, so only the request for the position goes to
        // the address under test.
        database.databaseURL = positionService;
        ASSERT_TRUE(RunUntil([&board] { return !board.loadingBuzzer->IsActive(); })) << positionService;
        EXPECT_EQ(board.loadingError->IsActive(), fails) << positionService;
        // Closing the board makes the next SetActive a new opening, which sends both requests
        // again.
        board.Object().SetActive(false);
    }
}

}  // namespace
}  // namespace vantorra
