/*
 * Flies the pilot's aircraft through figures, fuel loss, carrier landings and wing folding, and
 * also exercises the carrier, a manned turret and the joystick check. Tests write control fields
 * or InputHandler values and then let frames pass with Step, RunFor or RunUntil, since the effects
 * appear only as the simulation advances. FlightTest begins without a battle, LandingTest starts
 * one with a carrier in place, and Joystick opens a bare scene. Moving poses are mostly compared
 * with thresholds rather than exact values.
 */
#include "ai/carrier/mothership.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/overlay/radar_system.h"
#include "modes/leave_battle.h"
#include "platform/content/library.h"
#include "platform/input/feed.h"
#include "platform/render/camera.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "support/battle_test.h"
#include "support/log_watch.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_parts.h"
#include "vehicles/targeting/aiming_control.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

using FlightTest = BattleTest;

TEST_F(FlightTest, FiguresCannotOverlapAndARollEvadesMissiles) {
    StartBattle();
    pilot->Vehicle_AeroRoll(1);
    // Asked for while the first figure is still running, so it must be ignored and _aero_BackSide
    // stays false.
    pilot->Vehicle_AeroRoll(2);
    EXPECT_TRUE(pilot->_fireable->GetCanHit());
    EXPECT_FALSE(pilot->_aero_BackSide);
    RunFor(0.55F);
    // Upside down with the nose still ahead is what tells a roll from a loop. The aircraft becomes
    // unhittable later in the figure, not at the moment it is requested.
    EXPECT_LT(pilot->_ship->Object().Up().y, -0.8F);
    EXPECT_GT(pilot->_ship->Object().Forward().z, 0.9F);
    RunFor(1);
    EXPECT_FALSE(pilot->_fireable->GetCanHit());

    // The first figure is over by now, so this one is accepted and leaves the aircraft facing
    // backwards.
    pilot->Vehicle_AeroRoll(2);
    RunFor(2);
    EXPECT_LT(pilot->Object().Forward().z, -0.99F);
}

TEST_F(FlightTest, TheFreeOrbitSuspendsSteeringAndCirclesAtItsDistance) {
    StartBattle();
    // View mode 3 needs a fourth entry, so the list is padded with copies of the first.
    pilot->_cameraViewObject.resize(4, pilot->_cameraViewObject[0]);
    pilot->Vehicle_CameraSetViewMode(3, false, 10, 0);
    pilot->camOrbit_xf = 2;
    RunFor(1);
    EXPECT_TRUE(pilot->GetCameraOrientationMode());
    EXPECT_GT(pilot->camOrbit_x, 45);
    // The length is taken from the world origin, so it matches the orbit distance only while the
    // aircraft has not flown away from there.
    EXPECT_NEAR(math::Length(Camera::Main()->Object().Position()), pilot->distance, 0.1);
}

TEST_F(FlightTest, AnEmptyTankEndsTheBattleOnceAndFuelMovesToTheNextAircraft) {
    StartBattle();
    RunFor(7);
    EXPECT_EQ(pilot->_ship->Fuel->CurrentFuel(), 100) << "a lone pilot spends none";
    EXPECT_FALSE(pilot->IsRoundStarted());

    pilot->_ship->Fuel->SetCurrentFuel(40);
    // The second change finds a tank that has not been filled yet.
    pilot->ChangeHelicopter(KS_LodoutData::instance->ShipItem);
    pilot->ChangeHelicopter(KS_LodoutData::instance->ShipItem);
    // Both changes happen within one frame. The 40 units must survive them, and the unfilled tank
    // in between must not be mistaken for an empty one, which would start the exit.
    Step();
    AircraftFuelBehaviour& tank = *pilot->_ship->Fuel;
    EXPECT_EQ(tank.CurrentFuel(), 40);
    EXPECT_FALSE(LeaveBattleBehaviour::Instance->ExitInProgress);

    // A value below zero counts as empty too.
    tank.SetCurrentFuel(-5);
    EXPECT_TRUE(LeaveBattleBehaviour::Instance->ExitInProgress);
    // Refuelling and running dry again goes through the empty state a second time, yet the room
    // may be left only once.
    tank.RefuelPayed();
    tank.SetCurrentFuel(0);
    EXPECT_FALSE(tank.IsRefuelAvailable());
    EXPECT_EQ(CountLogged([&] { RunFor(12); }, "Left the room"), 1);
}

class LandingTest : public BattleTest {
protected:
    // Turned by 90 degrees, the carrier has its deck along +x. The take-off test relies on this
    // when it checks the x part of the aircraft's heading.
    void SetUp() override {
        StartBattle(RoundType::KS_DEATHMATCH,
                    "Carrier: {template: units/Carrier, position: [230, -30, 0], rotation: [0, 90, 0]}");
    }

    // Requests a landing and waits until it is complete. A failed ASSERT_TRUE returns from this
    // helper only, so the calling test goes on after it.
    void Land() {
        pilot->_landingPresed = true;
        ASSERT_TRUE(RunUntil([&] { return pilot->landingComplete; }, 15));
    }
};

TEST_F(LandingTest, TheAfterburnerButtonTakesOffAlongTheDeck) {
    Land();
    RunFor(4);
    InputHandler::Instance->OnChangeForsageSpeed(1);
    ASSERT_TRUE(RunUntil([&] { return !pilot->GetLanding(); }, 7));
    RunFor(1);
    EXPECT_GT(pilot->Object().Forward().x, 0.99F);
    EXPECT_TRUE(Find<Mothership>()->EmptyLanding());
    EXPECT_EQ(pilot->_fireable->GetHealthProc(true), 1);
}

TEST_F(LandingTest, AHardTurnBlocksLandingOnlyUntilTheAfterburnerHasDiedDown) {
    pilot->speedMax = 0;
    pilot->_controlRollStates = 2;
    // Landing is refused in the first frame with the afterburner at full. The hard turn is never
    // released here, so detection within four seconds must come from the afterburner fading.
    pilot->_forsageSpeed = 1;
    Step();
    EXPECT_FALSE(pilot->_landingDetected);
    EXPECT_TRUE(RunUntil([&] { return pilot->_landingDetected; }, 4));
}

TEST_F(LandingTest, ADeathOnDeckGivesBackRadarAndCamera) {
    Land();
    EXPECT_FALSE(pilot->_radarSystem->IsEnabled());
    // Dying while parked has to undo everything the landing set up: the radar comes back, the
    // aircraft is no longer attached to the carrier, and the camera may move again.
    pilot->Death();
    EXPECT_TRUE(pilot->_radarSystem->IsEnabled());
    EXPECT_FALSE(pilot->GetLanding());
    EXPECT_FALSE(pilot->Object().Parent());
    EXPECT_FALSE(pilot->cameraControl->_blockTranslate);
}

TEST_F(LandingTest, ACarrierStaysPutButCanSteerAndAimWhenStepped) {
    Mothership& carrier = *Find<Mothership>();
    const Ref<VehShip> enemy = AddDummy({230, 0, 200});
    EXPECT_EQ(carrier.Object().Position(), Vec3(230, -30, 0));

    carrier.CreateTargetList();
    EXPECT_EQ(carrier.Target->GetVehicle(), enemy) << "the pilot is nearer, but a friend";
    EXPECT_TRUE(RunUntil([&] {
        // Turrets are stepped by hand in the condition, once per check, until a shot is in flight.
        carrier.UpdateTurrets();
        return !WeapBullet::InFlight().empty();
    }));

    carrier.UpdateAI();
    EXPECT_NE(carrier._controlOrientX, 0);
    // With an aircraft coming in to land the carrier must hold its course, so the steering that
    // was just non-zero returns to 0.
    carrier.SetLandingShip(pilot);
    carrier.UpdateAI();
    EXPECT_EQ(carrier._controlOrientX, 0);
}

TEST_F(LandingTest, ACarrierTakesLandingsFromAnyoneButIgnoresNonsense) {
    Mothership& carrier = *Find<Mothership>();
    const int carrierId = carrier.Get<relay::View>()->ViewId();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    // The order matters. The first row sets the peer's vehicle, the text and the empty list must
    // leave it in place, and only the id 0 clears it.
    const std::pair<ValueList, Ref<VehShip>> announcements[] = {
        {{human->NetView()->ViewId()}, human}, {{"nobody"}, human}, {{}, human}, {{0}, nullptr}};

    for (const auto& [values, landing] : announcements) {
        (*peer)->SendToRoom(
            {protocol::Call{.viewId = carrierId, .name = "SetLandingShip_MP", .arguments = {values, ""}}});
        AwaitPeersMessages();
        EXPECT_EQ(carrier.GetParkingShip(), landing);
    }
}

TEST_F(FlightTest, AnEnemyThatAppearsNoseUpKeepsThatAttitude) {
    StartBattle();
    const Ref<SceneObject> enemy =
        Instantiate(content::FindTemplate("test/Dummy"), {0, 0, 300}, math::Euler(-10, 0, 0));
    RunFor(2);
    EXPECT_GT(enemy->Forward().y, 0.1F);
}

TEST_F(FlightTest, WingsAreSpreadInBattleAndFoldOnRequest) {
    StartBattle();
    pilot->Vehicle_SetShip_MP("squall");
    Step(2);
    const Ref<SceneObject> tailplane = pilot->Object().FindDescendant("RightTailplane");
    const Quat spread = tailplane->LocalRotation();

    pilot->_ship->Get<AircraftFoldingWings>()->SetFolding(true);
    Step(2);
    // Compares where the part's own up axis points before and after, which must differ by 50
    // degrees.
    EXPECT_NEAR(math::Angle(spread * math::kUp, tailplane->LocalRotation() * math::kUp), 50, 0.1);
}

TEST_F(LandingTest, PlacingAnAircraftWithoutAModelOnlyLogs) {
    pilot->_ship->Free();
    Step();
    EXPECT_EQ(CountLogged([&] { pilot->UpdateChassingStateFast(true, math::kUp, false); }, "ship is null"), 1);
}

TEST_F(LandingTest, ACarrierTakesOnlyAWholePoseFromAPacket) {
    Mothership& carrier = *Find<Mothership>();
    relay::Streamed& copy = carrier;
    const Vec3 position = carrier.correctPlayerPos;
    const Quat rotation = carrier.correctPlayerRot;
    // Empty, half a pose, text for a position, a number for a rotation, and NAN for both. The
    // fourth packet has a good position, so both values must be checked before either is stored.
    const ValueList packets[] = {{}, {Vec3(1, 2, 3)}, {"here", math::kIdentity}, {Vec3(1, 2, 3), 7}, {NAN, NAN}};
    for (const ValueList& packet : packets) {
        EXPECT_ANY_THROW(copy.ReadState(packet, {}));
    }
    EXPECT_EQ(carrier.correctPlayerPos, position);
    EXPECT_EQ(carrier.correctPlayerRot, rotation);

    copy.ReadState({Vec3(1, 2, 3), math::Euler(0, 30, 0)}, {});
    EXPECT_EQ(carrier.correctPlayerPos, Vec3(1, 2, 3));
}

TEST_F(FlightTest, ATurretSpeedsUpLargeInputsAndStopsAtItsLimits) {
    StartBattle(RoundType::KS_DEATHMATCH, R"(
Turret: {template: units/MannedTurret, AimingControl: {_elevetaionMinimumDegress: -20, _smoothSpeed: 1}}
)");
    // Switched off so that it does not overwrite the aiming values written below.
    InputHandler::Instance->SetEnabled(false);
    InputHandler::Instance->Aiming = {30, 0};
    Step();
    // An input of 30 turns the turret by 60, twice as far, while 15 raises the gun by only 18.75.
    // Angles read from 0 to 360, so up by 18.75 shows as 341.25. A second 15 would reach 37.5 and
    // stops at the limit of 20, shown as 340.
    EXPECT_NEAR(FindObject("Turret")->Euler().y, 60, 0.01);
    InputHandler::Instance->Aiming = {0, 15};
    Step();
    EXPECT_NEAR(FindObject("Turret/Gun")->LocalEuler().x, 360 - 18.75, 0.01);
    Step();
    EXPECT_NEAR(FindObject("Turret/Gun")->LocalEuler().x, 340, 0.01);
}

using Joystick = SceneTest;

TEST_F(Joystick, TheJoystickCheckLogsTheButtonsPressedThisFrameAndLeavesAnObjectWithoutAPilot) {
    Open("Pad: {PlayerJoystick: {}}");
    SceneObject& pad = *FindObject("Pad");
    const LogWatch watch;
    input::FeedGamepads({"Gamepad (360 layout)"});
    // Two pad buttons and one keyboard key. The total of two logged lines shows that the keyboard
    // key is left out.
    for (const input::Key key : {input::Key::PadB, input::Key::PadRightTrigger, input::Key::A}) {
        input::FeedKey(key, true);
    }
    input::BeginFrame(0);
    EXPECT_TRUE(pad.Send("DebugLogJoystickButtonPresses"));
    // A new frame without new input turns the presses into held buttons, which must not be logged
    // again.
    input::BeginFrame(0);
    pad.Send("DebugLogJoystickButtonPresses");
    EXPECT_EQ(watch.Count("Pressed! Joystick 1 Button 1 @ "), 1);
    EXPECT_EQ(watch.Count("Pressed! Joystick 1 Button 15 @ "), 1);
    EXPECT_EQ(watch.Count("Pressed!"), 2) << "a held button is logged once";

    Step();
    // Send reports false when nothing on the object takes the message, so the component has
    // removed itself by now.
    EXPECT_FALSE(pad.Send("DebugLogJoystickButtonPresses"));
}

}  // namespace
}  // namespace vantorra
