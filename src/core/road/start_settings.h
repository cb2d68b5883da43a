#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Sets up cursor and window. With `InternetProtect` the game can be seen only in full screen.
class StartSettings : public Component {
public:
    bool InternetProtect = false;
    bool _showCursor = true;

    void KSToggleFulScreen();
    static void Describe(Type<StartSettings>& type);

private:
    void OnCreate() override;
    void OnGui() override;
};

// Paints plain rectangles in the immediate-mode pass.
class DrawRect : public Component {
public:
    static inline Ref<DrawRect> instance;

    void Render_Colored_Rectangle(int x, int y, int w, int h, float r, float g, float b);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra
