/*
 * Opens every map in turn and probes its scenery with vertical rays, to see that spawn points lie
 * where their kind needs them and that flying craft have clear air. Heights come from SurfaceAt
 * and places from the map's own SpawnPointSystem, so a new map is covered once its name joins the
 * list at the end.
 */
#include "ai/spawn_points.h"
#include "platform/physics/physics.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

constexpr physics::LayerMask kScenery = physics::MaskOf(13);
constexpr float kSeaLevel = -130;
constexpr float kFreeAir = 60;

class Map : public SceneTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Open(fmt::format("Map: {{template: map/{}}}", GetParam())); }

    static float SurfaceAt(Vec3 point) {
        // The ray runs from y 1000 down to -1000 and sees the scenery layer alone. The hit is
        // dereferenced at once, so the point must have scenery beneath it.
        return physics::CastRay({point.x, 1000, point.z}, {0, -1, 0}, 2000, kScenery)->point.y;
    }

    static List<Ref<SceneObject>> Points(SpawnPointType type) {
        List<Ref<SceneObject>> points;
        for (const SpawnPointRecord& record : SpawnPointSystem::Instance->GetRespawnPoints(type)) {
            points.push_back(record.transform);
        }
        // A map without points of this type would otherwise pass, since the loops over them would
        // check nothing.
        EXPECT_FALSE(points.empty());
        return points;
    }
};

TEST_P(Map, HasRoomForEverythingThatSpawns) {
    for (const Ref<SceneObject>& point : Points(SpawnPointType::WATER)) {
        EXPECT_NEAR(SurfaceAt(point->Position()), kSeaLevel, 0.2F) << point->Name();
    }
    for (const Ref<SceneObject>& point : Points(SpawnPointType::GROUND)) {
        EXPECT_NEAR(SurfaceAt(point->Position()), point->Position().y, 0.2F) << point->Name();
    }
    // A pilot who lets the aircraft fly on straight from its start must not hit anything.
    for (const Ref<SceneObject>& point : Points(SpawnPointType::AIR)) {
        // Seventy samples, from 0 to 690 along the point's heading, must lie at least 12 below the
        // height of the start.
        for (float ahead = 0; ahead < 700; ahead += 10) {
            ASSERT_LT(SurfaceAt(point->Position() + point->Forward() * ahead), point->Position().y - 12)
                << point->Name();
        }
    }
    // A grid of 101 by 101 rays over the whole field: no surface may reach 55, five below the free
    // air.
    for (float x = -750; x <= 750; x += 15) {
        for (float z = -750; z <= 750; z += 15) {
            ASSERT_LT(SurfaceAt({x, 0, z}), kFreeAir - 5) << x << ", " << z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, Map, testing::Values("Islands", "Afghanistan", "Arctic", "Harbour", "Volcano", "Atoll"));

}  // namespace
}  // namespace vantorra
