#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/input/key.h"

// The one way into the input state, shared by the window's events and by scripts. What is fed waits in a queue until
// the next frame begins. A key or finger changes at most once a frame, so even the quickest tap is seen.
namespace vantorra::input {

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
DESCRIBE_ENUM(PadAxis, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger);

void FeedKey(Key key, bool down);
// The keyboard's auto-repeat, which only text fields notice.
void FeedKeyRepeat(Key key);
void FeedText(std::string_view utf8);
void FeedMouseMove(glm::vec2 position);
void FeedMouseWheel(float notches);
// `source` tells the fingers apart. The first call with `down` lands the finger and later ones move it.
void FeedFinger(long source, glm::vec2 position, bool down);
void FeedAcceleration(glm::vec3 gravity);
void FeedGamepads(std::vector<std::string> names);
// Sticks run from -1 to 1, right and up being positive; triggers from 0 to 1.
void FeedPadAxis(PadAxis axis, float value);
// Lets go of everything, as when the window loses the focus.
void FeedReleaseAll();

// Feeds the window system's pending events. Returns false once the player has asked to close the window.
bool PumpWindowEvents(glm::vec2 screenSize);
// Lets the window system bring the window up to date, as to its size, and drops the player's input.
void DiscardWindowEvents();

// Turns the queue into the state of a new frame.
void BeginFrame(float realDeltaTime);
bool HasQueuedEvents();

// Makes a computer stand in for a phone: the mouse is a finger and the arrow keys tilt.
void SetPhoneEmulation(bool enabled);

// Hides this frame's press of a key from the rest of the game, once a control has acted on it.
void ConsumePress(Key key);

float PadAxisValue(PadAxis axis);

// One step of editing: either text to insert or an editing key.
struct Keystroke {
    std::string text;
    Key key = Key::None;
    bool withControl = false;
};

// Set while a text field has the focus.
void SetTextCapture(bool captured);
const std::vector<Keystroke>& Keystrokes();
std::string ClipboardText();

}  // namespace vantorra::input
