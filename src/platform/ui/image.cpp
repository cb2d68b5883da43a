/*
 * Paints a picture or a panel into a rectangle, less whatever `fill` leaves out. The fill becomes
 * cutting edges in `painter.edges`, each a point and the direction of the side that is kept;
 * PaintWhole then draws shadow, body and border while they are set. The edges are shared state, so
 * code that adds some has to take them off again, or they would still be there for what is painted
 * next.
 */
#include "platform/ui/image.h"

#include "platform/scene/type.h"
#include "platform/ui/detail/painter.h"

namespace vantorra::ui {
namespace {

constexpr float kHalfTurn = 180;

// Takes 0 as up and 90 as right, hence the sine for x and the cosine for y.
Vec2 Clockwise(float degrees) {
    return {std::sin(degrees * math::kDegToRad), std::cos(degrees * math::kDegToRad)};
}

// With Left and a fill of 0.25 on a width of 200, the edge stands 50 from the left and points
// left; with Right it stands at 150 and points right.
Painter::Edge FillEdge(const Rect& rect, FillFrom from, float fill) {
    const bool fromLow = from == FillFrom::Left || from == FillFrom::Bottom;
    const Vec2 axis = from == FillFrom::Left || from == FillFrom::Right ? Vec2(1, 0) : Vec2(0, 1);
    return {rect.Min() + rect.Size() * (fromLow ? fill : 1 - fill), fromLow ? -axis : axis};
}

Rect Scaled(const Rect& rect, Vec2 factor) {
    return RectAround(rect.Center(), rect.Size() * factor);
}

void PaintSliced(Painter& painter, const Sprite& sprite, const Rect& rect, float rim, const Paint& paint) {
    // On the screen the rim shrinks to at most half the rectangle, so that opposite rims never
    // overlap. Its share of the picture stays the same.
    const Vec2 rimOnScreen = glm::min(Vec2(rim), rect.Size() / 2.0F);
    const Vec2 rimInPicture = rim / sprite.Size();
    const Vec2 places[] = {rect.Min(), rect.Min() + rimOnScreen, rect.Max() - rimOnScreen, rect.Max()};
    const Vec2 uvs[] = {Vec2(0), rimInPicture, 1.0F - rimInPicture, Vec2(1)};
    const auto cell = [](const Vec2* lines, int x, int y) {
        return Rect{lines[x].x, lines[y].y, lines[x + 1].x - lines[x].x, lines[y + 1].y - lines[y].y};
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            painter.Picture(sprite, cell(places, x, y), paint, cell(uvs, x, y));
        }
    }
}

// A texture repeats by itself, but a symbol has to be drawn once for each tile.
void PaintTiled(Painter& painter, const Image& image, const Rect& rect, const Paint& paint) {
    const Vec2 tile = image.tile.x > 0 && image.tile.y > 0 ? image.tile : image.sprite.Size();
    if (image.sprite.Symbol() == 0) {
        return painter.Picture(image.sprite, rect, paint, RectAt(image.uv.Min(), rect.Size() / tile));
    }
    // Only whole tiles are drawn: a width of 90 with tiles of 40 gives 2. A count of 0 skips the
    // loop, and with it the division by `count.x`.
    const glm::ivec2 count = glm::round(rect.Size() / tile);
    for (int index = 0; index < count.x * count.y; ++index) {
        painter.Picture(image.sprite, RectAt(rect.Min() + Vec2(index % count.x, index / count.x) * tile, tile), paint);
    }
}

void PaintPicture(Painter& painter, const Image& image, const Rect& rect, const Paint& paint) {
    const Vec2 zoom = rect.Size() / image.sprite.Size();
    const bool isWhole = image.uv == Rect{0, 0, 1, 1};
    // A `uv` other than the whole picture is stretched whatever `fit` says, except for tiles,
    // which begin at its corner.
    switch (isWhole || image.fit == Fit::Tile ? image.fit : Fit::Stretch) {
        // For a picture of 100 by 100 in a rectangle of 200 by 100 the zoom is (2, 1). Contain
        // halves the rectangle's width, and Cover shows the middle half of the picture's height.
        case Fit::Contain: return painter.Picture(image.sprite, Scaled(rect, std::min(zoom.x, zoom.y) / zoom), paint);
        case Fit::Cover:
            return painter.Picture(image.sprite, rect, paint, Scaled(image.uv, zoom / std::max(zoom.x, zoom.y)));
        case Fit::Stretch: return painter.Picture(image.sprite, rect, paint, image.uv);
        case Fit::Tile: return PaintTiled(painter, image, rect, paint);
        case Fit::Slice: return PaintSliced(painter, image.sprite, rect, image.slice, paint);
    }
}

void CutCorners(Painter& painter, const Rect& rect, float radius) {
    constexpr int kEdges = 24;
    const Vec2 toCenters = rect.Size() / 2.0F - radius;
    for (int index = 0; index < kEdges; ++index) {
        // The half step keeps the directions off the axes, so neither sign is 0 and each corner
        // gets six edges, 15 degrees apart, that touch its circle.
        const Vec2 outward = Clockwise((static_cast<float>(index) + 0.5F) * 360 / kEdges);
        painter.edges.push_back({rect.Center() + glm::sign(outward) * toCenters + outward * radius, -outward});
    }
}

}  // namespace

REGISTER_COMPONENT(Image);

void Graphic::Describe(Type<Graphic>& type) {
    DESCRIBE_FIELDS(color);
}

void Image::Describe(Type<Image>& type) {
    type.Base<Graphic>();
    DESCRIBE_FIELDS(sprite, picture, fit, uv, tile, slice, radius, border, borderColor, gradient, shade, shadow,
                    shadowColor);
    DESCRIBE_FIELDS(ring, fill, fillFrom, fillStart, fillSweep, blocks);
    type.Property("SpriteName", [](const Image& image) { return image.sprite.Name(); });
}

void Image::Paint(Painter& painter, const Rect& rect) const {
    if (IsBlank() || !(fill > 0) || !HasArea(rect)) return;
    if (fillFrom == FillFrom::Clockwise || fillFrom == FillFrom::Anticlockwise) {
        PaintWedges(painter, rect);
    } else {
        if (fill < 1) painter.edges = {FillEdge(rect, fillFrom, fill)};
        PaintWhole(painter, rect);
    }
    painter.edges.clear();
}

// Two edges can only cut out a wedge of up to half a turn, so a wider one is drawn in two.
void Image::PaintWedges(Painter& painter, const Rect& rect) const {
    const float sweep = math::Clamp01(fill) * fillSweep;
    const float first = fillFrom == FillFrom::Clockwise ? fillStart : fillStart - sweep;
    for (float done = 0; done < sweep; done += kHalfTurn) {
        const float end = std::min(sweep, done + kHalfTurn);
        // Each edge keeps half a turn, and the wedge is where the two overlap. From 0, a sweep of
        // 270 is drawn as 0 to 180 and then 180 to 270.
        painter.edges = {{rect.Center(), Clockwise(first + done + 90)}, {rect.Center(), Clockwise(first + end - 90)}};
        PaintWhole(painter, rect);
    }
}

void Image::PaintWhole(Painter& painter, const Rect& rect) const {
    const Vec2 topLeft(rect.x, rect.Max().y);
    const ui::Paint paint =
        gradient == Gradient::None
            ? ui::Paint(color)
            : ui::Paint(color, color * shade, topLeft, gradient == Gradient::Down ? rect.Min() : rect.Max());
    const float bend = std::min({radius, rect.width / 2, rect.height / 2});
    if (shadow > 0) painter.Shadow(rect, bend, shadow, shadowColor);
    if (sprite) {
        const size_t ownEdges = painter.edges.size();
        if (bend > 0) CutCorners(painter, rect, bend);
        PaintPicture(painter, *this, rect, paint);
        // The corner cuts are for the picture alone; the border is drawn with just the fill's
        // edges.
        painter.edges.resize(ownEdges);
    } else if (ring > 0) {
        painter.Outline(rect, bend, ring, color);
    } else {
        painter.Panel(rect, bend, paint);
    }
    if (border > 0) painter.Outline(rect, bend, border, borderColor);
}

Vec2 Image::Measure(std::optional<float> /*width*/) const {
    return sprite.Size();
}

bool Image::StopsPointer() const {
    if (blocks != Blocks::Auto) return blocks == Blocks::Always;
    // A picture that covers its rectangle counts as a panel here, so on Auto it stops the pointer
    // too.
    const bool isBackdrop = sprite && fit == Fit::Cover;
    return (isBackdrop || (!sprite && !picture && ring <= 0)) && color.a > 0;
}

}  // namespace vantorra::ui
