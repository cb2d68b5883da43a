#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// Drawing helpers for the immediate-mode GUI.
class KS_GUI : public Component {
public:
    static inline Ref<KS_GUI> instance;

    Color SetCustomColor(float r, float g, float b, float a);
    // Both draw a picture at its own size about a point; the first fits it to `aspect`, the second crops it.
    void DrawElement(const ui::Sprite& el, int x, int y, float aspect);
    void DrawElementCenter(const ui::Sprite& el, int x, int y, float aspect);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra
