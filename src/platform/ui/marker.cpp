#include "platform/ui/marker.h"

#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/painter.h"
#include "platform/ui/detail/typesetting.h"

namespace vantorra::ui {
namespace {

// In canvas units.
constexpr float kTextSize = 13;
constexpr Vec2 kTextArea{260, 18};
constexpr float kClearance = 26;
constexpr float kArrowSize = 11;
constexpr float kPointerShare = 0.2F;
constexpr float kPlateAlpha = 0.8F;
constexpr float kTextPaleness = 0.45F;
constexpr float kFarShare = 0.6F;
// As shares of half the screen: where the arrows run, and how near the middle a dynamic marker shows its text.
constexpr Vec2 kArrowOrbit{0.56F, 0.66F};
constexpr float kFocusRadius = 0.45F;

void PaintLine(Painter& painter, const std::string& line, Vec2 center, Color color) {
    const TextStyle style{.size = kTextSize, .align = Align::Center, .bold = true, .wrap = false, .rich = false};
    const Vec2 topLeft = center + Vec2(-kTextArea.x, kTextArea.y) / 2.0F;
    const TextBlock block = Typeset(ReadLetters(line, style), style, kTextArea);
    painter.Plate(block, topLeft, color.a * kPlateAlpha);
    painter.Letters(block, topLeft, math::Lerp(color, colors::kWhite.WithAlpha(color.a), kTextPaleness), false);
}

void PaintPointer(Painter& painter, Vec2 tip, Vec2 direction, float size, Color color) {
    const Vec2 base = tip - direction * size * 1.4F;
    const Vec2 side = Vec2(-direction.y, direction.x) * size * 0.8F;
    painter.Triangle(tip, base + side, base - side, color);
}

// A target behind the camera is shown to the side that is the shorter turn.
void PaintArrow(Painter& painter, const Camera& camera, Vec3 position, Color color) {
    const Vec3 local = camera.Object().PointToLocal(position);
    const Vec2 direction = math::Normalize(Vec2(local.x + math::Sign(local.x) * std::max(-local.z, 0.0F), local.y));
    const Vec2 half = Canvas::Size() / 2.0F;
    PaintPointer(painter, half + direction * half * kArrowOrbit, direction, kArrowSize, color.WithAlpha(color.a * 0.85F));
}

void PaintSign(Painter& painter, const Marker& marker, Vec2 point, float distance, float size, Color color) {
    float top = kClearance;
    float bottom = kClearance * 1.5F;
    if (marker.icon) {
        painter.Picture(marker.icon, RectAround(point, Vec2(size)), color);
        top = bottom = size / 2;
    } else {
        PaintPointer(painter, point + Vec2(0, top), {0, -1}, size * kPointerShare, color);
        top += size * kPointerShare * 1.4F;
    }
    const Vec2 half = Canvas::Size() / 2.0F;
    const bool isInFocus = math::Length((point - half) / half.y) < kFocusRadius;
    if (marker.ShowDynamically && !isInFocus) return;
    PaintLine(painter, marker.text, point + Vec2(0, top + kTextArea.y / 2 + 2), color);
    if (!marker.ShowDistance) return;
    const std::string metres = text::Translate("hud/metres", math::RoundToInt(distance));
    PaintLine(painter, metres, point - Vec2(0, bottom + kTextArea.y / 2), colors::kWhite.WithAlpha(color.a * 0.85F));
}

}  // namespace

REGISTER_COMPONENT(MarkerBoard);

void Marker::EdgeArrow::Describe(Type<EdgeArrow>& type) {
    DESCRIBE_FIELDS(ShowArrow);
}

void Marker::Describe(Type<Marker>& type) {
    DESCRIBE_FIELDS(target, offset, icon, m_Color, text, maxSize, Hide, ShowDistance, ShowDynamically, Arrow);
}

void MarkerBoard::Describe(Type<MarkerBoard>& type) {
    DESCRIBE_FIELDS(LocalPlayer, farDistance);
    DESCRIBE_PROPERTIES(ShownCount);
}

void MarkerBoard::Add(Component& owner, const Marker& marker) {
    Remove(marker);
    _entries.push_back({owner, &marker});
}

void MarkerBoard::Remove(const Marker& marker) {
    std::erase_if(_entries, [&](const Entry& entry) { return !entry.owner || entry.marker == &marker; });
}

int MarkerBoard::ShownCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), std::mem_fn(&Entry::IsShown)));
}

void MarkerBoard::Paint(Painter& painter) const {
    const Ref<Camera> camera = Camera::Showing();
    if (!camera || !LocalPlayer) return;
    painter.transform = Affine::Scaling(Vec2(Canvas::Scale()));
    for (const Entry& entry : _entries) {
        if (!entry.IsShown()) continue;
        const Marker& marker = *entry.marker;
        const Vec3 position = (marker.target ? *marker.target : entry.owner->Object()).Position() + marker.offset;
        const Color own = marker.m_Color;
        const Color color{math::Clamp01(own.r), math::Clamp01(own.g), math::Clamp01(own.b), math::Clamp01(own.a)};
        const Vec3 view = camera->WorldToViewport(position);
        if (view.z > 0 && Rect{0, 0, 1, 1}.Contains(view)) {
            const float distance = math::Distance(position, LocalPlayer->Position());
            const float share = marker.ShowDynamically ? math::Lerp(1, kFarShare, distance / farDistance) : 1;
            PaintSign(painter, marker, Vec2(view) * Canvas::Size(), distance, marker.maxSize * share, color);
        } else if (marker.Arrow.ShowArrow) {
            PaintArrow(painter, *camera, position, color);
        }
    }
}

}  // namespace vantorra::ui
