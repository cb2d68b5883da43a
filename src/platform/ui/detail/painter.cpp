/*
 * Breaks panels, outlines, shadows, pictures and letters into triangles for a draw list. Shapes
 * become convex polygons, through Quad for rectangles and Band for rings between two outlines, and
 * all of them end in Polygon. There they are cut at the edges, moved to screen pixels, flipped to
 * count from the top, coloured by the look and added as a fan. The transform, letter scale, look
 * and edges are read at the moment of drawing, so they must be set before the call they are meant
 * for. Curved and slanted rims are softened by thin bands that fade to clear.
 */
#include "platform/ui/detail/painter.h"

#include "platform/render/screen.h"
#include "platform/ui/detail/typesetting.h"

namespace vantorra::ui {
namespace {

constexpr float kItalicSlant = 0.2F;
constexpr float kShadowAlpha = 0.45F;
// The icon font's square reaches this far below its baseline, and its middle lies above that of a capital letter.
constexpr float kSymbolDescent = 0.125F;
constexpr float kSymbolDrop = 0.045F;
constexpr Color kPlateColor{0.03F, 0.05F, 0.08F, 0.86F};
// As a share of the letter size, for both sides together: letters of size 20 get a plate 20 wider
// than their ink, 10 on each side.
constexpr Vec2 kPlateMargin{1, 0.66F};
constexpr int kMostCornerSteps = 16;
// Anticlockwise from the top right, in step with the angles in Contour, which start at 0.
constexpr Vec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

int CornerSteps(float radiusInPixels) {
    // A radius of 16 pixels gets 1.5 * 4 = 6 steps for each quarter. A radius of 0 still gets one,
    // and beyond 100 pixels the count stays at 16.
    return std::clamp(math::CeilToInt(1.5F * std::sqrt(std::max(radiusInPixels, 0.0F))), 1, kMostCornerSteps);
}

// The outline of a rounded rectangle, moved outwards by `offset`. All outlines of one shape pair up point by point.
std::vector<Vec2> Contour(const Rect& rect, float radius, float offset, int steps) {
    const Vec2 half = glm::max(rect.Size() / 2.0F + offset, 0.0F);
    // The bend grows with the offset, so a band keeps its width round the corners: a radius of 8
    // moved out by 2 bends by 10. Half the shorter side is the limit, which turns too large a
    // radius into a round end.
    const float bend = math::Clamp(radius + offset, 0, std::min(half.x, half.y));
    std::vector<Vec2> points;
    // Each quarter has a point at both its ends, so 6 steps give 4 * 7 = 28 points, whatever the
    // offset.
    points.reserve(4 * (steps + 1));
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const Vec2 center = rect.Center() + kCorners[quadrant] * (half - bend);
        for (int step = 0; step <= steps; ++step) {
            const float angle = static_cast<float>(quadrant * steps + step) / static_cast<float>(steps) * math::kPi / 2;
            points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * bend);
        }
    }
    return points;
}

Paint Faded(const Paint& paint) {
    // The colours stay and only the alpha goes, so a fading rim does not darken on its way out.
    return {paint.from.WithAlpha(0), paint.to.WithAlpha(0), paint.start, paint.end};
}

}  // namespace

Color Look::Apply(Color color) const {
    if (highlight > 0) {
        // A clear colour under a highlight of 0.5 gets an alpha of 0.3 and turns wholly white,
        // while an opaque one stays opaque and goes half way to white.
        const float coverage = color.a + (1 - color.a) * highlight * 0.6F;
        color = math::Lerp(color, colors::kWhite, color.a > 0 ? highlight : 1).WithAlpha(coverage);
    }
    const float grey = (color.r + color.g + color.b) / 3;
    const auto shown = [&](float channel) { return (grey + (channel - grey) * saturation) * brightness; };
    return {shown(color.r), shown(color.g), shown(color.b), math::Clamp01(color.a) * alpha};
}

Color Paint::At(Vec2 point) const {
    const Vec2 way = end - start;
    // The point is projected onto the line: from (0, 0) to (0, 10), the point (3, 5) gives 50 /
    // 100, half way. A single colour has both ends at the origin, and the test spares it a
    // division by zero.
    return way == Vec2() ? from : math::Lerp(from, to, glm::dot(point - start, way) / glm::dot(way, way));
}

void Painter::SetClip(const Rect& clip) {
    const auto height = static_cast<float>(Screen::Height());
    if (clip == Rect{0, 0, static_cast<float>(Screen::Width()), height}) return _list.ClearClip();
    // On a screen 1080 high, a clip at y = 100 that is 200 high starts 780 from the top.
    _list.SetClip({clip.x, height - clip.y - clip.height, clip.width, clip.height});
}

void Painter::CutTo(const Rect& rect) {
    // These add to the edges already there, so what remains is the overlap. They are compared with
    // positions before the transform, and so must be in the same units as the shapes.
    edges.insert(edges.end(),
                 {{rect.Min(), {1, 0}}, {rect.Min(), {0, 1}}, {rect.Max(), {-1, 0}}, {rect.Max(), {0, -1}}});
}

float Painter::PixelWidth() const {
    // In local units: at two pixels for a unit it is 0.5. The lower limit keeps a transform shrunk
    // to nothing from dividing by zero.
    return 1 / std::max(glm::length(transform.x), 0.01F);
}

// Edges and letters are sharp only on whole pixels. What is turned or zoomed is left alone, so that it moves smoothly.
Vec2 Painter::Snapped(Vec2 point) const {
    const bool isUpright = transform.x == Vec2(letterScale, 0) && transform.y == Vec2(0, letterScale);
    return isUpright ? transform.Undo(glm::round(transform(point))) : point;
}

Rect Painter::Snapped(const Rect& rect) const {
    const Vec2 corner = Snapped(rect.Min());
    // At least one pixel each way, so that rounding cannot make a thin line vanish.
    return RectAt(corner, glm::max(Snapped(rect.Max()) - corner, PixelWidth()));
}

void Painter::Panel(const Rect& rect, float radius, const Paint& paint) {
    // Judged after the look is applied, since a highlight makes even a clear panel visible.
    if (!HasArea(rect) || look.Apply(paint.from).a + look.Apply(paint.to).a <= 0) return;
    const Rect shape = Snapped(rect);
    if (radius <= 0) return Quad(nullptr, shape, {}, paint);

    // The body stops half a pixel short of the edge, and the band fades from there to half a pixel
    // beyond it.
    const float feather = PixelWidth() / 2;
    std::vector<Corner> corners;
    for (const Vec2& point : Contour(shape, radius, -feather, CornerSteps(radius / PixelWidth()))) {
        corners.push_back({point, {}, paint.At(point)});
    }
    Polygon(nullptr, corners);
    Band(shape, radius, -feather, feather, paint, Faded(paint));
}

void Painter::Outline(const Rect& rect, float radius, float width, Color color) {
    if (!HasArea(rect)) return;
    const Rect shape = Snapped(rect);
    const float feather = PixelWidth() / 2;
    // A whole number of pixels, and at least one: at two pixels for a unit, a width of 0.7 is 1.4
    // pixels, becomes 1, and comes back as 0.5.
    width = std::max(std::round(width / PixelWidth()), 1.0F) * PixelWidth();
    Band(shape, radius, -width - feather, -width + feather, Faded(color), color);
    // At a width of one pixel the two soft rims already meet, and no solid part is left between
    // them.
    if (width > PixelWidth()) Band(shape, radius, -width + feather, -feather, color, color);
    Band(shape, radius, -feather, feather, color, Faded(color));
}

void Painter::Shadow(const Rect& rect, float radius, float reach, Color color) {
    // Under a highlight, Apply would give the clear outer rim some alpha and whiten it, leaving a
    // pale halo. The highlight is put back at the end.
    const float highlight = std::exchange(look.highlight, 0.0F);
    const Color halfway = color.WithAlpha(color.a * 0.3F);
    // Starts a pixel inside the shape so that no gap shows. An alpha of 0.5 with a reach of 10
    // falls to 0.15 at 4 and to 0 at 10.
    Band(rect, radius, -PixelWidth(), reach * 0.4F, color, halfway);
    Band(rect, radius, reach * 0.4F, reach, halfway, Faded(color));
    look.highlight = highlight;
}

void Painter::Band(const Rect& rect, float radius, float inner, float outer, const Paint& innerPaint,
                   const Paint& outerPaint) {
    // Both outlines need the same number of steps, or their points would not pair up.
    const int steps = CornerSteps(radius / PixelWidth());
    const std::vector<Vec2> in = Contour(rect, radius, inner, steps);
    const std::vector<Vec2> out = Contour(rect, radius, outer, steps);
    for (size_t index = 0; index < in.size(); ++index) {
        const size_t next = (index + 1) % in.size();
        const Corner corners[] = {{in[index], {}, innerPaint.At(in[index])},
                                  {out[index], {}, outerPaint.At(out[index])},
                                  {out[next], {}, outerPaint.At(out[next])},
                                  {in[next], {}, innerPaint.At(in[next])}};
        Polygon(nullptr, corners);
    }
}

void Painter::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const Corner corners[] = {{a, {}, color}, {b, {}, color}, {c, {}, color}};
    Polygon(nullptr, corners);
    const Vec2 center = (a + b + c) / 3.0F;
    const auto rim = [&](Vec2 point) {
        // Two pixels out along the line from the centre. In a triangle with equal sides this makes
        // the fade one pixel wide along each side.
        return Corner{point + math::Normalize(point - center) * (2 * PixelWidth()), {}, color.WithAlpha(0)};
    };
    for (int index = 0; index < 3; ++index) {
        const Corner& from = corners[index];
        const Corner& to = corners[(index + 1) % 3];
        const Corner feather[] = {from, rim(from.position), rim(to.position), to};
        Polygon(nullptr, feather);
    }
}

void Painter::Picture(const Sprite& sprite, const Rect& rect, const Paint& paint, const Rect& uv) {
    if (!sprite || !HasArea(rect)) return;
    if (sprite.Symbol() != 0) return Symbol(sprite, rect, paint.from);
    // Texture rows count from the top: the lowest quarter, {0, 0, 1, 0.25}, becomes y = 0.75.
    Quad(sprite.GetTexture(), rect, {uv.x, 1 - uv.y - uv.height, uv.width, uv.height}, paint);
}

void Painter::Symbol(const Sprite& sprite, const Rect& rect, Color color) {
    const float side = std::min(rect.width, rect.height);
    const Glyph& glyph = GlyphOf(Face::Symbols, sprite.Symbol(), math::RoundToInt(side * letterScale));
    // For a side of 40 the pen stands 20 left of the centre and 15 below it. The symbol's square
    // reaches 5 further down, so it is centred.
    const Vec2 pen = Snapped(rect.Center() + Vec2(-0.5F, kSymbolDescent - 0.5F) * side);
    const Rect place = RectAt(pen + glyph.place.Min() / letterScale, glyph.place.Size() / letterScale);
    Quad(GlyphAtlas(), place, glyph.uv, color * sprite.Tint());
}

Rect Painter::PlateRect(const TextBlock& block, Vec2 topLeft) {
    const float size = block.letters.empty() ? 0 : block.letters.front().size;
    return RectAround(topLeft + block.ink.Center(), block.ink.Size() + kPlateMargin * size);
}

void Painter::Plate(const TextBlock& block, Vec2 topLeft, float alpha) {
    if (block.letters.empty()) return;
    const float size = block.letters.front().size;
    Panel(PlateRect(block, topLeft), size / 3, kPlateColor.WithAlpha(kPlateColor.a * math::Clamp01(alpha)));
}

void Painter::Letters(const TextBlock& block, Vec2 topLeft, Color color, bool withShadow) {
    const auto drawAll = [&](Vec2 shift, std::optional<Color> plainColor) {
        for (const Letter& letter : block.letters) {
            const Glyph& glyph = GlyphOf(letter.face, letter.code, math::RoundToInt(letter.size * letterScale));
            if (!HasArea(glyph.place)) continue;
            const Vec2 drop(0, letter.face == Face::Symbols ? letter.size * kSymbolDrop : 0);
            const Vec2 pen = Snapped(topLeft + letter.pen - drop) + shift;
            // A letter with a colour of its own keeps it but still fades with the text.
            const Color own = letter.color ? letter.color->WithAlpha(letter.color->a * color.a) : color;
            Quad(GlyphAtlas(), RectAt(pen + glyph.place.Min() / letterScale, glyph.place.Size() / letterScale),
                 glyph.uv, plainColor.value_or(own), letter.italic ? kItalicSlant : 0);
        }
    };
    if (withShadow) {
        // One unit rounded to whole pixels, at least one, so that the shifted copies stay as sharp
        // as the text. A scale of 1.6 gives 2 pixels, or 1.25 units.
        const float step = std::max(1.0F, std::round(letterScale)) / letterScale;
        const float alpha = math::Clamp01(color.a) * kShadowAlpha;
        // All the shadows are drawn before any letter, or one letter's shadow would fall on its
        // neighbour.
        for (const Vec2& corner : kCorners) {
            drawAll(corner * step, colors::kBlack.WithAlpha(alpha));
        }
    }
    drawAll({}, std::nullopt);
}

void Painter::Quad(const Asset<Texture>& texture, const Rect& rect, const Rect& uv, const Paint& paint, float slant) {
    const auto corner = [&](float right, float up) {
        const Vec2 point = rect.Min() + rect.Size() * Vec2(right, up);
        // The slant moves only the top: at 0.2, a glyph 20 high leans 4 to the right. The colour
        // is taken from the upright point.
        return Corner{point + Vec2(slant * rect.height * up, 0), uv.Min() + uv.Size() * Vec2(right, 1 - up),
                      paint.At(point)};
    };
    const Corner corners[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    Polygon(texture, corners);
}

std::vector<Painter::Corner> Painter::CutAt(std::span<const Corner> corners, const Edge& edge) {
    std::vector<Corner> kept;
    for (size_t index = 0; index < corners.size(); ++index) {
        const Corner& from = corners[index];
        const Corner& to = corners[(index + 1) % corners.size()];
        const float fromDepth = glm::dot(from.position - edge.point, edge.inward);
        const float toDepth = glm::dot(to.position - edge.point, edge.inward);
        if (fromDepth >= 0) kept.push_back(from);
        if ((fromDepth >= 0) == (toDepth >= 0)) continue;
        // Depths of 3 and -1 cross the edge at 3 / 4 of the way. The signs differ here, so the
        // divisor is never zero. Texture position and colour are cut at the same share, which
        // keeps a picture from being squeezed.
        const float share = fromDepth / (fromDepth - toDepth);
        kept.push_back({math::Lerp(from.position, to.position, share), math::Lerp(from.uv, to.uv, share),
                        math::Lerp(from.color, to.color, share)});
    }
    return kept;
}

void Painter::Polygon(const Asset<Texture>& texture, std::span<const Corner> corners) {
    std::vector<Corner> cut;
    for (const Edge& edge : edges) {
        cut = CutAt(corners, edge);
        // The span must be pointed at `cut` again after each cut, as the assignment replaces the
        // storage it looked at.
        corners = cut;
    }
    if (corners.size() < 3) return;

    _vertices.clear();
    _indices.clear();
    for (const Corner& corner : corners) {
        const Vec2 point = transform(corner.position);
        const Vec2 fromTop(point.x, static_cast<float>(Screen::Height()) - point.y);
        _vertices.push_back({fromTop, corner.uv, ToPixel(look.Apply(corner.color))});
    }
    // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. Such a fan covers the shape only if
    // it is convex, and cutting at straight edges keeps it so.
    for (uint32_t index = 2; index < corners.size(); ++index) {
        _indices.insert(_indices.end(), {0, index - 1, index});
    }
    _list.Add(texture, _vertices, _indices);
}

}  // namespace vantorra::ui
