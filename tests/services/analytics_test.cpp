/*
 * Checks the analytics behaviour of the persistent scene from two sides: the flags it keeps on the
 * client, and the event counts that the test server reports. A visit loads a scene and steps
 * twice, after which the flags are read directly, while a count is fetched over HTTP. Earlier
 * sessions of the device are imitated by writing counters and the test group to the store first.
 */
#include "platform/content/library.h"
#include "platform/store/store.h"
#include "platform/web/request.h"
#include "services/analytics/ab_test.h"
#include "services/analytics/analytics_behaviour.h"
#include "services/analytics/analytics_button.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class Analytics : public SceneTest {
protected:
    // How many events of that name the server has recorded.
    std::string Recorded(const std::string& event) {
        // Gives events already raised a second to reach the server before the count is asked for.
        RunFor(1);
        const web::Request request = web::Get("/analytics/count?event=" + event);
        RunUntil([&request] { return request.IsDone(); });
        return request.Body();
    }
    void Visit(const std::string& scene) {
        scenes::Load(scene);
        Step(2);
    }
};

TEST_F(Analytics, OnlyRealBattlesCountAndTheFourthOnlineOneEndsTheNewcomer) {
    OpenWithPersistent();
    const AnalyticsBehaviour& analytics = *AnalyticsBehaviour::Instance;
    Visit("islands_Survival");
    EXPECT_FALSE(analytics.isWasInAnyBattle);
    Visit("Harbour_Survival");
    EXPECT_TRUE(analytics.isWasInAnyBattle);

    // With two online battles stored, Islands makes three and leaves the newcomer flag set, and
    // Volcano makes four and clears it. The PVE count of 1 comes from Harbour_Survival alone.
    store::SetInt("BattlesPVPLoaded", 2);
    Visit("Islands");
    EXPECT_TRUE(analytics.isStillNewbie);
    Visit("Volcano");
    EXPECT_FALSE(analytics.isStillNewbie);
    EXPECT_EQ(store::GetInt("BattlesPVELoaded"), 1);
}

TEST_F(Analytics, MissionResultsAndClicksReachTheServer) {
    OpenWithPersistent(
        "Screen: {Canvas: {}, children: {Go: {template: ui/Button, with: {text: Go}, AnalyticsButton: {}}}}");
    AnalyticsBehaviour::Instance->MissionEnd(MissionResult::dead);
    Find<AnalyticsButton>()->OnPointerClick({});
    EXPECT_EQ(Find<AnalyticsButton>()->_buttonAnalyticsName, "Go");
    EXPECT_EQ(Recorded("MissionDead"), "1");
    EXPECT_EQ(Recorded("ClickButton"), "1");
}

TEST_F(Analytics, AGroupIsDrawnOnlyForANewDeviceOrANewTest) {
    AddTemplates(R"(
      Keeping: {ABTest: {availableNumbers: [3]}}
      Rewriting: {ABTest: {availableNumbers: [3], canRewriteOld: true}})");
    Open("");
    // Each case gives the test, the stored group and the group expected after it. Keeping draws 3
    // only over 0. Rewriting replaces 2 but leaves 5, so canRewriteOld does not force a draw by
    // itself.
    const std::tuple<const char*, int, int> cases[] = {
        {"Keeping", 0, 3}, {"Keeping", 2, 2}, {"Rewriting", 2, 3}, {"Rewriting", 5, 5}};
    for (const auto& [test, stored, expected] : cases) {
        store::SetInt("abtest", stored);
        const Ref<SceneObject> object = Instantiate(content::FindTemplate(test));
        EXPECT_EQ(ABTest::Instance->currentNumber, expected);
        EXPECT_EQ(store::GetInt("abtest"), expected);
        DestroyAtOnce(object);
    }
}

}  // namespace
}  // namespace vantorra
