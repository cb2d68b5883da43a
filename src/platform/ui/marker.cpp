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
constexpr float kTextSize = 14;
constexpr Vec2 kTextArea{260, 18};
constexpr float kClearance = 26;
constexpr float kArrowSize = 15;
constexpr float kPointerShare = 0.2F;
constexpr float kPointerLength = 1.4F;
constexpr float kLabelGap = 11;
constexpr float kTextPaleness = 0.62F;
constexpr float kFarShare = 0.6F;
// The arrows circle the sight, inside the panels that could hide them.
constexpr float kArrowOrbit = 196;
// As a share of half the screen: how near the middle a dynamic marker shows its text.
constexpr float kFocusRadius = 0.45F;

struct Label {
    std::string text;
    Vec2 center;
    Color color;
};

// Where labels would cover one another, the one nearest the middle of the screen is shown.
void PaintLabels(Painter& painter, std::vector<Label>& labels) {
    const Vec2 middle = Canvas::Size() / 2.0F;
    std::stable_sort(labels.begin(), labels.end(), [&](const Label& a, const Label& b) {
        return math::Distance(a.center, middle) < math::Distance(b.center, middle);
    });
    const TextStyle style{.size = kTextSize, .align = Align::Center, .bold = true, .wrap = false, .rich = false};
    std::vector<Rect> taken;
    for (const Label& label : labels) {
        if (label.text.empty()) continue;
        const TextBlock block = Typeset(ReadLetters(label.text, style), style, kTextArea);
        const Rect place = RectAround(label.center, {block.ink.width + kTextSize, kTextArea.y});
        const auto isInTheWay = [&](const Rect& other) { return HasArea(Intersection(place, other)); };
        if (std::any_of(taken.begin(), taken.end(), isInTheWay)) continue;
        taken.push_back(place);

        const Vec2 topLeft = label.center + Vec2(-kTextArea.x, kTextArea.y) / 2.0F;
        const Color ink = math::Lerp(label.color, colors::kWhite.WithAlpha(label.color.a), kTextPaleness);
        painter.Plate(block, topLeft, label.color.a);
        painter.Letters(block, topLeft, ink, false);
    }
}

void PaintPointer(Painter& painter, Vec2 tip, Vec2 direction, float size, Color color) {
    const Vec2 base = tip - direction * size * kPointerLength;
    const Vec2 side = Vec2(-direction.y, direction.x) * size * 0.8F;
    painter.Triangle(tip, base + side, base - side, color);
}

// A target behind the camera is shown to the side that is the shorter turn.
void PaintArrow(Painter& painter, const Camera& camera, Vec3 position, Color color) {
    const Vec3 local = camera.Object().PointToLocal(position);
    const Vec2 direction = math::Normalize(Vec2(local.x + math::Sign(local.x) * std::max(-local.z, 0.0F), local.y));
    const Vec2 half = Canvas::Size() / 2.0F;
    PaintPointer(painter, half + direction * kArrowOrbit, direction, kArrowSize, color.WithAlpha(color.a * 0.85F));
}

// Answers with how far the sign reaches above and below its point.
std::pair<float, float> PaintSign(Painter& painter, const Sprite& icon, Vec2 point, float size, Color color) {
    if (icon) {
        painter.Picture(icon, RectAround(point, Vec2(size)), color);
        return {size / 2, size / 2};
    }
    const float pointerSize = size * kPointerShare;
    PaintPointer(painter, point + Vec2(0, kClearance), {0, -1}, pointerSize, color);
    return {kClearance + pointerSize * kPointerLength, kClearance * 2};
}

bool IsInFocus(Vec2 point) {
    const Vec2 half = Canvas::Size() / 2.0F;
    return math::Length((point - half) / half.y) < kFocusRadius;
}

Color Clamped(Color color) {
    return {math::Clamp01(color.r), math::Clamp01(color.g), math::Clamp01(color.b), math::Clamp01(color.a)};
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
    std::vector<Label> labels;
    for (const Entry& entry : _entries) {
        if (!entry.IsShown()) continue;
        const Marker& marker = *entry.marker;
        const Vec3 position = (marker.target ? *marker.target : entry.owner->Object()).Position() + marker.offset;
        const Color color = Clamped(marker.m_Color);
        const Vec3 view = camera->WorldToViewport(position);
        if (view.z <= 0 || !Rect{0, 0, 1, 1}.Contains(view)) {
            if (marker.Arrow.ShowArrow) PaintArrow(painter, *camera, position, color);
            continue;
        }

        const Vec2 point = Vec2(view) * Canvas::Size();
        const float distance = math::Distance(position, LocalPlayer->Position());
        const float share = marker.ShowDynamically ? math::Lerp(1, kFarShare, distance / farDistance) : 1;
        const auto [above, below] = PaintSign(painter, marker.icon, point, marker.maxSize * share, color);
        if (marker.ShowDynamically && !IsInFocus(point)) continue;
        labels.push_back({marker.text, point + Vec2(0, above + kLabelGap), color});
        if (!marker.ShowDistance) continue;
        labels.push_back({text::Translate("hud/metres", math::RoundToInt(distance)), point - Vec2(0, below + kLabelGap),
                          colors::kWhite.WithAlpha(color.a)});
    }
    PaintLabels(painter, labels);
}

}  // namespace vantorra::ui
