/*
 * Plays whole battles frame by frame to check the quality setting, the spectator's orbit camera
 * and the shake from a passing aircraft. The scene objects are looked up after StartBattle, so the
 * battle has to be started first in each test.
 */
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/cameras/observer_behaviour.h"
#include "battle_ui/cameras/observer_kill_camera.h"
#include "core/options/settings.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/battle_test.h"

namespace vantorra {
namespace {

using SpectatorTest = BattleTest;
using BattleQualityTest = BattleTest;

TEST_F(BattleQualityTest, IsTheOneThatThePlayerChose) {
    Settings::Instance().SetQuality(Quality::kLow);
    StartBattle();
    EXPECT_EQ(Quality::Level(), Quality::kLow);
}

TEST_F(SpectatorTest, StepsBothWaysThroughTheOthersAndSurvivesTheirLeaving) {
    StartBattle();
    const Ref<ObserverBehaviour> director = Find<ObserverBehaviour>();
    const Ref<ObserverKillCameraBehaviour> orbit = Find<ObserverKillCameraBehaviour>();
    EXPECT_FALSE(director->CanStartKillCam());

    const Ref<VehShip> others[] = {AddDummy({0, 0, 200}), AddDummy({100, 0, 200}), AddDummy({200, 0, 200})};
    Step(2);
    director->NextPlayerObserver();
    Step();
    EXPECT_EQ(orbit->_currentPlayerTarger, others[1]);
    const Vec3 watched = others[1]->Object().Position() + orbit->offset;
    EXPECT_NEAR(math::Distance(Camera::Showing()->Object().Position(), watched), orbit->distance, 0.01);

    // With three ships to watch, going back from others[1] reaches others[0] and then wraps round
    // to others[2].
    orbit->PrevPlayerTarget();
    orbit->PrevPlayerTarget();
    EXPECT_EQ(orbit->_currentPlayerTarger, others[2]);
    // The ship destroyed here is the one being watched, so the next choice must come from ships
    // that still exist.
    Destroy(others[2]->Object());
    Step();
    EXPECT_EQ(orbit->GetNextObserverPlayer(false), others[0]);
}

using FlyByTest = BattleTest;

TEST_F(FlyByTest, ShakesTheViewOnceAPass) {
    StartBattle();
    const Ref<VehShip> bot = AddBot({0, 0, 400});
    RunFor(1);
    const auto isShaking = [] { return CameraControl::instance->_shaking2LayerTime > 0; };
    EXPECT_FALSE(isShaking());
    bot->Object().SetPosition({30, 0, 0});
    RunFor(0.2F);
    EXPECT_TRUE(isShaking());
    // The bot stays 30 units away for these five seconds, so a shake renewed by nearness alone
    // would still be running at the end.
    RunFor(5);
    EXPECT_FALSE(isShaking()) << "it has only stayed near";
}

}  // namespace
}  // namespace vantorra
