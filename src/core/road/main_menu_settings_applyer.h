#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Sets the frame rate that goes with the quality level: when the menu first loads, and after the level has changed.
class MainMenuSettingsApplyer : public Component {
public:
    static inline bool firstInit = true;

private:
    void OnStart() override;
    Routine Apply();
};

}  // namespace vantorra
