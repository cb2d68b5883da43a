/*
 * Drives the battle cameras without a full battle, by opening small scenes written as text and
 * advancing them frame by frame. The chase camera tests share a fixture that seats the camera,
 * points it at a nose ahead and clears the opening fade, and then compare positions, field of view
 * or captured pixels. The director test uses the same scene but steps through fixed views, while
 * the orbit test opens a scene of its own with an obstacle and a held key.
 */
#include "battle_ui/cameras/camera_animation_control.h"
#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/cameras/observer_behaviour.h"
#include "battle_ui/cameras/orbit_cameras.h"
#include "platform/input/feed.h"
#include "platform/render/animation/animator.h"
#include "support/offscreen_test.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Builds the smallest scene in which the chase camera works: a seat to follow, a nose to look at
// and a large grey wall that fills the background for pixel checks.
class ChaseCameraTest : public OffscreenTest {
protected:
    ChaseCameraTest() {
        Open(R"(
Cameras: {template: BattleCamera}
Aircraft: {active: false, VehShip: {}}
Seat: {position: [0, 0, -20], Animator: {}}
Nose: {position: [0, 1.6, 100]}
Wall: {position: [0, 0, 300], scale: 2000, MeshRenderer: {mesh: quad, materials: [{shader: Unlit, _Color: "#404040"}]}}
)");
        control = CameraControl::instance;
        // The aircraft is inactive in the scene, so the search has to include inactive objects.
        control->Vehicle = Find<VehShip>(Among::Everything);
        Step();
        control->AssignToObject(FindObject("Seat"), true, 10);
        control->AssignLook(FindObject("Nose"));
        CameraBright::instance->KS_SetBright(0, 0, 150, false);
    }

    // Moves the camera by calling CameraTranslate before each frame, since no battle runs here to
    // do it.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            control->CameraTranslate();
            Step();
        }
    }

    Ref<CameraControl> control;
};

TEST_F(ChaseCameraTest, FollowsItsSeatAndSmoothsAKickAway) {
    Fly(60);
    EXPECT_LT(math::Distance(control->Object().Position(), {0, 1.6F, -20}), 0.01);
    // The kick adds 5 to a view that rests at 40. More than 2 of it must remain after one frame
    // and almost nothing after sixty more.
    control->FOvAdd(5);
    Fly(1);
    EXPECT_GT(Camera::Main()->fieldOfView, 42);
    Fly(60);
    EXPECT_NEAR(Camera::Main()->fieldOfView, 40, 0.01);

    // The camera now looks from the nose at z 100 back to the seat at z -20, so its forward axis
    // points down negative z.
    control->ChangeCustom(FindObject("Nose"), FindObject("Seat"));
    EXPECT_TRUE(control->killCam);
    EXPECT_LT(control->Object().Forward().z, -0.99F);
}

TEST_F(ChaseCameraTest, ShakeRollContrastAndDamageReachThePicture) {
    Fly(30);
    // The screen position of a fixed point in the world shows whether the picture itself moves,
    // not just the shake timers.
    const Vec3 resting = Camera::Main()->WorldToScreen({0, 1.6F, 100});
    control->Shake(1, 2);
    EXPECT_EQ(Vec2(control->_shakingTime, control->_shaking2LayerTime), Vec2(0.14F, 0.35F));
    Fly(1);
    EXPECT_GT(math::Distance(Vec2(Camera::Main()->WorldToScreen({0, 1.6F, 100})), Vec2(resting)), 0.3);
    control->SetEnableShake(false);
    Fly(1);
    EXPECT_EQ(Camera::Main()->viewTurn, math::kZero);

    control->SetTurnZ(10, 1);
    control->SetContrastStr(3);
    Fly(10);
    EXPECT_NEAR(Camera::Main()->viewTurn.z, 10, 0.1);
    // The corner pixel shows the wall, whose grey is 0x40. The contrast kick pushes it below 0x38,
    // and it must return to exactly 0x40 once the kick has worn off.
    EXPECT_LT(Screen::Capture().At(2, 2).r, 0x38);
    Fly(60);
    EXPECT_EQ(Screen::Capture().At(2, 2).r, 0x40);

    CameraBright::instance->KS_SetDamage(1);
    // The minimum keeps the damage tint from fading out: thirty frames later the alpha rests at
    // 0.4, and the grey corner has turned visibly redder.
    CameraBright::instance->KS_SetDamageMin(0.45F);
    Fly(30);
    EXPECT_NEAR(CameraBright::instance->DamageAlpha(), 0.4, 0.001);
    EXPECT_GT(Screen::Capture().At(2, 2).r, 0x50);
}

TEST_F(ChaseCameraTest, ALandingTakesTheCameraOverAndGivesItBack) {
    const Ref<CameraAnimationControl> landing = control->Get<CameraAnimationControl>();
    landing->Initialization(control, control->Vehicle, FindObject("Seat")->Get<Animator>());
    landing->OnLandingStart();
    // Moving the seat after the landing has begun shows that the camera sticks to it exactly,
    // without the smoothing of the chase.
    FindObject("Seat")->SetPosition({5, 5, 5});
    Fly(5);
    EXPECT_EQ(control->Object().Position(), Vec3(5, 5, 5));

    landing->OnLandingEnd();
    // The landing must end before the orbit begins. Afterwards the camera has no parent and
    // circles the nose at about 22 units.
    control->StateOrbitCamera(FindObject("Nose"), true);
    RunFor(4);
    EXPECT_FALSE(control->Object().Parent());
    EXPECT_NEAR(math::Distance(control->Object().Position(), FindObject("Nose")->Position()), 22, 0.2);
}

TEST_F(ChaseCameraTest, TheDirectorStepsThroughItsCamerasAndReturnsTheView) {
    const Ref<ObserverBehaviour> director = Find<ObserverBehaviour>();
    EXPECT_EQ(Camera::Showing(), Camera::Main());
    director->SetObserverByIndex(2);
    EXPECT_EQ(Camera::Showing()->Object().Name(), "North");
    // One step back from index 2 goes from North to South, so the step follows the index that was
    // set directly.
    director->PrevObserve();
    EXPECT_EQ(Camera::Showing()->Object().Name(), "South");

    EXPECT_FALSE(director->CanStartKillCam());
    director->StartAnimObserve();
    RunFor(12);
    EXPECT_NEAR(Camera::Showing()->Object().Position().z, -450, 2);
    director->StopObserve();
    EXPECT_EQ(Camera::Showing(), Camera::Main());
}

using OrbitCameraTest = SceneTest;

TEST_F(OrbitCameraTest, OrbitsKeepTheirLimitsAndAnObstaclePullsInForGood) {
    Open(R"(
Eye: {tag: MainCamera, position: [30, 7, 0], Camera: {}, CameraAspect: {}}
Target: {}
Keys: {CameraOrbit: {target: Target}}
Mouse: {position: [0, 0, -12], CameraOrbitMouse: {target: Target, distance: 12}}
Pillar: {position: [0, 0, -9], SphereCollider: {radius: 1}}
Layer: {FollowCamera: {}}
)");
    input::FeedKey(input::Key::Up, true);
    RunFor(3);
    // The key is held for three seconds and never released, so the angle runs into its upper limit
    // of 80 and stays there.
    EXPECT_EQ(Find<CameraOrbit>()->y, 80);
    EXPECT_NEAR(math::Length(FindObject("Keys")->Position()), 10, 0.001);
    // The near face of the pillar is 8 units from the target. At a distance of 4 nothing blocks
    // the view any more, yet the camera does not go back out to 12.
    EXPECT_NEAR(Find<CameraOrbitMouse>()->distance, 4, 0.05);
    EXPECT_NEAR(Find<CameraOrbitMouse>()->x, -3.6, 0.05);
    // The eye stands at x 30 and the layer ends at x 3, a tenth of that, while the eye's height of
    // 7 is not taken over.
    EXPECT_EQ(FindObject("Layer")->Position(), Vec3(3, 0, 0));

    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), Screen::Aspect());
    Screen::SetFullScreen(true);
    Step();
    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 827.0F / 490);
}

}  // namespace
}  // namespace vantorra
