/*
 * Runs the interface's part of a frame: input, the immediate-mode GUI, and drawing. Draw paints
 * from back to front, so the order of its calls decides what covers what: markers, canvases below
 * the panel order, the first part of the GUI pass, the panels, its second part, and the developer
 * tools. One Painter serves the markers and all items, and PaintItem sets its state anew for each.
 */
#include "platform/ui/system.h"

#include "platform/content/library.h"
#include "platform/scene/frame.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/dispatch.h"
#include "platform/ui/detail/font.h"
#include "platform/ui/detail/gui_pass.h"
#include "platform/ui/detail/survey.h"
#include "platform/ui/dev_window.h"
#include "platform/ui/input_field.h"
#include "platform/ui/marker.h"

namespace vantorra::ui {
namespace {

constexpr float kFocusRadius = 8;
constexpr float kFocusWidth = 2;
constexpr float kCaretWidth = 2;
constexpr float kCaretPeriod = 1;
// A picture's shadow may reach this many pixels into view.
constexpr float kDrawMargin = 64;

// Looked up at the first call and then kept, so the colour table must be readable by then.
Color Accent() {
    static const Color accent = content::Table("colors")["amber"].AsColor();
    return accent;
}

void PaintCaret(Painter& painter, const InputField& field, const Rect& labelRect) {
    // Shown for the first 0.6 of each second and hidden for the rest.
    if (math::Repeat(time::RealNow(), kCaretPeriod) > kCaretPeriod * 0.6F) return;
    const Vec2 center(labelRect.x + field.CaretOffset() + kCaretWidth / 2, labelRect.Center().y);
    painter.Panel(RectAround(center, {kCaretWidth, field.label->size * 1.1F}), 0, Accent());
}

void PaintItem(Painter& painter, const Item& item, const Control* focused) {
    painter.transform = item.frame.toScreen;
    painter.look = item.look;
    painter.SetClip(item.clip);
    if (item.parts.graphic != nullptr) item.parts.graphic->Paint(painter, item.frame.rect);
    if (focused == nullptr) return;

    const auto* field = dynamic_cast<const InputField*>(focused);
    // A focused input field is framed regardless of IsFocusFramed, right at its edge. Other
    // controls get their frame 4 units further out.
    if (item.parts.control == focused && (field != nullptr || IsFocusFramed())) {
        painter.Outline(Grown(item.frame.rect, field != nullptr ? 0 : 2 * kFocusWidth), kFocusRadius, kFocusWidth,
                        Accent());
    }
    // The caret is painted with the label's item, not the field's, because the painter then has
    // the label's transform and clip.
    if (field != nullptr && field->label && item.object == &field->label->Object()) {
        PaintCaret(painter, *field, item.frame.rect);
    }
}

void PaintItems(Painter& painter, std::span<const Item> items) {
    const Control* focused = Control::Focused().Get();
    for (const Item& item : items) {
        const bool isInView = HasArea(Intersection(Grown(item.frame.ScreenRect(), kDrawMargin), item.clip));
        if (item.look.alpha > 0 && isInView && !item.frame.toScreen.IsFlattened()) PaintItem(painter, item, focused);
    }
}

}  // namespace

void DispatchEvents() {
    DispatchPointers();
    DispatchKeys();
}

void RunGuiPass() {
    BeginGuiPass();
    frame::RunGuiPass(ResetGuiState);
    dev::FinishFrame();
}

void Draw(DrawList& list) {
    TidyGlyphAtlas();
    // Comes after the tidying, so that the list gets the atlas and its white spot as this frame's
    // letters will use them.
    list.SetWhiteSpot(GlyphAtlas(), GlyphAtlasWhiteSpot());
    Painter painter(list);
    painter.letterScale = Canvas::Scale();
    if (MarkerBoard::Instance && MarkerBoard::Instance->IsLive()) MarkerBoard::Instance->Paint(painter);

    const Items items = Survey();
    // The split relies on Survey's order: everything from the first panel canvas on is painted
    // above the first GUI part. Without a panel the second range is empty.
    const auto firstPanel = std::find_if(items.begin(), items.end(), [](const Item& item) {
        return item.parts.canvas != nullptr && item.parts.canvas->order >= Canvas::kPanelOrder;
    });
    PaintItems(painter, {items.begin(), firstPanel});
    PaintGuiPass(list, false);
    PaintItems(painter, {firstPanel, items.end()});
    PaintGuiPass(list, true);
    dev::Draw(list);
}

}  // namespace vantorra::ui
