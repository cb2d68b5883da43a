/*
 * Composes, applies and undoes flat transforms, and builds and combines rectangles given by their
 * lowest corner and their size. Products work like matrices: the right factor acts first.
 */
#pragma once

#include "platform/math/math.h"

namespace vantorra::ui {

// A flat transform: where the two axes and the origin land.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin;

    static Affine Shift(Vec2 offset) { return {.origin = offset}; }
    static Affine Scaling(Vec2 factor) { return {{factor.x, 0}, {0, factor.y}, {}}; }
    // Anticlockwise.
    static Affine Turn(float radians) {
        return {{std::cos(radians), std::sin(radians)}, {-std::sin(radians), std::cos(radians)}, {}};
    }

    // Leaves out the origin, as a direction has no place; applying the transform to a point adds
    // it.
    Vec2 Direction(Vec2 vector) const { return x * vector.x + y * vector.y; }
    Vec2 operator()(Vec2 point) const { return origin + Direction(point); }
    // First `inner`, then this.
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), (*this)(inner.origin)};
    }

    // A zero determinant means that the axes are parallel, for example after scaling by 0. There
    // is no inverse then, and Undo gives zero rather than dividing by it.
    bool IsFlattened() const { return x.x * y.y == x.y * y.x; }
    Vec2 Undo(Vec2 point) const {
        if (IsFlattened()) return {};
        const Vec2 offset = point - origin;
        // Cramer's rule. With x (2,0), y (0,4) and origin (10,10), the point (14,18) has offset
        // (4,8), which gives (16,16) / 8 = (2,2).
        return Vec2(offset.x * y.y - offset.y * y.x, offset.y * x.x - offset.x * x.y) / (x.x * y.y - x.y * y.x);
    }

    Rect BoundsOf(const Rect& rect) const {
        // Absolute values keep the two axes from cancelling out. After a quarter turn, 100 x 20
        // becomes 20 x 100 around the moved centre.
        const Vec2 size = glm::abs(x) * rect.width + glm::abs(y) * rect.height;
        const Vec2 corner = (*this)(rect.Center()) - size / 2.0F;
        return {corner.x, corner.y, size.x, size.y};
    }
};

inline Rect RectAt(Vec2 corner, Vec2 size) {
    return {corner.x, corner.y, size.x, size.y};
}

inline Rect RectAround(Vec2 center, Vec2 size) {
    return RectAt(center - size / 2.0F, size);
}

inline Rect Grown(const Rect& rect, float margin) {
    return RectAt(rect.Min() - margin, rect.Size() + 2 * margin);
}

// Without size where they do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 corner = glm::max(a.Min(), b.Min());
    return RectAt(corner, glm::max(glm::min(a.Max(), b.Max()) - corner, 0.0F));
}

inline bool HasArea(const Rect& rect) {
    return rect.width > 0 && rect.height > 0;
}

}  // namespace vantorra::ui
