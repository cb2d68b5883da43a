/*
 * Checks how signals, challenges, medals and statistic counters move forward, pay out and are
 * saved. A test first writes saved state to the store or adds templates, and only then opens the
 * persistent scene, since the managers pick that state up as they start. It then raises signals or
 * adds to a statistic and reads the outcome from the soft currency, the managers and the JSON text
 * in the store. Currency is compared with an amount taken before the action, so the starting
 * balance does not matter.
 */
#include "meta/achievements/achievement_template.h"
#include "meta/achievements/achievements_manager.h"
#include "meta/achievements/older/achievement_base.h"
#include "meta/achievements/older/achievement_system.h"
#include "meta/challenges/challenge_manager.h"
#include "meta/statistics/statistic_tracker.h"
#include "platform/content/library.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "profile/economy/currency_behaviour.h"
#include "services/cloud/cloud_save_manager.h"
#include "support/scene_test.h"
#include "vehicles/model/ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

using Achievements::AchievementsManager;

// Ids of content/templates/meta/challenges.yaml.
constexpr int kStarter = 1;
// The goal of this challenge is three kills with a PRIMARY weapon. The saved JSON in the tests
// below spells the id out as 104, so a change here must be made there too.
constexpr int kThreeCannonKills = 104;

class Progress : public SceneTest {
protected:
    // The accessors dereference the singletons unchecked, so a scene that creates them has to be
    // open before they are called.
    static AchievementsManager& Manager() { return *AchievementsManager::Instance; }
    static ChallengeManager& Challenges() { return *ChallengeManager::Instance; }
    static int Soft() { return CurrencyBehaviour::Instance->Amount(CurrencyType::SOFT); }
    static int Kills() { return StatisticTracker::Instance->GetLabel("Kills")->_value; }
    // The ship's weight is fixed at HEAVY, so only the weapon decides whether a challenge counts
    // the kill.
    static void Kill(WeaponClassification weapon) { AchevementSignalKill(weapon, Ship::Weight::HEAVY).Raise(); }

    // The key LastChallengeTime appears in the store once challenges have been dealt. A failed
    // ASSERT leaves only this helper, not the test that called it, so the test would run on
    // without a deal.
    void OpenAndDeal() {
        OpenWithPersistent();
        ASSERT_TRUE(RunUntil([] { return store::Has("LastChallengeTime"); }, 60));
    }
};

TEST(Signals, ConditionsCompareAsEachFieldDemands) {
    const AchevementSignalKill kill(WeaponClassification::PRIMARY, Ship::Weight::HEAVY);
    // The kill is PRIMARY and HEAVY. The value of classification is compared with its case, while
    // "heavy" still holds for the ship's weight. An empty operator demands nothing, so SECONDARY
    // holds there. The name "Classification" with a capital does not reach the field either, and
    // its false demand for SECONDARY passes.
    const std::pair<AchievementSingalParameters, bool> cases[] = {
        {{"classification", "=", "PRIMARY"}, true},   {{"classification", "=", "primary"}, false},
        {{"classification", "", "SECONDARY"}, true},  {{"classification", "!=", "PRIMARY"}, false},
        {{"Classification", "=", "SECONDARY"}, true}, {{"SHIPWEIGHT", "=", "heavy"}, true},
        {{"shipWeight", "=", "LIGHT"}, false},
    };
    for (const auto& [condition, holds] : cases) {
        EXPECT_EQ(kill.CheckConditions({condition}), holds) << condition.name << condition.op << condition.value;
    }
    // A kill without a ship still gets a weight, the lightest one, instead of failing on the null
    // reference.
    EXPECT_EQ(AchevementSignalKill(WeaponClassification::PRIMARY, Ref<Ship>()).shipWeight, "LIGHT");
}

TEST_F(Progress, AReusableAchievementPaysEachTimeAndItsCompletionsCount) {
    // The signal name and the power-up's name are in lower case here, unlike the class and the
    // object they must match. The second template listens for completions, so it advances through
    // the first one.
    AddTemplates(R"(
      NewAchievements/Pairs:
        AchievementTemplate: {id: 900, signalName: achevementsignalpickup, maxCounter: 2, reusable: true,
                              parameters: [{name: powerupName, op: "=", value: powerupfuel}],
                              rewards: [{_currencyReward: 7}, {_currencyReward: -5}]}
      NewAchievements/Collector:
        AchievementTemplate: {id: 901, type: medal, signalName: AchevementSignalCompleted, maxCounter: 5,
                              parameters: [{name: Type, op: "=", value: STATISTIC}]})");
    // The object carries the suffix "(Clone)", which the condition's value "powerupfuel" lacks;
    // the match has to disregard it.
    OpenWithPersistent("PowerUpFuel(Clone): {}");
    const int before = Soft();
    for (int pickUp = 0; pickUp < 5; ++pickUp) {
        AchevementSignalPickUp(*FindObject("PowerUpFuel(Clone)")).Raise();
    }
    // Five pick-ups with a goal of 2 complete the achievement twice, at the second and the fourth.
    // Each completion pays 7 and the reward of -5 takes nothing away: 2 * 7 = 14, not 2 * (7 - 5)
    // = 4.
    EXPECT_EQ(Soft(), before + 14);
    // The fifth pick-up is left over as counter 1. The two completions were signalled in turn,
    // which puts the collector at 2 of 5.
    EXPECT_EQ(store::GetText("newAchievements"), R"([{"id":900,"counter":1,"rewardTaked":true,"completeTimes":2},)"
                                                 R"({"id":901,"counter":2,"rewardTaked":false,"completeTimes":0}])");
}

TEST_F(Progress, AChallengeCountsOnlyInItsSlotAndPaysOnce) {
    store::SetText("Challenges", R"([{"slotId":1,"achId":104}])");
    OpenWithPersistent();
    const int before = Soft();
    Kill(WeaponClassification::SECONDARY);
    // The wrong weapon leaves no trace at all: not even an entry with a zero counter is stored.
    EXPECT_FALSE(store::Has("newAchievements"));
    // One kill more than the goal, to show that the counter stops at 3.
    for (int kill = 0; kill < 4; ++kill) {
        Kill(WeaponClassification::PRIMARY);
    }
    EXPECT_EQ(Manager().GetOrCreateAchievement(kThreeCannonKills)->GetShortStatus(), "3/3");
    EXPECT_FALSE(Challenges().IsFirsForClame(2));
    // Reaching the goal of a challenge pays nothing by itself, unlike the reusable achievement
    // above; the reward waits for ClaimReward.
    EXPECT_EQ(Soft(), before);

    Manager().ClaimReward(kThreeCannonKills);
    // The second claim must find the reward already taken, so 250 is added once and not 500.
    Manager().ClaimReward(kThreeCannonKills);
    EXPECT_EQ(Soft(), before + 250);
}

TEST_F(Progress, ProgressOnAnUnknownTemplateIsKept) {
    store::SetText("newAchievements", R"([{"id":777,"counter":4},{"counter":2,"id":104}])");
    OpenWithPersistent();
    Manager().Save();
    // Id 777 has no template but survives the save. Entries with a template are written first, so
    // the order of the input is reversed, and the fields missing from the input come out with
    // their defaults.
    EXPECT_EQ(store::GetText("newAchievements"), R"([{"id":104,"counter":2,"rewardTaked":false,"completeTimes":0},)"
                                                 R"({"id":777,"counter":4,"rewardTaked":false,"completeTimes":0}])");
}

TEST_F(Progress, TextsNameTheGoalAndTheConditions) {
    OpenWithPersistent();
    const auto challenge =
        content::FindTemplate("NewAchievements/LightCannon5")->Get<Achievements::AchievementTemplate>();
    EXPECT_EQ(challenge->GetNameText(), "Destroy 5 enemies");
    EXPECT_TRUE(challenge->GetDescriptionText().starts_with("Weapon: Cannon. Light"));
    // The count stands after the words, whose form therefore holds for any count.
    text::SetCurrentLanguage("Russian");
    // The template is fetched and its text built after the language has been switched, so the name
    // has to come out in Russian.
    const auto upgrades = content::FindTemplate("NewAchievements/Upgrades2")->Get<Achievements::AchievementTemplate>();
    EXPECT_EQ(upgrades->GetNameText(), "Завершите улучшения: 2");
}

TEST_F(Progress, TheStarterStaysUntilItsSlotOpens) {
    OpenAndDeal();
    EXPECT_EQ(Challenges().slots[0].currentAchievement->id, kStarter);
    EXPECT_EQ(Challenges().GetActiveChallenges(), 2);
    // Asking also marks the news as seen, which is why the same call gives false the second time.
    EXPECT_TRUE(Challenges().IsSomethingNew());
    EXPECT_FALSE(Challenges().IsSomethingNew());

    // The experience alone does not replace the starter within this test; CheckExp is called to
    // compare it with what the slot demands.
    CurrencyBehaviour::Instance->AddCurrency(CurrencyType::EXPIRIENCE, 300);
    Challenges().CheckExp();
    EXPECT_NE(Challenges().slots[0].currentAchievement->id, kStarter);
    // The newly filled slot must not repeat the challenge that its neighbour already holds.
    EXPECT_NE(Challenges().slots[0].currentAchievement, Challenges().slots[1].currentAchievement);
}

TEST_F(Progress, DealingStoresTheClearedProgress) {
    store::SetText("newAchievements", R"([{"id":104,"counter":3,"rewardTaked":true}])");
    store::SetText("Challenges", R"([{"slotId":1,"achId":104}])");
    OpenAndDeal();
    // Forcing the id makes the deal predictable: slot 1 receives the same challenge that was
    // finished and paid before, so its old counter of 3 must be cleared for it to be playable
    // again.
    Challenges().slots[1].forcedAchId = kThreeCannonKills;
    Challenges().ForceReset();
    Challenges().Save();
    EXPECT_TRUE(store::GetText("newAchievements").starts_with(R"([{"id":104,"counter":0,"rewardTaked":false)"));
}

TEST_F(Progress, RunningManagersTakeUpARestoredSnapshot) {
    OpenAndDeal();
    store::SetText("newAchievements", R"([{"id":104,"counter":2}])");
    store::SetText("Challenges", R"([{"slotId":1,"achId":104}])");
    // The store was changed behind the running managers. This signal makes them read it again, so
    // one more kill brings the restored 2 to the goal of 3.
    CloudSaveManager::Restored.Raise();
    Kill(WeaponClassification::PRIMARY);
    EXPECT_TRUE(Challenges().slots[1].CanBeClaimed());
}

TEST_F(Progress, ALifetimeAchievementPaysOnceEvenIfItIsLockedAgain) {
    OpenWithPersistent();
    const int before = Soft();
    StatisticTracker::Instance->AddStatisticValue("Kills", 1);
    const Ref<AchievementBase> firstBlood = AchievementSystem::Instance->GetAchievement("medals/FirstBlood");
    EXPECT_TRUE(firstBlood->Unlocked());
    // Locking it again sets up a second unlock by the next kill. The payment has to be remembered
    // apart from this flag, or 200 would be paid instead of 100.
    firstBlood->SetUnlocked(false);
    StatisticTracker::Instance->AddStatisticValue("Kills", 1);
    EXPECT_EQ(Soft(), before + 100);
    // The same two kills also advance a second medal, whose progress has its own key beside that
    // of the statistic.
    EXPECT_EQ(store::GetInt("ACHIEVEMENT_medals/Ace"), 2);
    EXPECT_EQ(store::GetInt("STATISTIC.Kills"), 2);
}

TEST_F(Progress, AKillAchievementMirrorsTheKillsUnlessToldOtherwise) {
    AddTemplates(R"(AchievementList/Pair:
      AchievementKills: {_id: pair, _getInfoFromStatTracker: true, _valueMax: 2})");
    OpenWithPersistent();
    const AchievementBase& pair = *AchievementSystem::Instance->GetAchievement("pair");
    StatisticTracker::Instance->AddStatisticValue("Kills", 1);
    EXPECT_FLOAT_EQ(pair.Procent(), 0.5F);
    // The statistic now stands at 6, but the achievement's value is held at its maximum of 2.
    StatisticTracker::Instance->AddStatisticValue("Kills", 5);
    EXPECT_TRUE(pair.Unlocked());
    EXPECT_EQ(pair.Value(), 2);
}

TEST_F(Progress, ARestoreSkipsUnknownNamesAndKeepsACounterAboveAReachedGoal) {
    store::SetInt("STATISTIC.Kills", 500);
    OpenWithPersistent();
    // The saved 500 gives way to the restored progress. Both medals speak for the same statistic,
    // and the 25 that comes after the 90 must not pull it down. The name "gone" matches no
    // achievement and is passed over.
    AchievementSystem::Instance->LoadAchivementsFromJson(R"({"gone": 3, "medals/SkyTerror": 90, "medals/Ace": 25})");
    EXPECT_EQ(Kills(), 90);
    EXPECT_EQ(store::GetInt("STATISTIC.Kills"), 90);
}

TEST_F(Progress, ADuplicateCounterIsReportedAndTheOthersLoad) {
    store::SetInt("STATISTIC.Kills", 6);
    Open("Tracker: {StatisticTracker: {StatsLabel: [{_name: Deaths}, {_name: Deaths}, {_name: Kills}]}}");
    // Claiming the fault tells how many were reported, here one for the second Deaths. Kills
    // stands after it in the list and still gets its saved 6.
    EXPECT_EQ(ClaimFaults(), 1);
    EXPECT_EQ(Kills(), 6);
}

}  // namespace
}  // namespace vantorra
