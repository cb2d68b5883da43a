/*
 * Runs a NavigationPointWay through scene steps while its participant stands still and the points
 * lie or are moved around it. The points are shown one after another: reaching the shown one
 * removes its object, logs the count and brings up the next, and the completion event follows the
 * last. The tests read this from the scene, the log and a counter.
 */
#include "modes/scripted/waypoints.h"

#include "net/player.h"
#include "support/log_watch.h"
#include "support/solo_battle_test.h"

namespace vantorra {
namespace {

// A route of three points around a participant that stands still, for the distances to be exact.
class WaypointsTest : public SoloBattleTest {
protected:
    void SetUp() override {
        OpenBattle(R"(
Still: {position: [0, 500, 0], Player: {}}
First: {position: [100, 500, 0], NavigationPoint: {}}
Second: {position: [0, 500, 100.01], NavigationPoint: {}}
Third: {position: [0, 500, 0], NavigationPoint: {}}
)");
        GameMode::instance->GlobalPlayer = FindObject("Still")->Get<Player>();
        for (const char* name : {"First", "Second", "Third"}) {
            route._navigationPoints.Add(FindObject(name)->Get<NavigationPoint>());
        }
        route.OnAllPathReachedEvent = [this] { ++completions; };
    }

    // Also true for a hidden point, whose object stays in the scene; false once the point has been
    // reached.
    static bool Exists(const char* name) { return bool(FindObject(name)); }

    NavigationPointWay route;
    int completions = 0;
};

TEST_F(WaypointsTest, OnlyTheShownPointIsReachedAndTheRouteEndsOnce) {
    const LogWatch watch;
    route.Initialization();
    Step(2);
    EXPECT_FALSE(Exists("First")) << "a point exactly 100 away is reached";
    EXPECT_EQ(watch.Count("OK 1 / 3"), 1);
    EXPECT_TRUE(Exists("Third")) << "a hidden point is not reached, however near";

    Step(2);
    EXPECT_TRUE(Exists("Second")) << "100.01 away is too far";
    FindObject("Second")->SetPosition({0, 500, 99});
    Step(2);
    EXPECT_FALSE(Exists("Second"));
    // The third point lies at distance 0, so it is reached as soon as it is shown.
    Step(2);
    EXPECT_FALSE(Exists("Third"));
    EXPECT_EQ(watch.Count("OK 3 / 3"), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(WaypointsTest, AHiddenRouteStopsWhereItIs) {
    route.Initialization();
    Step(2);
    route.HideAllWaypoints();
    // Now at distance 0, the point would be reached at once if the route were still running.
    FindObject("Second")->SetPosition({0, 500, 0});
    Step(2);
    EXPECT_TRUE(Exists("Second"));
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace vantorra
