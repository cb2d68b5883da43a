#pragma once

#include "platform/ui/gui.h"

namespace vantorra {

class Texture;

// Plain rectangles for the immediate-mode GUI.
class GUIHelper {
public:
    static const Asset<Texture>& whiteTexture();
    // Covers what lies below, whatever the colour's alpha. The GUI's own colour stays as it was.
    static void DrawRect(const Rect& rect, Color color);
};

}  // namespace vantorra
