/*
 * Feeds keys, touches and gamepad axes into a running battle and reads the result from the pilot,
 * the sticks or the gamepad settings. Input is fed first and, where it is picked up by a frame,
 * the clock is then advanced before the check. Several tests depend on pauses, because a stick
 * value lingers, taps are paired by time and weapons act over several frames.
 */
#include "battle_ui/input/gamepad_settings.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/input/stick_control.h"
#include "platform/input/input.h"
#include "support/battle_test.h"
#include "support/hands.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

// By name, where GoogleTest would print the bytes. It stands beside the enumeration, where GoogleTest looks for it.
static void PrintTo(Settings::ControlTypeEnum scheme, std::ostream* out) {
    *out << (scheme == Settings::ControlTypeEnum::Touch     ? "Touch"
             : scheme == Settings::ControlTypeEnum::Gamepad ? "Gamepad"
                                                            : "Acceleration");
}

namespace {

using input::Key;

class Controls : public BattleTest {
protected:
    // The scheme and the gamepad are both set before the battle starts, so it begins with them in
    // place. The five seconds let the battle get under way before a test feeds a trigger.
    void StartWithGamepad(Settings::ControlTypeEnum scheme) {
        Settings::Instance().SetControlType(scheme);
        input::FeedGamepads({"Pad 360"});
        StartBattle();
        RunFor(5);
    }

    Hands hands{game};
};

TEST_F(Controls, OnAReleaseTheHeightFollowsTheControlStillHeld) {
    StartBattle();
    // Each step gives a key, whether it goes down, and the direction expected after it. R climbs
    // and F sinks. Pressing the second key changes nothing while the first is held, and releasing
    // one hands control to the other: with both down, letting go of R gives -1, and letting go of
    // F gives 1.
    const std::tuple<Key, bool, float> steps[] = {{Key::R, true, 1},  {Key::F, true, 1},  {Key::R, false, -1},
                                                  {Key::R, true, -1}, {Key::F, false, 1}, {Key::R, false, 0}};
    for (const auto& [key, down, direction] : steps) {
        hands.Hold(key, down);
        EXPECT_EQ(pilot->_vertical_direction, direction);
    }
}

TEST_F(Controls, AStickHasADeadZoneAndAnEndStopAndHoldsItsValueForAMoment) {
    StartBattle();
    const StickControl& stick = *InputHandler::Instance->_left;
    // A finger that lands away from the stick does not take hold of it, even when it slides onto
    // it later.
    hands.Touch(0, {900, 300});
    hands.Touch(0, {400, 300});
    EXPECT_EQ(stick.ControlValue, Vec2()) << "it landed outside";
    hands.Touch(0, {400, 300}, false);
    // The pause outlasts the time for which a stick keeps its value, so nothing carries over into
    // the next touch.
    RunFor(0.2F);

    hands.Touch(0, {400, 300});
    // Three pixels lie inside the dead zone, while the 200 pixels upwards below reach the end stop
    // and give exactly 1.
    hands.Touch(0, {403, 300});
    EXPECT_EQ(stick.ControlValue, Vec2());
    hands.Touch(0, {400, 500});
    EXPECT_EQ(InputHandler::Instance->Movement, Vec2(0, 1));
    // Sliding far to the side and lifting the finger leaves the value at full up for a moment. It
    // is back at zero 0.15 seconds later.
    hands.Touch(0, {900, 300});
    hands.Touch(0, {900, 300}, false);
    EXPECT_EQ(stick.ControlValue, Vec2(0, 1));
    RunFor(0.15F);
    EXPECT_EQ(stick.ControlValue, Vec2());
}

TEST_F(Controls, ASlideIsSmoothedAgainstTheOneBefore) {
    StartBattle();
    StickControl& stick = *InputHandler::Instance->_right;
    const input::Touch swipe{.delta = {10, 0}, .deltaTime = time::Delta()};
    // The same swipe is given twice. The first has nothing before it and yields less than 0.1,
    // while the second yields 9 * 150 / 96, about 14.06, so the order of these two calls matters.
    const float first = stick.GetSlideControlValue(swipe).x;
    const float second = stick.GetSlideControlValue(swipe).x;
    EXPECT_LT(first, 0.1F);
    EXPECT_NEAR(second, 9 * 150 / 96.0F, 0.001F);
    // This touch leaves deltaTime at its default and must give zero, although it moved by ten
    // pixels.
    EXPECT_EQ(stick.GetSlideControlValue({.delta = {10, 0}}), Vec2());
}

TEST_F(Controls, ADoubleTapLightsTheAfterburnerOutsideTheLockZones) {
    StartBattle();
    hands.Tap({980, 250});
    hands.Tap({980, 250});
    EXPECT_EQ(pilot->_forsageSpeed, 0);
    // The wait separates the taps in the lock zone from the next one, which has to count as a
    // first tap and light nothing by itself.
    RunFor(1.1F);
    hands.Tap({640, 500});
    EXPECT_EQ(pilot->_forsageSpeed, 0);
    hands.Tap({640, 500});
    EXPECT_GT(pilot->_forsageSpeed, 0.9F);
}

TEST_F(Controls, TheCannonFiresForAsLongAsTheTriggerIsHeld) {
    StartWithGamepad(Settings::ControlTypeEnum::Gamepad);
    input::FeedPadAxis(input::PadAxis::RightTrigger, 1);
    input::FeedPadAxis(input::PadAxis::LeftTrigger, 1);
    // The ammunition is counted before a frame has run with the triggers pulled, so the launch
    // falls between the two readings.
    const int missiles = pilot->Vehicle_GetSecondaryAmmo(1);
    RunFor(1);
    EXPECT_TRUE(pilot->_controlFirePrimary);
    EXPECT_LT(pilot->Vehicle_GetSecondaryAmmo(1), missiles);
    EXPECT_FALSE(pilot->_controlFireSecodary()) << "a launch takes a pull of its own";

    input::FeedPadAxis(input::PadAxis::RightTrigger, 0);
    Step(2);
    EXPECT_FALSE(pilot->_controlFirePrimary);
}

// Runs the same check under the touch and the gamepad scheme, with a gamepad connected in both
// cases.
class GamepadSchemes : public Controls, public testing::WithParamInterface<Settings::ControlTypeEnum> {};

TEST_P(GamepadSchemes, TheSpecialWeaponFiresItselfAndTakesNoMissilesWithIt) {
    StartWithGamepad(GetParam());
    // A single use is granted, so a count of zero at the end means that the weapon fired exactly
    // once. The missiles are compared as well, because the launch must not be paid for from them.
    pilot->_shipAbilityUseCnt = 1;
    const int missiles = pilot->Vehicle_GetSecondaryAmmo(1);
    AddDummy({0, 0, 100});
    RunFor(8);
    EXPECT_EQ(pilot->GetShipAbilityCnt(), 0);
    EXPECT_FALSE(pilot->GetSpecialStatus());
    EXPECT_EQ(pilot->Vehicle_GetSecondaryAmmo(1), missiles);
}

INSTANTIATE_TEST_SUITE_P(Controls, GamepadSchemes,
                         testing::Values(Settings::ControlTypeEnum::Touch, Settings::ControlTypeEnum::Gamepad));

TEST_F(Controls, TheGamepadsNameChoosesItsProfile) {
    GamepadSettings& gamepad = GamepadSettings::Instance();
    EXPECT_FALSE(gamepad.GamepadIsConnected());
    // Each entry pairs the connected names with the button number expected for the match info key.
    // The deciding name may come second in the list, and the letter outside ASCII in the third
    // entry must not keep its profile from being found.
    const std::pair<std::vector<std::string>, int> matchInfoButtons[] = {
        {{"Pad", "XBOX One"}, 7}, {{""}, 0}, {{"JoyCOŃ"}, 6}, {{"Pad 360"}, 7}};
    for (const auto& [names, button] : matchInfoButtons) {
        input::FeedGamepads(names);
        Step();
        EXPECT_EQ(gamepad.CurrentGamepadSettings()->GetMatchInfoKey(), input::PadButton(button));
    }
    // The profile of the last entry is still in force here. A trigger at 0.1 does not count as
    // pulled, while one at 0.5 does.
    input::FeedPadAxis(input::PadAxis::RightTrigger, 0.1F);
    Step();
    EXPECT_FALSE(gamepad.GetShootButton());
    input::FeedPadAxis(input::PadAxis::LeftTrigger, 0.5F);
    Step();
    EXPECT_TRUE(gamepad.GetLaunchRocketButton());
}

}  // namespace
}  // namespace vantorra
