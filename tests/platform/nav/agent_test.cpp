/*
 * Sails and walks agents over surfaces that are worked out from the colliders of small scenes.
 * Each test opens its scene, lets simulated time pass, and then judges the position of the object
 * named Boat, so a scene here needs an object of that name.
 */
#include "platform/nav/agent.h"

#include "support/scene_test.h"

namespace vantorra {
namespace {

// A sea with a long island across its middle and a shoal east of it.
constexpr const char* kSea = R"(
Sea: {layer: 13, BoxCollider: {size: [1000, 40, 1000], center: [0, -20, 0]}}
Island: {layer: 13, BoxCollider: {size: [200, 300, 40]}}
Shoal: {layer: 13, position: [150, -11, 0], BoxCollider: {size: [100, 20, 40]}}
Water: {Surface: {medium: Water, size: [400, 20, 400], cellSize: 5, clearance: 5}}
Boat: {position: [20, 30, -100], Agent: {medium: Water, speed: 30, acceleration: 30, turnSpeed: 120}}
)";

class AgentTest : public SceneTest {
protected:
    Vec3 Position() { return FindObject("Boat")->Position(); }
};

TEST_F(AgentTest, SailsRoundLandAndShallows) {
    Open(kSea);
    const Vec3 goal{20, 0, 100};
    Find<nav::Agent>()->SetDestination(goal);

    // The island covers x from -100 to 100, and the shoal carries on from there to 200, the edge
    // of the water. Its top at -1 is too shallow for a clearance of 5, which leaves the way round
    // the west.
    float westmost = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            westmost = std::min(westmost, Position().x);
            EXPECT_FALSE(Position().x > -100 && std::abs(Position().z) < 20) << "aground";
            return math::Distance(Position(), goal) < 5;
        },
        30));
    EXPECT_LT(westmost, -100);
    EXPECT_NEAR(Position().y, 0, 0.5F);
}

TEST_F(AgentTest, StopsAtTheShoreOfADestinationOnLand) {
    Open(kSea);
    const Ref<nav::Agent> agent = Find<nav::Agent>();
    agent->SetDestination({20, 80, -10});
    RunFor(10);

    // The shore is at z = -20, and the clearance keeps the boat a little off it.
    EXPECT_NEAR(Position().z, -28, 8);
    EXPECT_EQ(agent->Velocity(), math::kZero);
}

TEST_F(AgentTest, StaysPutWhereNothingCanBeTravelled) {
    Open(R"(
Ground: {Surface: {medium: Ground}}
Boat: {position: [1, 2, 3], Agent: {medium: Ground}}
)");
    Find<nav::Agent>()->SetDestination({50, 0, 50});
    RunFor(1);
    EXPECT_EQ(Position(), Vec3(1, 2, 3));
}

// Both start at the origin, where their positions give no direction in which to part.
TEST_F(AgentTest, AgentsOnOneSpotMoveApart) {
    Open(R"(
Plain: {layer: 13, BoxCollider: {size: [300, 2, 300]}}
Ground: {Surface: {medium: Ground}}
Boat: {Agent: {radius: 6}}
Other: {Agent: {radius: 6}}
)");
    RunFor(5);
    EXPECT_GT(math::Distance(Position(), FindObject("Other")->Position()), 10);
    EXPECT_NEAR(Position().y, 1, 0.5F);
}

}  // namespace
}  // namespace vantorra
