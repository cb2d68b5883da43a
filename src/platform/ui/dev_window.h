#pragma once

#include <string>

#include "platform/math/math.h"

namespace vantorra {
class DrawList;
}

// Self-arranging widgets for developer windows. Like the immediate-mode GUI they are called from Component::OnGui, with
// rectangles in pixels from the top left. Each widget starts a new line unless SameLine comes before it.
namespace vantorra::dev {

// A window, or a scrolling pane of one, that is open while this lives. `name` tells it from its neighbours.
class Window {
public:
    Window(const char* name, const Rect& area);
    Window(const Window&) = delete;
    ~Window();
};

class Pane {
public:
    // A width of 0 takes what is left.
    Pane(const char* name, float width = 0);
    Pane(const Pane&) = delete;
    ~Pane();
};

// `x` is where the next widget starts, or 0 for right behind the last.
void SameLine(float x = 0);
void Space(float width);
void Label(const std::string& text);
void Heading(const std::string& text);
bool Button(const std::string& text);
// A clickable text, told from others of the same text by `id`. A width of 0 fills the line.
bool Choice(int id, const std::string& text, bool isChosen, float width = 0);
float Slider(const char* name, float value, float min, float max);

// The toolkit's side: once after the GUI pass, and when the frame is drawn.
void FinishFrame();
void Draw(DrawList& list);

}  // namespace vantorra::dev
