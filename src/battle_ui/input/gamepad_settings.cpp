/*
 * Answers gamepad queries through a profile chosen from the names of the connected pads. Each
 * query first asks for the current profile, so a newly connected pad takes effect at the next
 * call. The profile object is kept between calls and replaced only when another kind is needed.
 * Firing is the special case: a profile without a key for it reads the shared trigger axis
 * instead.
 */
#include "battle_ui/input/gamepad_settings.h"

#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/input/input.h"
#include "platform/text/unicode.h"

namespace vantorra {
namespace {

using input::Key;
using input::PadButton;

constexpr std::string_view kTriggerAxis = "3th axis";
// Keeps small movements around the axis's rest position from firing.
constexpr float kTriggerThreshold = 0.1F;

// It fires with its triggers, which are an axis.
class GamepadXBox : public IGamepadSettings {
public:
    GamepadXBox() { log::Info("Active gamepad type: Xbox"); }

    std::string_view GetShootAxisX() const override { return "4th axis"; }
    std::string_view GetShootAxisY() const override { return "5th axis Xbox"; }
    // None is a signal to IsFiring to read the trigger axis; the rocket key below uses it too.
    Key GetShootKey() const override { return Key::None; }
    Key GetLaunchRocketKey() const override { return Key::None; }
    Key GetFlayersKey() const override { return PadButton(5); }
    Key GetForsageKey() const override { return PadButton(4); }
    Key GetMatchInfoKey() const override { return PadButton(7); }
    Key GetMenuKey() const override { return PadButton(6); }
    Key GetSelectKey() const override { return PadButton(0); }
};

// The pads that fire with their shoulder buttons.
class ShoulderGamepad : public IGamepadSettings {
public:
    std::string_view GetShootAxisX() const override { return "5th axis"; }
    std::string_view GetShootAxisY() const override { return "3th axis"; }
    // A real key here means that IsFiring never reaches the trigger axis, whose name this profile
    // also uses for vertical aiming.
    Key GetShootKey() const override { return PadButton(5); }
    Key GetLaunchRocketKey() const override { return PadButton(4); }
};

class GamepadPS : public ShoulderGamepad {
public:
    GamepadPS() { log::Info("Active gamepad type: PS"); }

    Key GetFlayersKey() const override { return PadButton(7); }
    Key GetForsageKey() const override { return PadButton(6); }
    Key GetMatchInfoKey() const override { return PadButton(0); }
    Key GetMenuKey() const override { return PadButton(8); }
    Key GetSelectKey() const override { return PadButton(2); }
};

class GamepadCon : public ShoulderGamepad {
public:
    GamepadCon() { log::Info("Active gamepad type: Con"); }

    Key GetFlayersKey() const override { return PadButton(5); }
    Key GetForsageKey() const override { return PadButton(4); }
    Key GetMatchInfoKey() const override { return PadButton(6); }
    Key GetMenuKey() const override { return PadButton(7); }
    Key GetSelectKey() const override { return PadButton(0); }
};

// Names are lowered before the search but the keyword is not, so it must be given in lower case.
bool AnyNameHas(std::string_view keyword) {
    const std::vector<std::string>& names = input::GamepadNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return strings::Contains(text::ToLower(name), keyword); });
}

}  // namespace

GamepadSettings& GamepadSettings::Instance() {
    static GamepadSettings instance;
    return instance;
}

// Creates a profile only when the stored one is of another type or none exists, so its constructor
// logs on a change and not on every query. Replacing it destroys the old profile, and pointers
// handed out earlier then dangle.
template <class Profile>
const IGamepadSettings* GamepadSettings::Use() {
    if (dynamic_cast<Profile*>(currentGamepadSettings.get()) == nullptr) {
        currentGamepadSettings = std::make_unique<Profile>();
    }
    return currentGamepadSettings.get();
}

// Every connected pad's name is searched, and the first match in this order decides for all of
// them. A pad that matches no keyword gets GamepadPS.
const IGamepadSettings* GamepadSettings::CurrentGamepadSettings() {
    if (input::GamepadCount() == 0) return nullptr;
    if (AnyNameHas("360") || AnyNameHas("xbox")) return Use<GamepadXBox>();
    return AnyNameHas("coń") ? Use<GamepadCon>() : Use<GamepadPS>();
}

bool GamepadSettings::GetShootButton() {
    return IsFiring(&IGamepadSettings::GetShootKey, 1);
}

bool GamepadSettings::GetLaunchRocketButton() {
    return IsFiring(&IGamepadSettings::GetLaunchRocketKey, -1);
}

// One axis serves both triggers, and triggerSide picks the direction. At -0.6 the rocket side
// gives 0.6, which passes 0.1, while the shoot side gives -0.6 and does not. At 0.05 neither
// fires.
bool GamepadSettings::IsFiring(KeyOfProfile key, float triggerSide) {
    const IGamepadSettings* profile = CurrentGamepadSettings();
    if (profile == nullptr) return false;
    if ((profile->*key)() != Key::None) return input::KeyHeld((profile->*key)());
    return input::Axis(kTriggerAxis) * triggerSide > kTriggerThreshold;
}

bool GamepadSettings::WasPressed(KeyOfProfile key) {
    const IGamepadSettings* profile = CurrentGamepadSettings();
    // The null check must come first, as the key is read from the profile itself.
    return profile != nullptr && input::KeyPressed((profile->*key)());
}

float GamepadSettings::ReadAxis(AxisOfProfile axis) {
    const IGamepadSettings* profile = CurrentGamepadSettings();
    return profile != nullptr ? input::Axis((profile->*axis)()) : 0;
}

// Takes a key straight from the caller, so the profile matters only as proof that a pad is
// connected.
bool GamepadSettings::GetKey(Key key) {
    return GamepadIsConnected() && input::KeyHeld(key);
}

bool GamepadSettings::GetKeyDown(Key key) {
    return GamepadIsConnected() && input::KeyPressed(key);
}

bool GamepadSettings::GetKeyUp(Key key) {
    return GamepadIsConnected() && input::KeyReleased(key);
}

float GamepadSettings::GetAxis(std::string_view name) {
    return GamepadIsConnected() ? input::Axis(name) : 0;
}

}  // namespace vantorra
