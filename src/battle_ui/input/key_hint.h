#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Writes on a HUD control what presses it: a gamepad's button while one is plugged in, and otherwise a key.
// A phone has neither, and shows no hint.
class KeyHint : public Component {
public:
    Ref<SceneObject> cap;
    Ref<ui::Text> label;
    // Each is a term, or else the text itself.
    std::string keyboard;
    std::string gamepad;

    static void Describe(Type<KeyHint>& type);

private:
    void OnFrame() override;
};

}  // namespace vantorra
