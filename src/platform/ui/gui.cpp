/*
 * An immediate-mode GUI whose calls answer from the input at once but put off their drawing. Each
 * widget stores strokes with a copy of the current pen and notes its bounds, and PaintGuiPass
 * later sorts and paints the strokes. BeginGuiPass must come before the widgets of a pass: it
 * empties both lists and settles the mouse press and the typing focus. Rectangles and matrices
 * count y from the top, while the painter counts it upwards.
 */
#include "platform/ui/gui.h"

#include "platform/input/feed.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/text/unicode.h"
#include "platform/ui/detail/gui_pass.h"
#include "platform/ui/detail/painter.h"
#include "platform/ui/detail/typesetting.h"

namespace vantorra {
namespace {

constexpr Color kPanelColor{0.05F, 0.08F, 0.12F, 0.88F};
constexpr Color kButtonColor{0.17F, 0.24F, 0.32F, 1};
constexpr Color kLitColor{0.26F, 0.35F, 0.46F, 1};
constexpr float kRadius = 3;
constexpr float kTextMargin = 4;

struct Pen {
    Color color;
    int depth = 0;
    glm::mat3 matrix{1};
};

// Drawing is put off until all components have had their turn, so that it can be sorted by depth.
struct Stroke {
    Pen pen;
    std::function<void(ui::Painter&, Color)> paint;
};

Pen pen;
std::vector<Stroke> strokes;
std::vector<ui::GuiWidget> widgets;
// Kept from the press until the release, which may come many frames later. Like the rectangles, it
// counts y from the top.
Vec2 pressPoint;
// Text fields have no id, so the one being typed in is known by its rectangle, and a field that
// moves loses the typing.
std::optional<Rect> typingIn;
bool wasTyping = false;

Vec2 MouseFromTop() {
    return {input::MousePosition().x, static_cast<float>(Screen::Height()) - input::MousePosition().y};
}

// The painter has y upwards, so rectangles are handed to it mirrored, and its transform mirrors them back.
Rect Mirrored(const Rect& rect) {
    return {rect.x, -rect.y - rect.height, rect.width, rect.height};
}

ui::Affine ToScreen(const glm::mat3& matrix) {
    const ui::Affine mirror = ui::Affine::Scaling({1, -1});
    // From the right: undo the mirroring, apply the matrix with y downwards, mirror again, then
    // lift by the screen height. With no matrix and a height of 1080, a rectangle at y 20 and 30
    // high is mirrored to -50 and lands at 1030 to 1060.
    return ui::Affine::Shift(Vec2(0, Screen::Height())) * mirror * ui::Affine{matrix[0], matrix[1], matrix[2]} * mirror;
}

void Note(const Rect& rect, std::string_view text, bool isControl) {
    widgets.push_back({std::string(text), ToScreen(pen.matrix).BoundsOf(Mirrored(rect)), isControl});
}

void DrawPanel(const Rect& rect, Color color) {
    strokes.push_back({pen, [place = Mirrored(rect), color](ui::Painter& painter, Color tint) {
                           painter.Panel(place, kRadius, color * tint);
                       }});
}

void DrawText(const Rect& rect, std::string_view text, const gui::LabelStyle& label) {
    const ui::TextStyle style{.size = label.size, .align = label.align, .bold = label.bold};
    // Painting happens after the caller has returned, so the text is copied instead of keeping the
    // view.
    strokes.push_back({pen, [rect, text = std::string(text), style](ui::Painter& painter, Color tint) {
                           const ui::TextBlock block = ui::Typeset(ui::ReadLetters(text, style), style, rect.Size());
                           painter.Letters(block, {rect.x, -rect.y}, tint, true);
                       }});
}

bool WasClicked(const Rect& rect) {
    // A click counts on release, and both the press and the release must lie in the rectangle, so
    // dragging off a button cancels it.
    return input::KeyReleased(input::Key::MouseLeft) && rect.Contains(pressPoint) && rect.Contains(MouseFromTop());
}

std::string Edited(const std::string& text) {
    // Works on code points, so Backspace removes a whole one and not a single byte of it.
    std::u32string characters = text::Decode(text);
    for (const input::Keystroke& stroke : input::Keystrokes()) {
        characters += text::Decode(stroke.text);
        if (stroke.key == input::Key::Backspace && !characters.empty()) characters.pop_back();
        if (stroke.key == input::Key::Return || stroke.key == input::Key::Escape) typingIn.reset();
    }
    return text::Encode(characters);
}

}  // namespace

namespace gui {

Color GetColor() {
    return pen.color;
}

void SetColor(Color color) {
    pen.color = color;
}

void SetDepth(int depth) {
    pen.depth = depth;
}

void Rotate(float degrees, Vec2 pivot) {
    const ui::Affine turn =
        ui::Affine::Shift(pivot) * ui::Affine::Turn(degrees * math::kDegToRad) * ui::Affine::Shift(-pivot);
    // The turn is applied after the existing matrix, so the pivot is a point in the outer
    // coordinates and is not itself moved by earlier turns.
    pen.matrix = glm::mat3(Vec3(turn.x, 0), Vec3(turn.y, 0), Vec3(turn.origin, 1)) * pen.matrix;
}

glm::mat3 GetMatrix() {
    return pen.matrix;
}

void SetMatrix(const glm::mat3& matrix) {
    pen.matrix = matrix;
}

void DrawSprite(const Rect& rect, const ui::Sprite& sprite, Scaling scaling, float aspect) {
    // An empty rectangle would make the zoom zero and the divisions below meaningless.
    if (!sprite || !ui::HasArea(rect)) return;
    // Only the ratio of the two zooms matters below, so an aspect with height 1 can replace the
    // sprite's size.
    const Vec2 zoom = rect.Size() / (aspect > 0 ? Vec2(aspect, 1) : sprite.Size());
    Rect place = Mirrored(rect);
    Rect uv{0, 0, 1, 1};
    // A square sprite of 50 in a rectangle of 200 by 100 has zooms 4 and 2. Fit narrows the place
    // to 100 by 100, and Crop fills it with the middle half of the sprite's height.
    if (scaling == Scaling::Fit) place = ui::RectAround(place.Center(), place.Size() * std::min(zoom.x, zoom.y) / zoom);
    if (scaling == Scaling::Crop) uv = ui::RectAround(uv.Center(), zoom / std::max(zoom.x, zoom.y));
    strokes.push_back({pen, [=](ui::Painter& painter, Color tint) { painter.Picture(sprite, place, tint, uv); }});
}

void FillRect(const Rect& rect) {
    strokes.push_back(
        {pen, [place = Mirrored(rect)](ui::Painter& painter, Color tint) { painter.Panel(place, 0, tint); }});
}

void Label(const Rect& rect, std::string_view text, const LabelStyle& style) {
    if (text.empty()) return;
    DrawText(rect, text, style);
    // A label in a fully transparent colour is not reported as a widget.
    if (pen.color.a > 0) Note(rect, text, false);
}

void Box(const Rect& rect, std::string_view text) {
    DrawPanel(rect, kPanelColor);
    Label(ui::Grown(rect, -kTextMargin / 2), text, {.align = ui::Align::Top});
}

bool Button(const Rect& rect, std::string_view text) {
    DrawPanel(rect, rect.Contains(MouseFromTop()) ? kLitColor : kButtonColor);
    DrawText(rect, text, {.align = ui::Align::Center});
    Note(rect, text, true);
    return WasClicked(rect);
}

bool Toggle(const Rect& rect, bool on, std::string_view text) {
    const std::string_view box = on ? "<icon=checkbox-marked> " : "<icon=checkbox-blank-outline> ";
    DrawText(rect, std::string(box).append(text), {.align = ui::Align::Left});
    Note(rect, text, true);
    // A click flips the state: the result differs from `on` exactly when there was one.
    return on != WasClicked(rect);
}

std::string TextField(const Rect& rect, std::string text, bool password) {
    if (WasClicked(rect)) typingIn = rect;
    const bool isTyping = typingIn == rect;
    if (isTyping) text = Edited(text);
    // Uses the answer from before the edit, because Edited ends the typing on Return or Escape.
    wasTyping = wasTyping || isTyping;

    // One star per character, and the same masked text is what Note receives.
    const std::string shown = password ? std::string(text::Length(text), '*') : text;
    DrawPanel(rect, isTyping ? kButtonColor : kPanelColor);
    DrawText({rect.x + kTextMargin, rect.y, rect.width - 2 * kTextMargin, rect.height}, isTyping ? shown + "|" : shown,
             {.align = ui::Align::Left});
    Note(rect, shown, true);
    return text;
}

}  // namespace gui

namespace ui {

void BeginGuiPass() {
    strokes.clear();
    widgets.clear();
    // If no field claimed the typing in the last pass, its field is gone and the focus is dropped.
    if (!std::exchange(wasTyping, false)) typingIn.reset();
    if (!input::KeyPressed(input::Key::MouseLeft)) return;
    pressPoint = MouseFromTop();
    // A press ends the typing anywhere; a field takes it up again when the click is released
    // inside it.
    typingIn.reset();
}

void ResetGuiState() {
    // Colour, depth and matrix return to their defaults, while the press point and the typing
    // focus stay.
    pen = {};
}

void PaintGuiPass(DrawList& list, bool inFront) {
    // Larger depths are painted first and so lie further back. The stable sort keeps the call
    // order among equal depths.
    std::stable_sort(strokes.begin(), strokes.end(),
                     [](const Stroke& a, const Stroke& b) { return a.pen.depth > b.pen.depth; });
    list.ClearClip();
    Painter painter(list);
    for (const Stroke& stroke : strokes) {
        // One call paints the negative depths and the other the rest: of 1, 0 and -1, the call
        // with `inFront` paints just -1. The strokes stay in the list, so both calls can draw from
        // it.
        if ((stroke.pen.depth < 0) != inFront) continue;
        painter.transform = ToScreen(stroke.pen.matrix);
        stroke.paint(painter, stroke.pen.color);
    }
}

void NoteGuiWidget(const Rect& rect, std::string_view text, bool isControl) {
    Note(rect, text, isControl);
}

const std::vector<GuiWidget>& GuiWidgets() {
    return widgets;
}

bool IsTypingInGui() {
    return typingIn.has_value();
}

}  // namespace ui

}  // namespace vantorra
