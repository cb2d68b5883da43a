/*
 * Turns SDL's event queue into calls of the Feed functions, through which keys, pointer, touch,
 * pads, text and acceleration reach the game. PumpWindowEvents drains the queue and gives each
 * event to Dispatch, which picks a handler by type. The handlers translate SDL's codes to Key
 * values, and pointer and finger positions to the caller's screen size with y pointing up. The
 * open pads are kept between calls and reported anew whenever one comes or goes. The public
 * functions return early while SDL's video subsystem is not up.
 */
#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/input/feed.h"
#include "platform/input/pointer_lock.h"
#include "platform/scene/scene.h"

namespace vantorra::input {
namespace {

// Deflections up to this share of full travel read as zero. OnPadAxis stretches the rest back over
// the whole range.
constexpr float kStickDeadZone = 0.15F;

// Keys go by their place, so that W, A, S and D fly in every layout.
const std::map<SDL_Scancode, Key> kKeysByPlace = {
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_PAUSE, Key::Pause},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
};

// Keyed by int because the event carries the button as a plain byte. A button that is not listed,
// such as the guide button, comes out of Lookup as Key::None.
const std::map<int, Key> kPadButtons = {
    {SDL_CONTROLLER_BUTTON_A, Key::PadA},
    {SDL_CONTROLLER_BUTTON_B, Key::PadB},
    {SDL_CONTROLLER_BUTTON_X, Key::PadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightBumper},
    {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
    {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Key::PadLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Key::PadRightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
};

const std::map<int, Key> kMouseButtons = {
    {SDL_BUTTON_LEFT, Key::MouseLeft}, {SDL_BUTTON_RIGHT, Key::MouseRight}, {SDL_BUTTON_MIDDLE, Key::MouseMiddle}};

// Keyed by instance id, which stays with a pad while it is connected, whereas device indices shift
// as pads come and go. Each handle in here is open and is closed in OnPadRemoved.
std::map<SDL_JoystickID, SDL_GameController*> openPads;

template <class Table, class Code>
Key Lookup(const Table& table, Code code) {
    const auto found = table.find(code);
    return found == table.end() ? Key::None : found->second;
}

// Letters, 1 to 9 and F1 to F12 are unbroken runs in SDL and are mapped by their offset, so Key
// must hold the same runs in the same order: D lies 3 after SDL_SCANCODE_A and becomes Key::A + 3.
// Zero follows 9 in SDL and therefore sits in the table.
Key KeyAt(SDL_Scancode place) {
    const auto after = [&](SDL_Scancode first, Key key) {
        return static_cast<Key>(static_cast<int>(key) + place - first);
    };
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return after(SDL_SCANCODE_A, Key::A);
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return after(SDL_SCANCODE_1, Key::Digit1);
    if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return after(SDL_SCANCODE_F1, Key::F1);
    return Lookup(kKeysByPlace, place);
}

// Only devices with a known gamepad layout count: mice and sensors often pose as plain joysticks.
void OpenDevices() {
    // SDL announces pads that are already plugged in with added events, so they too come in
    // through OnPadAdded and need no loop here.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int index = 0; index < SDL_NumSensors(); ++index) {
        // SDL sends updates only for sensors that are open. The handle is not kept, as the event
        // itself carries the readings.
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) SDL_SensorOpen(index);
    }
}

// All pads arrive in one button order, whoever made them. The name says which, and the game's profiles go by it.
void ReportPads() {
    std::vector<std::string> names;
    for (const auto& [id, pad] : openPads) {
        const char* name = SDL_GameControllerName(pad);
        names.push_back(std::string(name != nullptr ? name : "Gamepad") + " (360 layout)");
    }
    FeedGamepads(std::move(names));
}

// The added event carries a device index, the removed event an instance id. A pad that is already
// open is skipped: SDL counts the opens, and the one close in OnPadRemoved would not release a
// second.
void OnPadAdded(int deviceIndex) {
    if (openPads.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return;
    openPads[SDL_JoystickGetDeviceInstanceID(deviceIndex)] = pad;
    ReportPads();
}

void OnPadRemoved(SDL_JoystickID id) {
    const auto found = openPads.find(id);
    // An id without an entry is normal, for instance that of a pad that could not be opened.
    if (found == openPads.end()) return;
    SDL_GameControllerClose(found->second);
    openPads.erase(found);
    ReportPads();
}

void OnPadAxis(const SDL_ControllerAxisEvent& event) {
    // The cast below relies on PadAxis numbering its axes as SDL does; higher numbers have no
    // counterpart.
    if (event.axis >= static_cast<int>(PadAxis::Count)) return;
    const auto axis = static_cast<PadAxis>(event.axis);
    // The lowest reading is -32768 but the divisor is 32767, so full negative travel would land
    // just below -1 without the clamp.
    const float raw = std::clamp(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0F, 1.0F);
    // Without the stretch the value would jump from 0 to 0.15 at the edge of the dead zone. A raw
    // 0.575 gives 0.425 / 0.85 = 0.5, and a raw -0.1 gives zero.
    const float value = std::copysign(std::max(0.0F, std::abs(raw) - kStickDeadZone) / (1 - kStickDeadZone), raw);
    // SDL's stick axes grow downwards; here up is positive.
    FeedPadAxis(axis, axis == PadAxis::LeftY || axis == PadAxis::RightY ? -value : value);
}

void OnKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyAt(event.keysym.scancode);
    // A held key makes the system send further key-down events. They go their own way, so that
    // FeedKey gets only real presses and releases from the keyboard.
    if (event.repeat != 0) {
        FeedKeyRepeat(key);
    } else {
        FeedKey(key, event.state == SDL_PRESSED);
    }
}

// The window's own units differ from pixels on a dense display.
void OnMouseMotion(const SDL_MouseMotionEvent& event, glm::vec2 screenSize) {
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    // SDL also makes mouse events out of touches. They are dropped here and in OnMouseButton,
    // because OnFinger already reports the touch.
    if (window == nullptr || event.which == SDL_TOUCH_MOUSEID) return;
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    // In a window of 800 by 600 with a screen of 1600 by 1200, (200, 150) becomes (200, 450) and
    // then (400, 900). The max keeps a window of size zero from causing a division by zero.
    FeedMouseMove(glm::vec2(event.x, size.y - event.y) * screenSize / glm::max(glm::vec2(size), 1.0F));
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which != SDL_TOUCH_MOUSEID) FeedKey(Lookup(kMouseButtons, event.button), event.state == SDL_PRESSED);
}

void OnFinger(const SDL_TouchFingerEvent& event, glm::vec2 screenSize) {
    // Only touchscreens count, where a finger's place is a place in the window. Coordinates come
    // as 0..1 from the top left, hence 1 - y below.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    FeedFinger(event.fingerId, glm::vec2(event.x, 1 - event.y) * screenSize, event.type != SDL_FINGERUP);
}

void OnSensor(const SDL_SensorEvent& event) {
    // A resting accelerometer reads one g upwards. Negated and divided, a phone held upright gives
    // about (0, -1, 0), the direction of gravity.
    FeedAcceleration(-glm::vec3(event.data[0], event.data[1], event.data[2]) / SDL_STANDARD_GRAVITY);
}

// A phone sends the game to the background. A window that merely loses the focus does not count.
void AnnouncePause(bool isPaused) {
    for (const Ref<SceneObject>& root : RootObjects()) {
        root->SendDown("OnApplicationPause", isPaused);
    }
}

void Dispatch(const SDL_Event& event, glm::vec2 screenSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return OnKey(event.key);
        case SDL_TEXTINPUT: return FeedText(event.text.text);
        case SDL_MOUSEMOTION: return OnMouseMotion(event.motion, screenSize);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return OnMouseButton(event.button);
        case SDL_MOUSEWHEEL: return FeedMouseWheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return OnFinger(event.tfinger, screenSize);
        case SDL_SENSORUPDATE: return OnSensor(event.sensor);
        case SDL_CONTROLLERDEVICEADDED: return OnPadAdded(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED: return OnPadRemoved(event.cdevice.which);
        case SDL_CONTROLLERAXISMOTION: return OnPadAxis(event.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return FeedKey(Lookup(kPadButtons, event.cbutton.button), event.cbutton.state == SDL_PRESSED);
        case SDL_APP_WILLENTERBACKGROUND: return AnnouncePause(true);
        case SDL_APP_DIDENTERFOREGROUND: return AnnouncePause(false);
        case SDL_WINDOWEVENT:
            // Keys let go after this may be reported to another window, so whatever is held is
            // released now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FeedReleaseAll();
            return;
        default: return;
    }
}

}  // namespace

// False if a quit arrived during this very call. The next call starts from true again, so the
// caller must act on it at once. Without video the answer is true, and a run without a window goes
// on.
bool PumpWindowEvents(glm::vec2 screenSize) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    static bool devicesOpen = false;
    if (!std::exchange(devicesOpen, true)) OpenDevices();
    // Comes before the drain, so that motion caused by centring the pointer can be handled in the
    // same call.
    UpdatePointerSteering();

    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The loop goes on after a quit, so the events behind it are still dispatched.
        if (event.type == SDL_QUIT) keepRunning = false;
        Dispatch(event, screenSize);
    }
    return keepRunning;
}

void DiscardWindowEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Gathers what the system still holds into SDL's queue first; otherwise the flush would miss
    // it and the next poll would deliver it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* owned = SDL_GetClipboardText();
    std::string text = owned != nullptr ? owned : "";
    // SDL allocated the text, so SDL must free it, and only after the copy is made. Freeing null
    // is harmless.
    SDL_free(owned);
    return text;
}

}  // namespace vantorra::input
