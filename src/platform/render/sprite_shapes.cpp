/*
 * Paints all sprite shapes into one sheet, finds a shape's place in it, and evaluates colour
 * gradients. PaintSheet asks ShadeOf for the light and cover at every pixel, and SpriteSheet keeps
 * the result after the first call. PlaceInSpriteSheet must number the cells just as PaintSheet
 * does, by the order of the SpriteShape values. Gradient is independent of the sheet: FromContent
 * prepares the stops in the order that Evaluate relies on.
 */
#include "platform/render/sprite_shapes.h"

#include "platform/content/node.h"

namespace vantorra {
namespace {

constexpr int kCellSize = 128;
constexpr int kColumns = 4;
// Columns times rows must cover all SpriteShape values: 4 times 2 holds the present eight.
constexpr int kRows = 2;

struct Shade {
    float light = 1;
    float cover = 0;
};

// Softens an outline: 0 on it and outside, rising to 1 at 3/128 inside, which is 1.5 pixels when
// `inside` is measured in the units of `point`.
float Edge(float inside) {
    return math::Clamp01(inside * kCellSize / 3);
}

float Falloff(float distance, float power) {
    return std::pow(math::Clamp01(1 - distance), power);
}

// A faceted ball lit from above. `outline` gives the radius of each corner.
Shade Facets(Vec2 point, std::span<const float> outline) {
    const int corners = static_cast<int>(outline.size());
    const float step = 2 * math::kPi / static_cast<float>(corners);
    // An angle of exactly pi would give one side too many, hence the limit.
    const int side = std::min(static_cast<int>((std::atan2(point.y, point.x) + math::kPi) / step), corners - 1);
    const auto corner = [&](int index) {
        const float angle = static_cast<float>(index) * step - math::kPi;
        // The remainder joins the last side to the first corner.
        return Vec2(std::cos(angle), std::sin(angle)) * outline[index % corners];
    };
    const Vec2 along = corner(side + 1) - corner(side);
    const Vec2 outward = glm::normalize(Vec2(along.y, -along.x));
    // 0 in the middle and 1 on the side, whatever the side's distance from the middle.
    const float reach = glm::dot(point, outward) / glm::dot(corner(side), outward);
    // The inner half is shaded more weakly, which reads as a flatter top.
    const float tilt = reach < 0.5F ? 0.35F : 1;
    return {0.84F + 0.16F * tilt * glm::dot(outward, Vec2(-0.45F, 0.89F)), Edge(1 - reach)};
}

// `point` runs from -1 to 1, with y upward.
Shade ShadeOf(SpriteShape shape, Vec2 point) {
    static constexpr float kPuff[] = {0.95F, 0.86F, 0.97F, 0.9F, 0.96F, 0.84F, 0.94F, 0.9F};
    static constexpr float kShard[] = {0.95F, 0.5F, 0.85F, 0.45F, 0.7F};
    const float radius = glm::length(point);
    const Vec2 away = glm::abs(point);
    switch (shape) {
        case SpriteShape::Glow: return {1, Falloff(radius, 1.6F)};
        case SpriteShape::Puff: return Facets(point, kPuff);
        case SpriteShape::Shard: return Facets(point, kShard);
        case SpriteShape::Billow: {
            const float lumps = math::Noise(point.x * 2.5F + 7, point.y * 2.5F + 3);
            return {0.85F + 0.15F * point.y * lumps, math::SmoothStep(0, 1, (0.95F - radius) * (0.7F + 1.6F * lumps))};
        }
        case SpriteShape::Star: {
            // The roots bend the outline inward between four points: at (0.25, 0) the rays are
            // above full strength, at (0.25, 0.25) they are gone.
            const float rays = Falloff(std::sqrt(away.x) + std::sqrt(away.y), 0.8F) * 2.2F;
            return {1, std::min(rays + Falloff(radius, 3), 1.0F)};
        }
        // The seventh power keeps the inside nearly empty: at half the ring's radius the cover is
        // below 0.01.
        case SpriteShape::Ring: return {1, Edge(0.96F - radius) * std::pow(math::Clamp01(radius / 0.96F), 7.0F)};
        // Nothing here depends on x, so a ribbon can take its whole length from a single column.
        case SpriteShape::Band: return {1, math::SmoothStep(0, 1, (0.97F - away.y) * 1.5F)};
        case SpriteShape::Plume: {
            const float height = (point.y + 1) / 2;
            const float spikes = 0.7F + 0.25F * math::PingPong(point.x * 5 + 1, 1) - 0.75F * away.x * away.x;
            // The product keeps what lies under the spikes, within a width that grows with height,
            // and above the foot.
            return {point.x < 0 ? 1 : 0.88F,
                    Edge(spikes - height) * Edge(0.3F + height - away.x) * Edge(height - 0.02F)};
        }
    }
    return {};
}

Image PaintSheet() {
    Image sheet(kColumns * kCellSize, kRows * kCellSize);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Pixel (200, 130) is in column 1 of row 1, so it belongs to cell 5, the Shard.
            const auto shape = static_cast<SpriteShape>(y / kCellSize * kColumns + x / kCellSize);
            const Vec2 within = (Vec2(x % kCellSize, y % kCellSize) + 0.5F) / static_cast<float>(kCellSize);
            // Image rows run downward, so y is flipped.
            const Shade shade = ShadeOf(shape, {within.x * 2 - 1, 1 - within.y * 2});
            sheet.At(x, y) = ToPixel({shade.light * shade.cover, shade.cover, 0, 1});
        }
    }
    return sheet;
}

}  // namespace

const Asset<Texture>& SpriteSheet() {
    static const Asset<Texture> kSheet = Texture::Create(PaintSheet(), "sprites");
    return kSheet;
}

Rect PlaceInSpriteSheet(SpriteShape shape) {
    const int cell = static_cast<int>(shape);
    const Vec2 size(1.0F / kColumns, 1.0F / kRows);
    // One pixel on every side, so that filtering does not pick up the neighbouring cell.
    const Vec2 margin = size / static_cast<float>(kCellSize);
    const Vec2 corner = Vec2(cell % kColumns, cell / kColumns) * size + margin;
    return {corner.x, corner.y, size.x - 2 * margin.x, size.y - 2 * margin.y};
}

// The corners go around from the top left: top right, bottom right, bottom left.
std::array<SpriteVertex, 4> SpriteCorners(SpriteShape shape, Vec3 center, Vec3 right, Vec3 up, Pixel color) {
    const Rect place = PlaceInSpriteSheet(shape);
    return {{
        {center - right + up, place.Min(), color},
        {center + right + up, {place.Max().x, place.y}, color},
        {center + right - up, place.Max(), color},
        {center - right - up, {place.x, place.Max().y}, color},
    }};
}

Color Gradient::Evaluate(float fraction) const {
    if (stops.empty()) return colors::kWhite;
    // The stops must be sorted by place. Of two stops at the same place the later one wins from
    // there on, which gives a hard edge, and the blend below never divides by an empty gap.
    const auto later =
        std::find_if(stops.begin(), stops.end(), [&](const Stop& stop) { return stop.place > fraction; });
    if (later == stops.begin()) return later->color;
    const Stop& from = *(later - 1);
    if (later == stops.end()) return from.color;
    return math::Lerp(from.color, later->color, math::InverseLerp(from.place, later->place, fraction));
}

Gradient Gradient::FromContent(const content::Node& node) {
    if (node.IsScalar()) return {{{0, node.AsColor()}}};
    Gradient gradient;
    if (node.IsMap()) {
        for (const auto& [place, color, line] : node.Entries()) {
            gradient.stops.push_back({content::Node::Scalar(place, color.GetPlace()).Float(), color.AsColor()});
        }
        std::stable_sort(gradient.stops.begin(), gradient.stops.end(),
                         [](const Stop& a, const Stop& b) { return a.place < b.place; });
        return gradient;
    }
    // Three colours get the places 0, 0.5 and 1. The minimum of 2 keeps a single colour from
    // dividing by zero.
    const auto gaps = static_cast<float>(std::max<size_t>(node.Items().size(), 2) - 1);
    for (const content::Node& item : node.Items()) {
        gradient.stops.push_back({static_cast<float>(gradient.stops.size()) / gaps, item.AsColor()});
    }
    return gradient;
}

}  // namespace vantorra
