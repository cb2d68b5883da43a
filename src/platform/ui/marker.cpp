#include "platform/ui/marker.h"

#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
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
// Kept free around each label's plate.
constexpr float kLabelSpacing = 2;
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
    // Up, 1, for a label over its sign, and down, -1, for one under it.
    float away;
};

// In canvas units, the bounds of the objects' boxes that are shown.
std::vector<Rect> PlacesOf(const List<Ref<SceneObject>>& objects) {
    std::vector<Rect> places;
    for (const Ref<SceneObject>& object : objects) {
        const Ref<Box> box = object ? object->Get<Box>() : nullptr;
        if (!box || !object->IsActive()) continue;
        const Rect rect = box->ScreenRect();
        places.push_back(RectAt(rect.Min() / Canvas::Scale(), rect.Size() / Canvas::Scale()));
    }
    return places;
}

bool Crosses(const Rect& a, const Rect& b) {
    return HasArea(Intersection(a, b));
}

// Where labels would cover one another or a cover, the one nearest the middle of the screen is shown. A label moves on
// past what it must keep clear of. Answers with the labels painted and their plates, in canvas units.
std::vector<MarkerBoard::ShownLabel> PaintLabels(Painter& painter, std::vector<Label>& labels,
                                                 const std::vector<Rect>& covers, const std::vector<Rect>& keepClear) {
    const Vec2 middle = Canvas::Size() / 2.0F;
    std::stable_sort(labels.begin(), labels.end(), [&](const Label& a, const Label& b) {
        return math::Distance(a.center, middle) < math::Distance(b.center, middle);
    });
    const TextStyle style{.size = kTextSize, .align = Align::Center, .bold = true, .wrap = false, .rich = false};
    std::vector<Rect> taken;
    std::vector<MarkerBoard::ShownLabel> shown;
    for (const Label& label : labels) {
        if (label.text.empty()) continue;
        const TextBlock block = Typeset(ReadLetters(label.text, style), style, kTextArea);
        Vec2 topLeft = label.center + Vec2(-kTextArea.x, kTextArea.y) / 2.0F;
        const auto place = [&] {
            const Rect plate = Painter::PlateRect(block, topLeft);
            return RectAround(plate.Center(), plate.Size() + Vec2(kLabelSpacing * 2));
        };
        for (const Rect& clear : keepClear) {
            const Rect now = place();
            if (!Crosses(now, clear)) continue;
            topLeft.y += label.away > 0 ? clear.Max().y - now.y : clear.y - now.Max().y;
        }
        // Wholly on the screen, however near its edge the sign is.
        const Rect onScreen = place();
        topLeft += glm::max(Vec2(0), -onScreen.Min()) - glm::max(Vec2(0), onScreen.Max() - Canvas::Size());
        const Rect plate = place();
        const auto isInTheWay = [&](const Rect& other) { return Crosses(plate, other); };
        if (std::any_of(taken.begin(), taken.end(), isInTheWay) ||
            std::any_of(covers.begin(), covers.end(), isInTheWay))
            continue;
        taken.push_back(plate);
        shown.push_back({label.text, Painter::PlateRect(block, topLeft)});

        const Color ink = math::Lerp(label.color, colors::kWhite.WithAlpha(label.color.a), kTextPaleness);
        painter.Plate(block, topLeft, label.color.a);
        painter.Letters(block, topLeft, ink, false);
    }
    return shown;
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

// From the point to the far end of the sign.
Rect SignRect(const Sprite& icon, Vec2 point, float size) {
    if (icon) return RectAround(point, Vec2(size));
    const float pointerSize = size * kPointerShare;
    return RectAt(point - Vec2(pointerSize * 0.8F, 0),
                  Vec2(pointerSize * 1.6F, kClearance + pointerSize * kPointerLength));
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
    DESCRIBE_FIELDS(LocalPlayer, farDistance, covers, keepClear);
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
    _shownLabels.clear();
    const Ref<Camera> camera = Camera::Showing();
    if (!camera || !LocalPlayer) return;
    painter.transform = Affine::Scaling(Vec2(Canvas::Scale()));
    const std::vector<Rect> coverPlaces = PlacesOf(covers);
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
        // What is behind an instrument is hidden by it.
        const Rect sign = SignRect(marker.icon, point, marker.maxSize * share);
        if (std::any_of(coverPlaces.begin(), coverPlaces.end(),
                        [&](const Rect& cover) { return Crosses(sign, cover); }))
            continue;
        const auto [above, below] = PaintSign(painter, marker.icon, point, marker.maxSize * share, color);
        if (marker.ShowDynamically && !IsInFocus(point)) continue;
        labels.push_back({marker.text, point + Vec2(0, above + kLabelGap), color, 1});
        if (!marker.ShowDistance) continue;
        labels.push_back({text::Translate("hud/metres", math::RoundToInt(distance)), point - Vec2(0, below + kLabelGap),
                          colors::kWhite.WithAlpha(color.a), -1});
    }
    _shownLabels = PaintLabels(painter, labels, coverPlaces, PlacesOf(keepClear));
    for (ShownLabel& label : _shownLabels) {
        label.rect = RectAt(label.rect.Min() * Canvas::Scale(), label.rect.Size() * Canvas::Scale());
    }
}

}  // namespace vantorra::ui
