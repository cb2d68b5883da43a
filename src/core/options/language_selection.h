#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Chooses the language whenever its scene loads: the player's choice, else the device's, else English.
class CustomSetLanguage : public Component {
public:
    static constexpr const char* kSavedLanguageKey = "CurrentLanguage";

    bool _autoSelectLanguage = true;
    // Used when the selection is not automatic.
    std::string StartLanguage = "English";

    static void Describe(Type<CustomSetLanguage>& type);

private:
    void OnCreate() override;
};

// Takes the device's language two frames after it starts, whatever the player has chosen.
class DeviceSetLangugage : public Component {
public:
    bool _autoSelectLanguage = true;
    std::string StartLanguage = "English";

    static void Describe(Type<DeviceSetLangugage>& type);

private:
    void OnStart() override { StartRoutine(Select()); }
    Routine Select();
};

}  // namespace vantorra
