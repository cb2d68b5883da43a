/*
 * Follows a player back from battle: rewards are recorded, the menu scene loads, and the reward
 * screen sums them up, shows the level reached and leads on to the doubling offer or the ship
 * pack. ReturnWith takes those steps and hands back the new scene's screen; it uses the tracker's
 * singleton, so OpenMenu has to come before it.
 */
#include "support/menu_test.h"

#include "menu/rewards/double_award.h"
#include "menu/rewards/reward_screen.h"
#include "menu/rewards/reward_widgets.h"
#include "platform/device/ads.h"
#include "profile/economy/reward_tracker.h"
#include "profile/offers/ship_pack.h"

namespace vantorra {
namespace {

class RewardScreenTest : public MenuTest {
protected:
    // Comes back from a battle with these rewards, each paying 100 credits.
    MainMenuUiRewardCalculatorBehaviour& ReturnWith(int rewards, int experienceEach) {
        RewardTracker::Instance->StartTracking();
        for (; rewards > 0; --rewards) {
            RewardTracker::Instance->AddReward("Mission", experienceEach, 100, 0, true);
        }
        scenes::Load("Zizeri");
        // Long enough for the screen to have counted everything up before a test reads it.
        RunFor(8);
        return *MainMenuUiRewardCalculatorBehaviour::Instance;
    }
};

TEST_F(RewardScreenTest, GroupsRewardsAndDoublesThemAlsoForASkippedVideo) {
    OpenMenu(0, 0, 0);
    EXPECT_EQ(ReturnWith(3, 0).GetTotalCoinsAward(), 300);
    // Three rewards of the same name share one line, and their credits add up to 300.
    EXPECT_EQ(FindAll<MainMenuUiRewardItem>().Count(), 1);
    EXPECT_FALSE(RewardTracker::Instance->AnyRewardsRecived());

    Find<MainMenuUiDoubleAwardWindow>()->DoubleAward(ShowResult::Failed);
    // A failed video pays nothing. A skipped one pays the 300 again, which makes 600.
    EXPECT_EQ(Amount(CurrencyType::SOFT), 300);
    Find<MainMenuUiDoubleAwardWindow>()->DoubleAward(ShowResult::Skipped);
    EXPECT_EQ(Amount(CurrencyType::SOFT), 600);
}

TEST_F(RewardScreenTest, AnnouncesNoLevelBeyondTheLast) {
    OpenMenu();
    const float metaLevel = KS_PlayerInfo::instance->Metalevel();
    // Ranks count from 0, so the last one is Count() - 1, however much experience comes on top.
    EXPECT_EQ(ReturnWith(1, 500).Level(), KS_PlayerInfo::instance->RankList.Count() - 1);
    EXPECT_EQ(KS_PlayerInfo::instance->Metalevel(), metaLevel);
}

// When its experience is paid, so that a game that ends before the reward screen has shown it loses nothing.
TEST_F(RewardScreenTest, ALevelCountsForMatchmakingOnceAndAtOnce) {
    OpenMenu(0, 0, 0);
    KS_PlayerInfo::instance->SetMetalevel(0.5F);
    RewardTracker::Instance->StartTracking();
    RewardTracker::Instance->AddReward("Mission", KS_PlayerInfo::instance->GetRankExpiriences(2), 0, 0, true);
    // One level gained adds one: 0.5 becomes 1.5, already stored before the menu scene loads.
    EXPECT_EQ(store::GetFloat("Metalevel"), 1.5F);

    scenes::Load("Zizeri");
    RunFor(8);
    EXPECT_EQ(MainMenuUiRewardCalculatorBehaviour::Instance->Level(), 2);
    // Still 1.5 after the screen has shown the level; counting it a second time would give 2.5.
    EXPECT_EQ(store::GetFloat("Metalevel"), 1.5F);
}

TEST_F(RewardScreenTest, LevelTwoLeadsToThePackOnce) {
    OpenMenu(0, 0, 0);
    MainMenuUiRewardCalculatorBehaviour& screen = ReturnWith(1, KS_PlayerInfo::instance->GetRankExpiriences(2));
    EXPECT_EQ(screen.Level(), 2);
    // The pack is offered on leaving the reward screen, not while it is up.
    screen.Close();
    EXPECT_TRUE(ShipPackManager::Instance->window->IsActive());
    EXPECT_EQ(store::GetInt("ShipPackShown"), 1);
}

}  // namespace
}  // namespace vantorra
