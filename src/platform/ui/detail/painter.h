#pragma once

#include <span>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/detail/affine.h"
#include "platform/ui/sprite.h"

namespace vantorra::ui {
struct TextBlock;

// What groups and a control's state do to the colours below them.
struct Look {
    float alpha = 1;
    float brightness = 1;
    float saturation = 1;
    // Blends towards white, and makes even a clear panel show faintly.
    float highlight = 0;

    Color Apply(Color color) const;
};

// Two colours and the line along which one turns into the other.
struct Paint {
    Color from;
    Color to;
    Vec2 start;
    Vec2 end;

    Paint(Color color) : from(color), to(color) {}
    Paint(Color from, Color to, Vec2 start, Vec2 end) : from(from), to(to), start(start), end(end) {}
    Color At(Vec2 point) const;
};

// Turns shapes, pictures and letters into triangles. All it is given is in local units with y upwards.
class Painter {
public:
    // Keeps the side that `inward` points to.
    struct Edge {
        Vec2 point;
        Vec2 inward;
    };

    // To screen pixels from the bottom left.
    Affine transform;
    // Pixels for one unit at which letters are drawn, whatever the transform then does to them.
    float letterScale = 1;
    Look look;
    // Everything is cut at these.
    std::vector<Edge> edges;

    explicit Painter(DrawList& list) : _list(list) {}

    // In screen pixels from the bottom left.
    void SetClip(const Rect& clip);
    void CutTo(const Rect& rect);

    void Panel(const Rect& rect, float radius, const Paint& paint);
    void Outline(const Rect& rect, float radius, float width, Color color);
    void Shadow(const Rect& rect, float radius, float reach, Color color);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    // `uv` runs from the picture's bottom left. A symbol is centred in `rect` and keeps its shape.
    void Picture(const Sprite& sprite, const Rect& rect, const Paint& paint, const Rect& uv = {0, 0, 1, 1});
    void Plate(const TextBlock& block, Vec2 topLeft, float alpha);
    // Where Plate draws.
    static Rect PlateRect(const TextBlock& block, Vec2 topLeft);
    void Letters(const TextBlock& block, Vec2 topLeft, Color color, bool withShadow);

private:
    struct Corner {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    float PixelWidth() const;
    Rect Snapped(const Rect& rect) const;
    Vec2 Snapped(Vec2 point) const;
    void Band(const Rect& rect, float radius, float inner, float outer, const Paint& innerPaint,
              const Paint& outerPaint);
    void Symbol(const Sprite& sprite, const Rect& rect, Color color);
    void Quad(const Asset<Texture>& texture, const Rect& rect, const Rect& uv, const Paint& paint, float slant = 0);
    // A convex one.
    void Polygon(const Asset<Texture>& texture, std::span<const Corner> corners);
    static std::vector<Corner> CutAt(std::span<const Corner> corners, const Edge& edge);

    DrawList& _list;
    std::vector<DrawVertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace vantorra::ui
