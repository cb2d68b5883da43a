/*
 * Lets effects run for a measured time and checks what is left of them: whether objects end,
 * return to the pool, grow, scroll or write pictures. Objects come either from a scene written as
 * text or from templates, taken through the pool or instantiated directly, and both routes must
 * behave alike. Most checks read component values after some frames, while the mesh test works on
 * plain data without a scene.
 */
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/effects/aircraft_tile_control.h"
#include "battle_ui/effects/effect_lifetimes.h"
#include "battle_ui/effects/effect_streak.h"
#include "battle_ui/effects/mesh_helper.h"
#include "battle_ui/effects/texture_animators.h"
#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "platform/content/library.h"
#include "platform/input/feed.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/trail.h"
#include "support/offscreen_test.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

class EffectsTest : public SceneTest {
protected:
    // Takes an object of the named template from the pool, which may hand back one used before.
    // The effects must therefore reset themselves when they are taken again.
    static Ref<SceneObject> Take(std::string_view name, Vec3 place = {}) {
        return pool::Take(content::FindTemplate(name), place, math::kIdentity);
    }
};

TEST_F(EffectsTest, EachKindOfLifetimeEndsItsObject) {
    AddTemplates(R"(
Pooled: {PoolDestroyOnTime: {lifeTime: 3}, ParticleEmitter: {rate: 9}, PoolParticleSfx: {}}
Timed: {DestroyByTime: {time: 3, poolObject: true}}
)");
    Open(R"(
Counted: {TimeOutDestroy: {_delaytime: 4}}
Flare: {LensFlare: {brightness: 2}, TimeOutDestroyFlare: {_delaytime: 3}}
Plain: {DestroyByTime: {time: 3}}
Kept: {DestroyOnMobile: {}}
)");
    const Ref<SceneObject> pooled = Take("Pooled");
    const Ref<SceneObject> timed = Take("Timed");
    RunFor(2);
    // Two of the four seconds have passed, which gives a share of 0.5.
    EXPECT_NEAR(Find<TimeOutDestroy>()->GetProcent(), 0.5, 0.01);
    EXPECT_NEAR(Find<LensFlare>()->brightness, 0.8, 0.02);
    // By now 4.1 seconds have passed, longer than the longest lifetime of 4. The one object still
    // counted is Kept, as the two from the pool are inactive.
    RunFor(2.1F);
    EXPECT_FALSE(pooled->IsActive() || timed->IsActive());
    EXPECT_EQ(AllObjects().Count(), 1);

    // The pool returns the very same object, whose earlier life is used up. Being active two
    // seconds later proves that its three seconds began anew.
    EXPECT_EQ(Take("Pooled"), pooled);
    RunFor(2);
    EXPECT_TRUE(pooled->IsActive());
}

TEST_F(EffectsTest, ATrailKeepsItsLengthWhenReusedWithinOneFrame) {
    Open("Empty: {}");
    // The trail goes back and is taken again before a frame runs, while its length is still zero.
    // If the second use took that zero for the trail's own length, the comparison with the
    // template would fail.
    pool::Return(Take("fx/missile_trail"));
    const Ref<Trail> trail = Take("fx/missile_trail")->Get<Trail>();
    EXPECT_EQ(trail->time, 0);
    Step(3);
    EXPECT_EQ(trail->time, content::FindTemplate("fx/missile_trail")->Get<Trail>()->time);
}

TEST_F(EffectsTest, OnlyANearExplosionIsHeardAndFelt) {
    Open("Cameras: {template: BattleCamera}");
    const Ref<SceneObject> eye = FindObject("Main Camera");
    // A sound that is heard adds a child to the camera object, so the number of children tells
    // whether an explosion was audible.
    const int silent = eye->ChildCount();
    const Ref<SceneObject> far = Take("fx/explosion", eye->Position() + math::kForward * 900.0F);
    Step(4);
    // The light shows that the distant explosion did play, so the missing sound and shake are due
    // to its distance.
    EXPECT_GT(far->Get<Light>()->intensity, 0);
    EXPECT_EQ(eye->ChildCount(), silent);
    EXPECT_EQ(CameraControl::instance->_shakingTime, 0);

    // One explosion comes from the pool and one is instantiated directly. Each must add its own
    // sound, hence two more children.
    Take("fx/explosion", eye->Position());
    Instantiate(content::FindTemplate("fx/explosion"), eye->Position(), math::kIdentity);
    Step(4);
    EXPECT_EQ(eye->ChildCount(), silent + 2);
    EXPECT_GT(CameraControl::instance->_shakingTime, 0);
}

TEST_F(EffectsTest, TheExhaustGrowsWithTheStageAndSprayNeedsWater) {
    Open(R"(
Aircraft: {active: false, VehShip: {}}
Hull:
  position: [0, 15, 0]
  EffectStreak: {Fx: [Flame], EngineParticles: [Smoke], _force: 0}
  AircraftTileControl: {_vehicle: Aircraft, WaterTile: Spray}
  children: {Flame: {}, Smoke: {ParticleEmitter: {startSpeed: 3}}, Spray: {ParticleEmitter: {}}}
Sea: {tag: Water, BoxCollider: {size: [50, 2, 50]}}
)");
    Find<EffectStreak>()->ChangeStage(3);
    Find<EffectStreak>()->SetForces(0.5F);
    RunFor(0.3F);
    EXPECT_EQ(FindObject("Flame")->LocalScale(), Vec3(1, 1, 1.4F));
    EXPECT_FLOAT_EQ(FindObject("Smoke")->Get<ParticleEmitter>()->startSpeed, 5);
    // The hull hovers at 15, but the spray sits on the water: a box 2 high around height 0 has its
    // top at 1.
    EXPECT_NEAR(FindObject("Spray")->Position().y, 1, 0.05);

    // Without its tag the sea no longer counts as water, although its collider is still there.
    FindObject("Sea")->SetTag("");
    RunFor(0.3F);
    EXPECT_FALSE(FindObject("Spray"));
}

TEST_F(EffectsTest, SimpleAnimatorsMoveOnlyTheirOwnObjectAndMaterial) {
    AddTemplates("Sign: {MeshRenderer: {mesh: quad, materials: [Unlit]}}");
    Open(R"(
Dish: {Rotate: {RotateAngle: [0, 2, 0]}, RotateOverTime: {angleY: 10}, Turnable: {vec: [0, 1, 0]}}
Buoy: {SinusMovement: {Speed: 0, Force: 0.5}}
Bare: {SpriteSheet1: {}, AtlasHelper: {}, GroupingExample: {sounds: {sound1: ui/click}}}
)");
    // Both signs come from one template and start with the same material. Scrolling one must leave
    // the other at offset 0, which fails if the offset is written to a shared material.
    const auto sign = [] { return Instantiate(content::FindTemplate("Sign")); };
    const Ref<SceneObject> still = sign();
    const Ref<track> scrolling = sign()->Add<track>();
    Step(60);
    // Three turning components sit on the dish, and the 90 degrees are what they make together in
    // sixty frames.
    EXPECT_NEAR(FindObject("Dish")->Euler().y, 90, 0.1);
    EXPECT_EQ(FindObject("Buoy")->Position(), Vec3(0, 30, 0));
    EXPECT_FALSE(Find<SpriteSheet1>()->IsEnabled());
    EXPECT_NEAR(scrolling->Get<MeshRenderer>()->materials[0]->TextureOffset().x, -0.1, 0.005);
    EXPECT_EQ(still->Get<MeshRenderer>()->materials[0]->TextureOffset().x, 0);

    // The first coordinate passes one and wraps, 0.9 + 0.2 = 1.1 to 0.1. The second goes below
    // zero and keeps its sign, 0.5 - 0.7 = -0.2.
    const Vec2 stepped = OffsetMaterialMover::GetVectorAfterStep({0.9F, 0.5F}, {0.2F, -0.7F});
    EXPECT_LT(math::Distance(stepped, {0.1F, -0.2F}), 1e-5);
}

TEST(MeshHelper, BuildsANineSliceRectangle) {
    Mesh mesh;
    MeshHelper::BuildFluidRect(mesh, 10, 4, 100, 50, 1);
    // Nine cells of two triangles with three indices each make 54.
    EXPECT_EQ(mesh.indices.size(), 54U);
    // Vertex 5 is the first inner corner of the four by four grid. The 10 by 4 rectangle is
    // centred, so its corner at -5, -2 moves in by the border of 1 to -4, -1. In a 100 by 50
    // texture the same border is 0.01 and 0.02.
    EXPECT_EQ(mesh.positions[5], Vec3(-4, -1, 0));
    EXPECT_EQ(mesh.uvs[5], Vec2(0.01F, 0.02F));
    EXPECT_EQ(mesh.normals[5], -math::kForward);
}

using ScreenShotTest = OffscreenTest;

TEST_F(ScreenShotTest, TheKeysSaveTheCameraAtItsOwnSizeOrTheScreenRepeatedly) {
    const TemporaryFolder folder;
    files::Write(folder.Path() + "/data/profile", "");
    files::SetDataFolder(folder.Path() + "/data");
    Open(
        "Eye: {tag: MainCamera, Camera: {}, HiResScreenShots: {resWidth: 40, resHeight: 30, enlarge: 2, "
        "AutoRepeatSeconds: 2}}");
    for (const input::Key key : {input::Key::PageDown, input::Key::PageUp, input::Key::PageUp}) {
        // Press and release are fed without a frame between them, so a short tap must still
        // register. The three seconds after it exceed the repeat interval of two.
        input::FeedKey(key, true);
        input::FeedKey(key, false);
        RunFor(3);
    }
    const List<std::string> saved = files::Below(folder.Path() + "/screenshots", ".png");
    ASSERT_EQ(saved.Count(), 4);
    EXPECT_TRUE(saved[1].starts_with("screen_320x180_"));
    // The camera's 40 by 30 is enlarged twice to 80 by 60, whatever the size of the screen.
    EXPECT_TRUE(saved[2].starts_with("screen_hires_80x60_"));
    EXPECT_EQ(DecodeImage(*files::Read(folder.Path() + "/screenshots/" + saved[2]))->width, 80);
}

}  // namespace
}  // namespace vantorra
