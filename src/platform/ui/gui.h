#pragma once

#include <string>
#include <string_view>

#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

// The immediate-mode GUI. Call it from Component::OnGui, which runs once a frame, also headless. Rectangles are screen
// pixels from the TOP left. It lies over the HUD but under panels and windows (see Canvas).
namespace vantorra::gui {

// The tint of all that is drawn next. Like the matrix and the depth, it is reset for every component.
Color GetColor();
void SetColor(Color color);
// A lower depth lies in front. It starts at 0, and a negative one lies over all canvases.
void SetDepth(int depth);

// Turns what is drawn next clockwise about a point.
void Rotate(float degrees, Vec2 pivot);
glm::mat3 GetMatrix();
void SetMatrix(const glm::mat3& matrix);

enum class Scaling { Stretch, Fit, Crop };

// `aspect` is the width over the height that the picture is taken to have; 0 means its own.
void DrawSprite(const Rect& rect, const ui::Sprite& sprite, Scaling scaling = Scaling::Stretch, float aspect = 0);
void FillRect(const Rect& rect);

struct LabelStyle {
    float size = 14;
    ui::Align align = ui::Align::TopLeft;
    bool bold = false;
};

void Label(const Rect& rect, std::string_view text, const LabelStyle& style = {});
// A dark panel, with a text in it or not.
void Box(const Rect& rect, std::string_view text = {});

// These answer with whether it was clicked, with its new state, and with its new text.
bool Button(const Rect& rect, std::string_view text);
bool Toggle(const Rect& rect, bool on, std::string_view text);
std::string TextField(const Rect& rect, std::string text, bool password = false);

}  // namespace vantorra::gui
