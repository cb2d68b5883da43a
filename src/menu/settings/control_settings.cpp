/*
 * Lets the player choose how to steer and keeps the choice within what the device offers. OnEnable
 * first corrects a stored type whose device is missing, then fills the widgets from Settings;
 * SelectControl applies the same limits to a new choice before storing it. Both mark the choice
 * through SelectCurrentPanel.
 */
#include "menu/settings/control_settings.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/input/gamepad_settings.h"
#include "battle_ui/input/input_handler.h"
#include "core/options/settings.h"
#include "menu/screens/menu_behaviour.h"
#include "platform/audio/sound.h"
#include "platform/base/application.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace vantorra {
namespace {

using ControlType = Settings::ControlTypeEnum;

constexpr float kMissingDeviceOpacity = 0.5F;

// Only a phone or tablet has the accelerometer that tilt steers by.
bool CanTilt() {
    return application::IsMobile();
}

}  // namespace

REGISTER_COMPONENT(ControlSettings);

void ControlSettings::Describe(Type<ControlSettings>& type) {
    DESCRIBE_FIELDS(selectColor, panels, glows, gamepadGroup, gamepadInfo, tiltGroup, sound, invertY, gyroscopeText);
    DESCRIBE_OPERATIONS(SelectControl, SetInvertY);
}

void ControlSettings::OnEnable() {
    Settings& settings = Settings::Instance();
    const bool hasGamepad = GamepadSettings::Instance().GamepadIsConnected();
    // The fallback is written to Settings, so connecting the gamepad later does not bring the old
    // choice back. It comes before the highlight, which would otherwise mark a type that cannot be
    // used.
    if (settings.ControlType() == ControlType::Gamepad && !hasGamepad) settings.SetControlType(ControlType::Touch);
    if (settings.ControlType() == ControlType::Acceleration && !CanTilt()) settings.SetControlType(ControlType::Touch);
    SelectCurrentPanel(static_cast<int>(settings.ControlType()));

    // This group is optional, but gamepadInfo is used without a check of its own and has to be set
    // along with it.
    if (gamepadGroup) {
        gamepadGroup->alpha = hasGamepad ? 1 : kMissingDeviceOpacity;
        gamepadInfo->SetTerm(hasGamepad ? "CONTROL_INFO_GAMEPAD" : "CONTROL_GAMEPAD_NOTFOUND");
    }
    invertY->ShowOn(InvertY());
    if (tiltGroup) tiltGroup->alpha = CanTilt() ? 1 : kMissingDeviceOpacity;
    if (gyroscopeText) {
        gyroscopeText->SetTerm(!CanTilt()                                            ? "CONTROL_TILT_NOTFOUND"
                               : settings.ControlType() == ControlType::Acceleration ? "CLICK_TO_RECALIBRATE"
                                                                                     : "CONTROL_INFO_TILT");
    }
}

void ControlSettings::SelectCurrentPanel(int type) {
    for (int index = 0; index < panels.Count(); ++index) {
        // The control type's number doubles as the index: type 1 colours panels[1] and lights
        // glows[1], while the others turn white and dark. The glows need at least as many entries
        // as the panels.
        panels[index]->color = index == type ? selectColor : colors::kWhite;
        glows[index]->Object().SetActive(index == type);
    }
}

void ControlSettings::SelectControl(int type) {
    const auto chosen = static_cast<ControlType>(type);
    // A refused choice returns before anything is stored, so the old type and its highlight stay.
    if (chosen == ControlType::Gamepad && !GamepadSettings::Instance().GamepadIsConnected()) return;
    if (chosen == ControlType::Acceleration && !CanTilt()) return;
    Settings::Instance().SetControlType(chosen);
    SelectCurrentPanel(type);
    if (MainMenuUiBehaviour::Instance) PlayAtCamera(sound);
    // Only where an input handler exists does the choice need applying to it. Picking the current
    // type again is not filtered out and runs Init once more.
    if (InputHandler::Instance) InputHandler::Instance->Init();
}

bool ControlSettings::InvertY() {
    return Settings::Instance().InvertControls();
}

void ControlSettings::SetInvertY(bool inverted) {
    Settings::Instance().SetInvertControls(inverted);
}

}  // namespace vantorra
