/*
 * Checks how a spawn point is picked from a small scene of named points: by type alone, by
 * distance from a list of targets, and with or without scatter when an object is placed. The scene
 * is built in the fixture's constructor, and the tests reach it through the SpawnPointSystem
 * singleton. Choices are compared by the name of the point's object.
 */
#include "ai/spawn_points.h"

#include <set>

#include "net/player.h"
#include "support/scene_test.h"
#include "vehicles/targeting/targetable.h"

namespace vantorra {
namespace {

// West and East give no type, Middle has no SpawnPoint of its own and merely holds East, and the
// one BOSS point is inactive. Middle sits at the origin, so East's local x of 300 is also its
// place in the world.
class SpawnPointsTest : public SceneTest {
protected:
    SpawnPointsTest() {
        Open(R"(
Points:
  SpawnPointSystem: {}
  children:
    West: {position: [-300, 0, 0], SpawnPoint: {}}
    Middle:
      children:
        East: {position: [300, 0, 0], SpawnPoint: {}}
    Hidden: {active: false, SpawnPoint: {_type: BOSS}}
    Start: {position: [0, 500, 0], SpawnPoint: {_type: CARAVAN_START}}
)");
    }

    // On an inactive object, so that none of a participant's callbacks run.
    static Ref<Targetable> TargetAt(float x, std::optional<int> team) {
        const Ref<SceneObject> object = CreateObject("Target");
        object->SetActive(false);
        object->SetPosition({x, 0, 0});
        const Ref<Targetable> target = object->Add<Targetable>();
        // Without a team the target keeps no player, which is the case of something that takes up
        // room but is nobody's enemy.
        if (team) {
            target->_player = object->Add<Player>();
            target->_player->Team = *team;
        }
        return target;
    }

    static std::string ChoiceAmong(const List<Ref<Targetable>>& targets) {
        // The last argument is the team that asks: targets of team 1 are its enemies and those of
        // team 0 its allies.
        return SpawnPointSystem::Instance->GetRespawnPoint(SpawnPointType::AIR, targets, 0).transform->Name();
    }
};

TEST_F(SpawnPointsTest, AnUnmarkedPointIsAirAndAnInactiveOneIsNone) {
    const SpawnPointSystem& points = *SpawnPointSystem::Instance;
    std::set<std::string> drawn;
    // The draw is random, so fifty of them are gathered to see every candidate.
    for (int draw = 0; draw < 50; ++draw) {
        drawn.insert(points.GetRespawnPoint(SpawnPointType::AIR).transform->Name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"West", "Middle", "East"}));
    // The list holds the two marked points, although a single draw can also give Middle.
    EXPECT_EQ(points.GetRespawnPoints(SpawnPointType::AIR).Count(), 2);
    EXPECT_THROW(points.GetRespawnPoint(SpawnPointType::BOSS), NullReferenceError);
}

TEST_F(SpawnPointsTest, ChoosesTheFreePointFarthestFromTheEnemies) {
    EXPECT_EQ(ChoiceAmong({}), "West");
    // The enemy at -200 is 100 from West, 200 from Middle and 500 from East, so East wins. On the
    // next line an ally stands 10 from East and takes it, which leaves Middle as the farthest.
    // When all three are taken, distance alone decides again.
    EXPECT_EQ(ChoiceAmong({TargetAt(-200, 1)}), "East");
    EXPECT_EQ(ChoiceAmong({TargetAt(-200, 1), TargetAt(290, 0)}), "Middle") << "an ally takes a point";
    EXPECT_EQ(ChoiceAmong({TargetAt(-290, std::nullopt)}), "Middle") << "no participant, no enemy";
    EXPECT_EQ(ChoiceAmong({TargetAt(-300, 1), TargetAt(0, 0), TargetAt(300, 0)}), "East") << "all taken";
}

TEST_F(SpawnPointsTest, OnlyACaravanStartScatters) {
    const Ref<SceneObject> object = CreateObject("Courier");
    SpawnPointSystem::Instance->GetRespawnPoints(SpawnPointType::AIR)[0].AttachObject(object);
    EXPECT_EQ(object->Position(), Vec3(-300, 0, 0));

    SpawnPointSystem::Instance->GetRespawnPoint(SpawnPointType::CARAVAN_START).AttachObject(object);
    EXPECT_NE(object->Position(), Vec3(0, 500, 0));
    // The scatter also moves the height, by at most 100 either way.
    EXPECT_NEAR(object->Position().y, 500, 100);
}

}  // namespace
}  // namespace vantorra
