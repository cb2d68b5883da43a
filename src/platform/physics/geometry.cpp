/*
 * Provides the box, capsule and triangle shapes, and the test of whether two of them overlap. Each
 * pairs a Bullet shape, used for bounds and overlaps, with its own answer to where a ray enters.
 * Points and rays are given in the shape's own space, with its centre at zero. Overlap sorts a
 * pair by kind, tries cheap tests on the centres, and only then searches for the gap.
 */
#include "platform/physics/geometry.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <numeric>

namespace vantorra::physics {
namespace {

// Bullet's own ray test against convex shapes iterates, and misses by whole units on a box the size of a sea. The
// closed forms below are exact and faster.

class BoxGeometry final : public Geometry {
public:
    // The half size must be declared before the Bullet shape, which is built from it.
    BoxGeometry(Vec3 center, Vec3 size) : Geometry(center), _half(size * 0.5F), _shape(ToBullet(_half)) {}

    btCollisionShape& Shape() override { return _shape; }
    bool Contains(Vec3 point) const override { return glm::all(glm::lessThanEqual(glm::abs(point), _half)); }

    // Treats the box as three pairs of planes. The ray enters at the farthest of the near faces
    // and leaves at the nearest of the far ones. From x = -3 along +x, a box with half size 1 is
    // entered at 2 and left at 4.
    std::optional<Crossing> Cross(const Ray& ray, float length) override {
        Crossing entry;
        float exit = length;
        for (int axis = 0; axis < 3; ++axis) {
            const float speed = ray.direction[axis];
            // A ray parallel to a pair of faces would divide by zero below. It either misses
            // outright or is not limited by this axis.
            if (speed == 0) {
                if (std::abs(ray.origin[axis]) > _half[axis]) return {};
                continue;
            }
            const float nearFace = -math::Sign(speed) * _half[axis];
            const float toNearFace = (nearFace - ray.origin[axis]) / speed;
            if (toNearFace > entry.distance) {
                // Replaces the whole entry, so the normal set by an earlier axis is cleared.
                entry = {toNearFace, math::kZero};
                entry.normal[axis] = -math::Sign(speed);
            }
            exit = std::min(exit, (-nearFace - ray.origin[axis]) / speed);
        }
        // The exit began at the ray's length, so a box beyond its end fails here too.
        return entry.distance <= exit ? std::optional(entry) : std::nullopt;
    }

private:
    Vec3 _half;
    btBoxShape _shape;
};

// How far along `direction`, which need not be a unit long, `origin` first comes within `radius` of zero.
std::optional<float> ReachRadius(Vec3 origin, Vec3 direction, float radius) {
    // Finds the closest approach to zero, then steps back to where the radius is first reached.
    // From (-3, 0, 0) along (1, 0, 0) with radius 1, the closest approach is at 3, the room is 1
    // and the result is 2.
    const float squaredSpeed = math::SquaredLength(direction);
    // Happens when a ray runs along a capsule's axis, as its direction across the axis is then
    // zero.
    if (squaredSpeed == 0) return {};
    const float closest = -math::Dot(origin, direction) / squaredSpeed;
    const float room = radius * radius - math::SquaredLength(origin + direction * closest);
    if (room < 0) return {};
    const float reach = closest - std::sqrt(room / squaredSpeed);
    // A negative reach means that the radius was first met behind the origin.
    return reach >= 0 ? std::optional(reach) : std::nullopt;
}

class CapsuleGeometry final : public Geometry {
public:
    // Bullet's capsule takes the distance between the centres of its caps, which is twice the half
    // core.
    CapsuleGeometry(Vec3 center, float radius, float halfCore)
        : Geometry(center), _radius(radius), _halfCore(halfCore), _shape(radius, 2 * halfCore) {}

    btCollisionShape& Shape() override { return _shape; }
    bool Contains(Vec3 point) const override { return math::Length(FromCore(point)) <= _radius; }

    std::optional<Crossing> Cross(const Ray& ray, float length) override {
        constexpr Vec3 kAcross{1, 1, 0};
        // Without z the capsule's side is a circle. The direction isn't normalized again, so the
        // result still measures distance along the full ray.
        std::optional<float> nearest = ReachRadius(ray.origin * kAcross, ray.direction * kAcross, _radius);
        // Beyond the core's ends the side doesn't exist, and only the caps can be hit.
        if (nearest && std::abs(ray.PointAt(*nearest).z) > _halfCore) nearest.reset();
        for (const float end : {-_halfCore, _halfCore}) {
            const std::optional<float> cap = ReachRadius(ray.origin - math::kForward * end, ray.direction, _radius);
            if (cap && *cap < nearest.value_or(INFINITY)) nearest = cap;
        }
        const float distance = nearest.value_or(INFINITY);
        if (distance > length) return {};
        return Crossing{distance, math::Normalize(FromCore(ray.PointAt(distance)))};
    }

private:
    // The offset from the nearest point of the core. Its length tells inside from outside, and its
    // direction is the surface normal.
    Vec3 FromCore(Vec3 point) const { return point - math::kForward * math::Clamp(point.z, -_halfCore, _halfCore); }

    float _radius;
    float _halfCore;
    btCapsuleShapeZ _shape;
};

// Bullet keeps pointers to the corners, the indices and the triangle array instead of copying
// them. They must therefore be declared in this order and stay where they are for as long as the
// shape lives. There must be at least one corner, as the constructor takes the address of the
// first.
class TriangleGeometry final : public Geometry {
public:
    explicit TriangleGeometry(std::vector<Vec3> corners)
        : Geometry(math::kZero),
          _corners(std::move(corners)),
          _indices(Counting(_corners.size())),
          _triangles(static_cast<int>(_corners.size() / 3), _indices.data(), 3 * sizeof(int),
                     static_cast<int>(_corners.size()), &_corners.front().x, sizeof(Vec3)),
          _shape(&_triangles, true) {}

    btCollisionShape& Shape() override { return _shape; }
    bool Contains(Vec3) const override { return false; }

    std::optional<Crossing> Cross(const Ray& ray, float length) override {
        // The tree's rounded bounds lose a ray that ends far outside them.
        length = std::min(length, math::Length(ray.origin) + FarthestCorner());
        Nearest nearest(ToBullet(ray.origin), ToBullet(ray.PointAt(length)));
        _shape.performRaycast(&nearest, nearest.m_from, nearest.m_to);
        if (!nearest.normal) return {};
        // The fraction refers to the shortened ray: 0.25 of a length of 40 is a distance of 10.
        return Crossing{nearest.m_hitFraction * length, *nearest.normal};
    }

private:
    struct Nearest final : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;

        // Bullet takes the returned fraction as the new limit, so each further report is of a
        // nearer triangle and the last normal kept is the nearest one's.
        btScalar reportHit(const btVector3& faceNormal, btScalar fraction, int, int) override {
            normal = FromBullet(faceNormal);
            return fraction;
        }

        std::optional<Vec3> normal;
    };

    // No corner is shared between triangles, so the indices simply count up.
    static std::vector<int> Counting(std::size_t count) {
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }

    // An upper limit: no point of the bounds is farther from zero than the lengths of its two
    // extreme corners together.
    float FarthestCorner() const { return _shape.getLocalAabbMin().length() + _shape.getLocalAabbMax().length(); }

    std::vector<Vec3> _corners;
    std::vector<int> _indices;
    btTriangleIndexVertexArray _triangles;
    btBvhTriangleMeshShape _shape;
};

// Bullet measures between the cores, without their margins, so the gap is compared with the
// margins' sum. A capsule's margin is its radius: with radius 0.5 it touches a triangle of margin
// 0 at a gap of 0.5 or less. If no distance comes back, only a reported penetration counts as a
// touch.
bool ConvexTouch(const btConvexShape& first, const btConvexShape& second, const btTransform& secondInFirst) {
    btGjkEpaSolver2::sResults gap;
    const bool coresAreApart =
        btGjkEpaSolver2::Distance(&first, btTransform::getIdentity(), &second, secondInFirst, btVector3(1, 0, 0), gap);
    if (!coresAreApart) return gap.status == btGjkEpaSolver2::sResults::Penetrating;
    return gap.distance <= first.getMargin() + second.getMargin();
}

// Lets the surface pick the triangles near the convex shape's bounds, then tests each of them
// exactly, in the convex shape's space.
bool SurfaceTouch(const btConcaveShape& surface, const btConvexShape& convex, const btTransform& convexInSurface) {
    struct Search final : btTriangleCallback {
        Search(const btConvexShape& shape, const btTransform& pose) : convex(shape), toConvex(pose.inverse()) {}

        void processTriangle(btVector3* corners, int, int) override {
            // The walk over the triangles can't be stopped from here, so the rest are skipped once
            // one touches.
            if (touches) return;
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            triangle.setMargin(0);
            touches = ConvexTouch(convex, triangle, toConvex);
        }

        const btConvexShape& convex;
        btTransform toConvex;
        bool touches = false;
    } search(convex, convexInSurface);

    btVector3 min;
    btVector3 max;
    convex.getAabb(convexInSurface, min, max);
    surface.processAllTriangles(&search, min, max);
    return search.touches;
}

}  // namespace

std::shared_ptr<Geometry> Geometry::Box(Vec3 center, Vec3 size) {
    // A mirrored scale makes sizes negative, hence the absolute value.
    return std::make_shared<BoxGeometry>(center, glm::abs(size));
}

std::shared_ptr<Geometry> Geometry::Capsule(Vec3 center, float radius, float length) {
    // The length includes both caps: length 2 with radius 0.5 leaves a half core of 0.5. A length
    // shorter than the two caps gives a ball of the full radius.
    return std::make_shared<CapsuleGeometry>(center, radius, std::max(length / 2 - radius, 0.0F));
}

std::shared_ptr<Geometry> Geometry::Triangles(std::vector<Vec3> corners) {
    if (corners.empty()) return nullptr;
    return std::make_shared<TriangleGeometry>(std::move(corners));
}

bool Overlap(Geometry& first, const btTransform& firstPose, Geometry& second, const btTransform& secondPose) {
    // Makes the second shape the convex one, swapping at most once. Two surfaces never overlap.
    if (!second.Shape().isConvex()) return first.Shape().isConvex() && Overlap(second, secondPose, first, firstPose);

    // Its origin is the second shape's centre as the first sees it; the inverse gives the reverse.
    const btTransform secondInFirst = firstPose.inverseTimes(secondPose);
    const auto& convex = static_cast<const btConvexShape&>(second.Shape());
    if (!first.Shape().isConvex()) {
        return SurfaceTouch(static_cast<const btConcaveShape&>(first.Shape()), convex, secondInFirst);
    }
    // Nearly every pair is an aircraft deep inside the battle area, which needs no search.
    if (first.Contains(FromBullet(secondInFirst.getOrigin()))) return true;
    if (second.Contains(FromBullet(secondInFirst.inverse().getOrigin()))) return true;
    // Reached when neither shape holds the other's centre, though they may still touch at their
    // edges.
    return ConvexTouch(static_cast<const btConvexShape&>(first.Shape()), convex, secondInFirst);
}

}  // namespace vantorra::physics
