/*
 * Checks the wallet, rewards, boosters and timed upgrades against the stored values they read at
 * load and write back on each change. Most tests fill the store first and open the scene
 * afterwards, because the managers take their starting state from it. The upgrade tests also move
 * time, by running frames or by setting the server clock.
 */
#include "platform/content/library.h"
#include "platform/store/store.h"
#include "profile/economy/boosters.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/economy/reward_tracker.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_item.h"
#include "profile/upgrades/upgrade_manager.h"
#include "services/back_end/server_timing.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using enum CurrencyType;

constexpr const char* kShip = "item_f14";

class Economy : public SceneTest {
protected:
    static CurrencyBehaviour& Wallet() { return *CurrencyBehaviour::Instance; }
    // This is the shared template, not a copy for one aircraft, which is why its methods take the
    // aircraft's id.
    static UpgradeItem& Upgrade(const std::string& name) {
        return *content::FindTemplate("items/" + name)->Get<UpgradeItem>();
    }
    static int LevelOf(const std::string& name) { return Upgrade(name).CurrentUpgradeLevel(kShip); }

    void OpenHangar() {
        // The stored time must be in place before the scene loads, and it lies so far ahead that
        // no test here reaches it.
        store::SetText("LastRewardTime", "2999-01-01");
        OpenShipped("Zizeri");
    }
};

TEST_F(Economy, AmountsStayInRangeAndAreStoredAtOnce) {
    store::SetInt("Currency.SOFT", 20);
    store::SetInt("Currency.HARD", std::numeric_limits<int>::max() - 1);
    store::SetInt("Currency.EXPIRIENCE", -4);
    OpenWithPersistent();
    EXPECT_TRUE(Wallet().HaveMoneyForCost(SOFT, 20));
    EXPECT_FALSE(Wallet().HaveMoneyForCost(SOFT, 21));
    // A currency the wallet does not hold cannot pay even a cost of zero.
    EXPECT_FALSE(Wallet().HaveMoneyForCost(LEVEL, 0));

    // Spending 30 of 20 stops at 0 instead of -10, and adding 5 to one below the largest int stops
    // at that int instead of wrapping round.
    Wallet().SpendCurrency(SOFT, 30);
    Wallet().AddCurrency(HARD, 5);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(store::GetInt("Currency.SOFT", -1), 0);
    EXPECT_EQ(store::GetInt("Currency.HARD"), std::numeric_limits<int>::max());
    EXPECT_EQ(store::GetInt("Currency.EXPIRIENCE", -1), 0);
}

TEST_F(Economy, AnImportStopsAtItsFirstBadEntry) {
    OpenWithPersistent();
    const int hard = Wallet().Amount(HARD);
    // Entries are applied in the order of the text: SOFT is set, the unknown GOLD ends the import,
    // and HARD is never reached. What was applied before stays.
    Wallet().LoadCurrencyFromJson(R"({"SOFT": 10, "GOLD": 5, "HARD": 3})");
    Wallet().LoadCurrencyFromJson("[1]");
    EXPECT_EQ(Wallet().Amount(SOFT), 10);
    EXPECT_EQ(Wallet().Amount(HARD), hard);
}

TEST_F(Economy, APayoutTakesTheMultiplierTheFlagAndTheBooster) {
    Open(R"(Wallet:
      CurrencyBehaviour: {Currencies: [{Type: SOFT}, {Type: EXPIRIENCE}]}
      RewardTracker:
        _rewardReferenceList: [{_name: Kill, _EarningMoney: [{Type: SOFT, Cost: 100}, {Type: EXPIRIENCE, Cost: 10}]}])");
    RewardTracker& tracker = *RewardTracker::Instance;
    BoosterManager::SoftMult = 1.5;
    tracker.AddReward("Kill", 2.2F, true);
    // SOFT is 100 * 2.2 * 1.5 = 330. The soft booster leaves experience alone, so that is 10 * 2.2
    // = 22.
    EXPECT_EQ(Wallet().GetCurrencyInDictonary(), (ValueTable{{"SOFT", 330}, {"EXPIRIENCE", 22}}));

    store::SetInt("DoubleAmount", 1);
    // The returned reward holds 100 * 1.2 = 120, before booster and doubling. The wallet gets 120
    // * 1.5 * 2 = 360.
    EXPECT_EQ(tracker.AddReward("Kill", 1.2F, true)->GetRewardValue(SOFT), 120);
    EXPECT_EQ(Wallet().Amount(SOFT), 330 + 360);

    tracker.AddRewardForBot("Kill", 3);
    EXPECT_THROW(tracker.AddReward("Parade", 1, true), NullReferenceError);
    EXPECT_THROW(tracker.AddReward("Kill", 1, 2, 3, true), NullReferenceError);
    // Only the two paid rewards are tracked. The bot's reward and the calls that threw leave
    // neither an entry nor money.
    EXPECT_EQ(tracker.GetTrackedRewards().Count(), 2);
    EXPECT_EQ(Wallet().Amount(SOFT), 690);
}

TEST_F(Economy, GivenAmountsLeaveTheTemplateAlone) {
    OpenWithPersistent();
    const int soft = Wallet().Amount(SOFT);
    RewardTracker::Instance->AddReward("Mission", 50, 200, 0, true);
    EXPECT_EQ(Wallet().Amount(SOFT), soft + 200);
    // The template is reused for later rewards, so the 200 must not be written into it.
    EXPECT_EQ(RewardTracker::Instance->GetRewardTemplateByName("Mission")->GetRewardValue(SOFT), 0);
}

TEST_F(Economy, BoostersAreLoadedBoughtAndSelected) {
    // The first number is the active booster and the rest are the owned ones: 3 is active, 1 and 3
    // are owned.
    store::SetText("Boosters", "3,1,3");
    OpenWithPersistent("Screen: {Canvas: {}, children: {Boosters: {template: menu/Boosters}}}");
    const List<Ref<BoosterPanelItem>>& boosters = BoosterManager::Instance->items;
    EXPECT_EQ(BoosterManager::ExpMult, 1.25);

    boosters[0]->Activate();
    EXPECT_EQ(store::GetText("Boosters"), "1,1,3");
    // The float 1.1F widened to double is not equal to the double 1.1, so the expected value is
    // widened in the same way.
    EXPECT_EQ(BoosterManager::SoftMult, static_cast<double>(1.1F));
    EXPECT_FALSE(boosters[2]->activeIcon->IsActiveSelf());

    // One credit short buys nothing. With the exact price, a single call both buys the booster and
    // makes it active.
    Wallet().GetCurency(SOFT)->SetValue(boosters[1]->priceCredits - 1);
    boosters[1]->Activate();
    EXPECT_FALSE(boosters[1]->owned);
    Wallet().AddCurrency(SOFT, 1);
    boosters[1]->Activate();
    EXPECT_EQ(store::GetText("Boosters"), "2,1,2,3");
    EXPECT_EQ(Wallet().Amount(SOFT), 0);
}

TEST_F(Economy, UpgradeLevelsAddToTheirFigures) {
    store::SetInt("Inventory.ItemId.upgrade.item_f14.Armor", 3);
    store::SetInt("Inventory.ItemId.upgrade.item_f14.Countermeasures", 5);
    OpenWithPersistent();
    const UpgradeManager& upgrades = *UpgradeManager::Instance;
    // Level 3 gives 16% of 200, and the last argument looks one level ahead, where it is 24%. An
    // aircraft with no stored level gets nothing.
    EXPECT_FLOAT_EQ(upgrades.GetCurrentModification(ModitificationTypeEnum::Armor, 200, kShip, 0), 32);
    EXPECT_FLOAT_EQ(upgrades.GetCurrentModification(ModitificationTypeEnum::Armor, 200, kShip, 1), 48);
    EXPECT_EQ(upgrades.GetCurrentModification(ModitificationTypeEnum::Armor, 200, "item_midge", 0), 0);
    // Here the result is a plain count, not a share of 200.
    EXPECT_EQ(upgrades.GetCurrentModification(ModitificationTypeEnum::HeatTraps, 200, kShip, 0), 4);
    EXPECT_EQ(Upgrade("Countermeasures").CurrentSoftCost(kShip), 0);
}

TEST_F(Economy, FinishingOneUpgradeKeepsTheOthersStored) {
    OpenWithPersistent();
    UpgradeManager& upgrades = *UpgradeManager::Instance;
    upgrades.AddUpgrade(kShip, Upgrade("Armor"), 100, true);
    upgrades.AddUpgrade(kShip, Upgrade("Rotor"), 200, true);
    upgrades.RemoveUpgradeInProgress(kShip, Upgrade("Armor"));
    EXPECT_EQ(store::GetText("current_upgrades"), "time.item_f14.Rotor.200;");
    upgrades.RemoveUpgradeInProgress(kShip, Upgrade("Rotor"));
    // An empty list is stored as no key at all, not as empty text.
    EXPECT_FALSE(store::Has("current_upgrades"));

    store::SetText("current_upgrades", "time.item_f14.Armor.1;time.item_f14.Warp.2;");
    EXPECT_THROW(upgrades.LoadUpgradesPrefs(), Error);
    // The entry before the unknown upgrade has been taken in by the time the load throws.
    EXPECT_EQ(upgrades.upgradesInProgress.Count(), 1);
}

TEST_F(Economy, TheFinishPriceFallsWithTheTimeLeft) {
    store::SetInt("Inventory.ItemId.upgrade.item_f14.Armor", 3);
    OpenWithPersistent();
    UpgradeItem& armor = Upgrade("Armor");
    ServerTiming::instance->dateTime = ServerTiming::FromUnixTime(1000);
    EXPECT_EQ(armor.CurrentHardCost(kShip), 1);
    armor.StartUpgrade(kShip);
    // Setting the clock by hand makes the elapsed time exactly 1.5 seconds, at which the price is
    // half.
    ServerTiming::instance->dateTime = DateTime::FromUnixSeconds(1001.5);
    EXPECT_EQ(armor.CurrentHardCost(kShip), armor.GetCurrentUpgrade(kShip)->hardCost / 2);
}

TEST_F(Economy, AnUpgradeThatIsBoughtOutWhileItWaitsAddsOneLevel) {
    store::SetText("current_upgrades", "time.item_f14.Armor.100;");
    OpenHangar();
    RunFor(1);
    Upgrade("Armor").CompleteUpgrade(kShip);
    // Running on gives the waiting completion its chance to add a second level. The upgrade began
    // at level 1, so it must end at 2, not 3.
    RunFor(10);
    EXPECT_EQ(LevelOf("Armor"), 2);
}

TEST_F(Economy, LeavingTheHangarPutsACompletionOffWithoutLosingIt) {
    store::SetText("current_upgrades", "time.item_f14.Armor.100;");
    OpenHangar();
    RunFor(1);
    content::AddScene("Away", content::Node::Parse("Empty: {}", "Away"));
    scenes::Load("Away");
    RunFor(6);
    // The stored entry must outlive the hangar scene, since it is what lets the completion start
    // again on return.
    EXPECT_EQ(LevelOf("Armor"), 1);

    scenes::Load("Zizeri");
    RunFor(10);
    EXPECT_EQ(store::GetInt("Inventory.ItemId.upgrade.item_f14.Armor"), 2);
    EXPECT_FALSE(store::Has("current_upgrades"));
}

}  // namespace
}  // namespace vantorra
