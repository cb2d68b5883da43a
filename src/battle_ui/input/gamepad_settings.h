/*
 * Splits gamepad input into a profile, which names axes and keys, and a reader, which polls them.
 * The inline getters pass a pointer to a profile method, and the call through it still reaches the
 * active profile's override. A new action therefore needs a method in the profile and a one-line
 * getter here.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/input/key.h"

namespace vantorra {

// Which axes and buttons a family of gamepads uses.
class IGamepadSettings {
public:
    virtual ~IGamepadSettings() = default;

    // The movement axes and the back key have defaults, as the profiles share them; the rest must
    // be chosen by each profile.
    virtual std::string_view GetMoveAxisX() const { return "X Axis"; }
    virtual std::string_view GetMoveAxisY() const { return "Y Axis"; }
    virtual std::string_view GetShootAxisX() const = 0;
    virtual std::string_view GetShootAxisY() const = 0;
    // Key::None is allowed here and for the rocket key, and means that the trigger axis fires
    // instead.
    virtual input::Key GetShootKey() const = 0;
    virtual input::Key GetLaunchRocketKey() const = 0;
    virtual input::Key GetFlayersKey() const = 0;
    virtual input::Key GetForsageKey() const = 0;
    virtual input::Key GetMatchInfoKey() const = 0;
    virtual input::Key GetMenuKey() const = 0;
    virtual input::Key GetBackKey() const { return input::PadButton(1); }
    virtual input::Key GetSelectKey() const = 0;
};

// Reads the gamepad through the profile that its name suggests. Without a pad every answer is false or 0.
class GamepadSettings {
public:
    static GamepadSettings& Instance();

    // Null while no pad is plugged in.
    const IGamepadSettings* CurrentGamepadSettings();
    // Not a plain check: it may also replace the stored profile.
    bool GamepadIsConnected() { return CurrentGamepadSettings() != nullptr; }

    // Held.
    bool GetShootButton();
    bool GetLaunchRocketButton();
    bool GetKey(input::Key key);

    // Pressed, or released, in this frame.
    bool GetMatchInfoButton() { return WasPressed(&IGamepadSettings::GetMatchInfoKey); }
    bool GetMenuButton() { return WasPressed(&IGamepadSettings::GetMenuKey); }
    bool GetBackButton() { return WasPressed(&IGamepadSettings::GetBackKey); }
    bool GetSelectButton() { return WasPressed(&IGamepadSettings::GetSelectKey); }
    bool GetFlayers() { return WasPressed(&IGamepadSettings::GetFlayersKey); }
    bool GetForsage() { return WasPressed(&IGamepadSettings::GetForsageKey); }
    bool GetKeyDown(input::Key key);
    bool GetKeyUp(input::Key key);

    float GetMoveAxisX() { return ReadAxis(&IGamepadSettings::GetMoveAxisX); }
    float GetMoveAxisY() { return ReadAxis(&IGamepadSettings::GetMoveAxisY); }
    float GetShootAxisX() { return ReadAxis(&IGamepadSettings::GetShootAxisX); }
    float GetShootAxisY() { return ReadAxis(&IGamepadSettings::GetShootAxisY); }
    float GetAxis(std::string_view name);

private:
    using KeyOfProfile = input::Key (IGamepadSettings::*)() const;
    using AxisOfProfile = std::string_view (IGamepadSettings::*)() const;

    // Defined in the source file, so it can be instantiated only there.
    template <class Profile>
    const IGamepadSettings* Use();
    bool WasPressed(KeyOfProfile key);
    bool IsFiring(KeyOfProfile key, float triggerSide);
    float ReadAxis(AxisOfProfile axis);

    // Kept while no pad is connected, so the same kind of pad finds its profile again.
    std::unique_ptr<IGamepadSettings> currentGamepadSettings;
};

}  // namespace vantorra
