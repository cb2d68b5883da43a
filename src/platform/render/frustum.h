/*
 * Takes the six planes that bound a camera's view out of its matrix, with their normals pointing
 * inward, and tests boxes and balls against each of them.
 */
#pragma once

#include <array>

#include "platform/math/math.h"

namespace vantorra {

// The space that a view-projection matrix takes in.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            _planes[axis * 2] = rows[3] + rows[axis];
            _planes[axis * 2 + 1] = rows[3] - rows[axis];
        }
        for (Vec4& plane : _planes) {
            // Normals of length 1 make a plane's result a distance in world units, which the
            // radius below is compared with.
            plane /= glm::length(Vec3(plane));
        }
    }

    // Both may answer true for something just outside a corner.
    bool Touches(const Bounds& box) const {
        return std::all_of(_planes.begin(), _planes.end(), [&](const Vec4& plane) {
            // Picks the corner that lies farthest along the normal. If even that one is outside,
            // the whole box is.
            const float x = plane.x * (plane.x > 0 ? box.max.x : box.min.x);
            const float y = plane.y * (plane.y > 0 ? box.max.y : box.min.y);
            const float z = plane.z * (plane.z > 0 ? box.max.z : box.min.z);
            return x + y + z + plane.w >= 0;
        });
    }

    bool Touches(Vec3 center, float radius) const {
        return std::all_of(_planes.begin(), _planes.end(), [&](const Vec4& plane) {
            return plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w >= -radius;
        });
    }

private:
    std::array<Vec4, 6> _planes;
};

}  // namespace vantorra
