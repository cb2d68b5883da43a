/*
 * Turns fed events into the input state of one frame. The Feed functions append closures to a
 * queue, and BeginFrame clears the last frame's changes and runs them in order until one answers
 * false. That one and those behind it wait for the next frame. The query functions read the shared
 * `state`, which therefore stays the same between two calls of BeginFrame, apart from ConsumePress
 * and the two mode switches.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <functional>

#include "platform/input/feed.h"

namespace vantorra::input {
namespace {

constexpr float kMultiTapSeconds = 0.4F;
constexpr float kMultiTapPixels = 48;
// The source number of the finger that the mouse plays, so real fingers need other numbers.
constexpr long kMouseFinger = -1;
constexpr float kTriggerThreshold = 0.4F;
constexpr glm::vec3 kRestingGravity{0, -0.7F, -0.7F};
constexpr float kArrowTilt = 0.35F;
constexpr float kArrowTiltPerSecond = 1.5F;

using KeySet = std::bitset<static_cast<size_t>(Key::Count)>;

// Applies one fed event, or answers false when it has to wait for the next frame.
using QueuedEvent = std::function<bool()>;

struct Tap {
    glm::vec2 position;
    // Starts at the limit, so the very first landing does not count as a repeated tap.
    float age = kMultiTapSeconds;
    int count = 0;
};

struct State {
    std::deque<QueuedEvent> queue;
    KeySet held;
    KeySet pressed;
    KeySet released;
    std::vector<Keystroke> keystrokes;
    bool textCapture = false;
    bool phoneEmulation = false;

    glm::vec2 mouse;
    glm::vec2 mouseDelta;
    bool mouseKnown = false;
    float wheel = 0;

    std::vector<Touch> touches;
    // Runs parallel to `touches`: the same index means the same finger, so both must grow and
    // shrink together.
    std::vector<long> touchSources;
    Tap lastTap;
    glm::vec3 gravity = kRestingGravity;
    glm::vec3 arrowTilt;

    std::vector<std::string> gamepads;
    std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes{};
};

State state;

// None and codes out of range share bit 0. SetKey refuses to set it, so such keys read as up.
size_t Bit(Key key) {
    return key < Key::Count && key > Key::None ? static_cast<size_t>(key) : 0;
}

bool ChangedThisFrame(Key key) {
    return state.pressed[Bit(key)] || state.released[Bit(key)];
}

// Capture covers the keyboard codes below the mouse buttons, arrows included. It hides keys when
// they are read and leaves the stored bits alone, so a key still held when the field loses focus
// reads as down again.
bool IsCaptured(Key key) {
    const bool endsEditing = key == Key::Return || key == Key::KeypadEnter || key == Key::Escape;
    const bool isFunctionKey = key >= Key::F1 && key <= Key::F12;
    return state.textCapture && key < Key::MouseLeft && !endsEditing && !isFunctionKey;
}

void AddKeystroke(Key key) {
    const bool control = state.held[Bit(Key::LeftControl)] || state.held[Bit(Key::RightControl)];
    if (key < Key::MouseLeft) state.keystrokes.push_back({.key = key, .withControl = control});
}

void SetKey(Key key, bool down) {
    // A repeated report of the same state makes no second press or release.
    if (Bit(key) == 0 || state.held[Bit(key)] == down) return;
    state.held[Bit(key)] = down;
    (down ? state.pressed : state.released)[Bit(key)] = true;
    if (down) AddKeystroke(key);
}

void MoveMouse(glm::vec2 position) {
    // The first known position has nothing to be compared with, so it gives no movement.
    if (state.mouseKnown) state.mouseDelta += position - state.mouse;
    state.mouse = position;
    state.mouseKnown = true;
}

// The pointer leads into `touches` and is valid until a finger is added or removed.
Touch* FindTouch(long source) {
    const auto found = std::find(state.touchSources.begin(), state.touchSources.end(), source);
    return found == state.touchSources.end() ? nullptr : &state.touches[found - state.touchSources.begin()];
}

// With fingers 0 and 2 down, the next gets 1. A finished touch holds its number until AgeTouches
// removes it.
int FreeFingerId() {
    int id = 0;
    while (std::any_of(state.touches.begin(), state.touches.end(), [&](const Touch& t) { return t.fingerId == id; })) {
        ++id;
    }
    return id;
}

void LandFinger(long source, glm::vec2 position) {
    const Tap& last = state.lastTap;
    // A landing 0.2 seconds after the last lift and 30 pixels away raises the count; after 0.5
    // seconds it starts again at 1.
    const bool repeats = last.age < kMultiTapSeconds && glm::distance(last.position, position) < kMultiTapPixels;
    const Touch touch{.fingerId = FreeFingerId(), .position = position, .tapCount = repeats ? last.count + 1 : 1};
    state.touches.push_back(touch);
    state.touchSources.push_back(source);
    if (touch.fingerId != 0) return;
    // Set directly instead of by MoveMouse, so the jump to a new finger does not show as mouse
    // movement.
    state.mouse = position;
    SetKey(Key::MouseLeft, true);
}

bool ApplyFinger(long source, glm::vec2 position, bool down) {
    Touch* touch = FindTouch(source);
    if (touch == nullptr) {
        if (down) LandFinger(source, position);
        return true;
    }
    // A landing has to show as Began for a whole frame. If a tap's down and up arrive together,
    // the first frame shows Began, the second Ended, and the third no longer has the touch.
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;

    if (position != touch->position) touch->phase = TouchPhase::Moved;
    touch->delta += position - touch->position;
    touch->position = position;
    if (touch->fingerId == 0) MoveMouse(position);
    if (down) return true;

    touch->phase = TouchPhase::Ended;
    state.lastTap = {position, 0, touch->tapCount};
    if (touch->fingerId == 0) SetKey(Key::MouseLeft, false);
    return true;
}

bool ApplyKey(Key key, bool down) {
    // The finger has its own rule for waiting, so this comes before the test below.
    if (key == Key::MouseLeft && state.phoneEmulation) return ApplyFinger(kMouseFinger, state.mouse, down);
    // When a press and its release arrive together, the release waits a frame and so do the events
    // behind it, which keeps their order.
    if (ChangedThisFrame(key)) return false;
    SetKey(key, down);
    return true;
}

bool ApplyMouseMove(glm::vec2 position) {
    if (FindTouch(kMouseFinger) != nullptr) return ApplyFinger(kMouseFinger, position, true);
    // A press has to be seen where it happened.
    if (ChangedThisFrame(Key::MouseLeft)) return false;
    MoveMouse(position);
    return true;
}

void ReleaseGamepad() {
    state.padAxes.fill(0);
    for (int code = static_cast<int>(Key::PadA); code < static_cast<int>(Key::Count); ++code) {
        // Going through SetKey makes held buttons read as released in this frame.
        SetKey(static_cast<Key>(code), false);
    }
}

void AgeTouches(float deltaTime) {
    // Runs from the back, so that erasing does not shift entries still to be visited.
    for (size_t i = state.touches.size(); i-- > 0;) {
        if (!state.touches[i].IsOver()) continue;
        state.touches.erase(state.touches.begin() + static_cast<long>(i));
        state.touchSources.erase(state.touchSources.begin() + static_cast<long>(i));
    }
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Still;
        touch.delta = {};
        touch.deltaTime = deltaTime;
    }
    state.lastTap.age += deltaTime;
}

float KeyAxis(Key negative, Key positive) {
    return static_cast<float>(KeyHeld(positive)) - static_cast<float>(KeyHeld(negative));
}

void TiltByArrows(float deltaTime) {
    const glm::vec3 wanted = glm::vec3(KeyAxis(Key::Left, Key::Right), 0, KeyAxis(Key::Down, Key::Up)) * kArrowTilt;
    // At 0.02 seconds a frame the step is 0.03, so the full tilt of 0.35 takes 12 frames.
    const float step = kArrowTiltPerSecond * deltaTime;
    state.arrowTilt += glm::clamp(wanted - state.arrowTilt, -step, step);
}

// Queues a change that never has to wait.
void Queue(std::function<void()> change) {
    state.queue.emplace_back([change = std::move(change)] {
        change();
        return true;
    });
}

}  // namespace

void FeedKey(Key key, bool down) {
    state.queue.emplace_back([=] { return ApplyKey(key, down); });
}

void FeedKeyRepeat(Key key) {
    Queue([=] { AddKeystroke(key); });
}

void FeedText(std::string_view utf8) {
    // The text is copied because the caller's view may be gone by the time the queue runs.
    Queue([text = std::string(utf8)] { state.keystrokes.push_back({.text = text}); });
}

void FeedMouseMove(glm::vec2 position) {
    state.queue.emplace_back([=] { return ApplyMouseMove(position); });
}

void FeedMouseWheel(float notches) {
    Queue([=] { state.wheel += notches; });
}

void FeedFinger(long source, glm::vec2 position, bool down) {
    state.queue.emplace_back([=] { return ApplyFinger(source, position, down); });
}

void FeedAcceleration(glm::vec3 gravity) {
    Queue([=] { state.gravity = gravity; });
}

void FeedGamepads(std::vector<std::string> names) {
    Queue([names = std::move(names)] {
        // Compared before the names are replaced. A pad that was unplugged can no longer report
        // its buttons as up, so they are let go here.
        if (names.size() < state.gamepads.size()) ReleaseGamepad();
        state.gamepads = names;
    });
}

void FeedPadAxis(PadAxis axis, float value) {
    Queue([=] {
        state.padAxes.at(static_cast<size_t>(axis)) = value;
        // The trigger doubles as a button, which is down above 0.4 and up at exactly 0.4.
        if (axis == PadAxis::LeftTrigger) SetKey(Key::PadLeftTrigger, value > kTriggerThreshold);
        if (axis == PadAxis::RightTrigger) SetKey(Key::PadRightTrigger, value > kTriggerThreshold);
    });
}

void FeedReleaseAll() {
    Queue([] {
        // Stops before the pad codes, which ReleaseGamepad handles. The loop also lets go of the
        // left button that finger 0 holds.
        for (int code = 0; code < static_cast<int>(Key::PadA); ++code) {
            SetKey(static_cast<Key>(code), false);
        }
        ReleaseGamepad();
        for (Touch& touch : state.touches) {
            touch.phase = TouchPhase::Cancelled;
        }
    });
}

void BeginFrame(float realDeltaTime) {
    state.pressed.reset();
    state.released.reset();
    state.keystrokes.clear();
    state.mouseDelta = {};
    state.wheel = 0;
    // Comes before the queue, so finished touches have been seen for one frame and new phases are
    // not overwritten with Still.
    AgeTouches(realDeltaTime);
    while (!state.queue.empty() && state.queue.front()()) {
        state.queue.pop_front();
    }
    // Follows the queue, so the tilt already answers to this frame's arrow keys.
    if (state.phoneEmulation) TiltByArrows(realDeltaTime);
}

bool HasQueuedEvents() {
    return !state.queue.empty();
}

void SetPhoneEmulation(bool enabled) {
    state.phoneEmulation = enabled;
}

void ConsumePress(Key key) {
    // The key stays held, so KeyHeld and its later release are unaffected.
    state.pressed[Bit(key)] = false;
}

void SetTextCapture(bool captured) {
    state.textCapture = captured;
}

const std::vector<Keystroke>& Keystrokes() {
    return state.keystrokes;
}

bool KeyHeld(Key key) {
    return state.held[Bit(key)] && !IsCaptured(key);
}

bool KeyPressed(Key key) {
    return state.pressed[Bit(key)] && !IsCaptured(key);
}

bool KeyReleased(Key key) {
    return state.released[Bit(key)] && !IsCaptured(key);
}

bool AnyKeyHeld() {
    // Unlike KeyHeld, this also counts keys captured by a text field.
    return state.held.any();
}

bool AnyKeyPressed() {
    return state.pressed.any();
}

glm::vec2 MousePosition() {
    return state.mouse;
}

glm::vec2 MouseDelta() {
    return state.mouseDelta;
}

float MouseWheel() {
    return state.wheel;
}

const std::vector<Touch>& Touches() {
    return state.touches;
}

glm::vec3 Acceleration() {
    // With Right held long enough, the resting value becomes (0.35, -0.7, -0.7).
    return state.gravity + state.arrowTilt;
}

const std::vector<std::string>& GamepadNames() {
    return state.gamepads;
}

int GamepadCount() {
    return static_cast<int>(state.gamepads.size());
}

float PadAxisValue(PadAxis axis) {
    return state.padAxes.at(static_cast<size_t>(axis));
}

}  // namespace vantorra::input
