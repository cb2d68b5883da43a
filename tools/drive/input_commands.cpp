// Commands that stand in for the player's hands. All of them go through the same queue as the window's events.
#include "drive/input_commands.h"

#include "platform/input/feed.h"
#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/render/screen.h"

namespace vantorra::drive {
namespace {

// Turns shares of the screen into pixels: on a screen of 1920 by 1080, "0.5 0.25" becomes (960,
// 270). Scripts therefore hold at any size.
Vec2 PointAt(const Words& words, int first) {
    return Vec2(words.Number(first), words.Number(first + 1)) * Vec2(Screen::Width(), Screen::Height());
}

void Operate(Driver& driver, input::Key key, const std::string& how) {
    // Checked before anything is fed, so a wrong word leaves no key half pressed.
    if (how != "down" && how != "up" && how != "press") Fail("a key goes down, up or press");
    // "press" passes both tests and queues down and then up; "down" leaves the key held until a
    // later "up".
    if (how != "up") input::FeedKey(key, true);
    if (how != "down") input::FeedKey(key, false);
    Settle(driver);
}

void KeyCommand(Driver& driver, const Words& words) {
    const std::optional<input::Key> key = input::KeyFromName(words.Text(0));
    if (!key) Fail("there is no key " + words.Text(0));
    Operate(driver, *key, words.Count() > 1 ? words.Text(1) : "press");
}

void ButtonCommand(Driver& driver, const Words& words) {
    // The word is joined to the prefix, so "left" is looked up as "Mouseleft". Unlike `key`, this
    // command has no default action: a missing second word fails.
    const std::optional<input::Key> key = input::KeyFromName("Mouse" + words.Text(0));
    if (!key) Fail("the mouse's buttons are left, right and middle");
    Operate(driver, *key, words.Text(1));
}

void Pointer(Driver& driver, const Words& words) {
    input::FeedMouseMove(PointAt(words, 0));
    Settle(driver);
}

void Wheel(Driver& driver, const Words& words) {
    input::FeedMouseWheel(words.Number(0));
    Settle(driver);
}

void TypeText(Driver& driver, const Words& words) {
    input::FeedText(words.Text(0));
    Settle(driver);
}

void Touch(Driver& driver, const Words& words) {
    // Kept from one command to the next, because "touch 1 up" names no place: the finger lifts
    // where it last landed or moved to.
    static std::map<long, Vec2> positions;
    const auto finger = static_cast<long>(words.Number(0));
    const bool lifts = words.Text(1) == "up";
    if (!lifts) positions[finger] = PointAt(words, 1);
    input::FeedFinger(finger, positions[finger], !lifts);
    Settle(driver);
}

void Tilt(Driver&, const Words& words) {
    // Only feeds the reading and does not settle, since settling steps the game and this command
    // may come before the first scene.
    input::FeedAcceleration({words.Number(0), words.Number(1), words.Number(2)});
}

void ConnectPad(Driver&, const Words& words) {
    input::FeedGamepads({words.Count() > 0 ? words.Text(0) : "Gamepad (360 layout)"});
    // A pad may be there before the first scene is.
    input::BeginFrame(0);
}

void DisconnectPad(Driver& driver, const Words&) {
    // The list holds all the pads there are, so an empty one unplugs whatever was connected.
    input::FeedGamepads({});
    Settle(driver);
}

void PadAxis(Driver& driver, const Words& words) {
    const std::optional<input::PadAxis> axis = TryParseEnum<input::PadAxis>(words.Text(0), true);
    if (!axis) Fail("a gamepad has no axis " + words.Text(0));
    input::FeedPadAxis(*axis, words.Number(1));
    Settle(driver);
}

// Of these commands only `tilt` and `pad connect` do without a scene, as they are the ones that
// never step the game.
const bool kAdded = AddCommands({
    {"key", "KEY down|up|press: a key or a gamepad's button", KeyCommand},
    {"button", "left|right down|up|press: a mouse button", ButtonCommand},
    {"pointer", "X Y: moves the mouse, in 0..1 from the bottom left", Pointer},
    {"wheel", "NOTCHES: turns the mouse wheel", Wheel},
    {"type", "\"TEXT\": types into the field that has the focus", TypeText},
    {"touch", "FINGER X Y | FINGER up: lands, moves or lifts a finger", Touch},
    {"tilt", "X Y Z: what the accelerometer reads", Tilt, false},
    {"pad connect", "[NAME]: plugs a gamepad in", ConnectPad, false},
    {"pad disconnect", ": unplugs it", DisconnectPad},
    {"pad", "AXIS VALUE: LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger", PadAxis},
});

}  // namespace

void Settle(Driver& driver) {
    // Steps at least once even with an empty queue, so a command that settles always takes a
    // frame. The loop goes on because one frame need not use up the whole queue. A fault or a quit
    // in any of these frames fails the command.
    do {
        driver.Step();
    } while (input::HasQueuedEvents());
}

}  // namespace vantorra::drive
