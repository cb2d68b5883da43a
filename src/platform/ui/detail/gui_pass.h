#pragma once

#include <string>
#include <vector>

#include "platform/math/math.h"

namespace vantorra {
class DrawList;
}

namespace vantorra::ui {

// A text or a control of the last immediate-mode pass, in screen pixels from the bottom left.
struct GuiWidget {
    std::string text;
    Rect rect;
    bool isControl = false;
};

// Forgets the last pass.
void BeginGuiPass();
// Gives the next component a white, unturned GUI at depth 0.
void ResetGuiState();
// What has a negative depth, or all the rest.
void PaintGuiPass(DrawList& list, bool inFront);
const std::vector<GuiWidget>& GuiWidgets();
// Adds a widget that something else draws. The rectangle is from the top left.
void NoteGuiWidget(const Rect& rect, std::string_view text, bool isControl);
bool IsTypingInGui();

}  // namespace vantorra::ui
