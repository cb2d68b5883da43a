#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Forces a fixed aspect ratio on its camera while the game runs full screen.
class CameraAspect : public Component {
public:
    int originalWidth = 827;
    int originalHeight = 490;

    static void Describe(Type<CameraAspect>& type);

private:
    void OnAfterFrame() override;
};

// Keeps its camera from drawing the layers of small things far away.
class CameraCullSettings : public Component {
    void OnStart() override;
};

// Applies the graphics presets and the shake option when a battle camera starts.
class KS_GraphicsSettingsCamera : public Component {
private:
    void OnStart() override;
};

}  // namespace vantorra
