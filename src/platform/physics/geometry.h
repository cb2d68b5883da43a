#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/math.h"

namespace vantorra::physics {

inline btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}
inline Quat FromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

// Where a ray first meets a surface.
struct Crossing {
    float distance = 0;
    Vec3 normal;
};

// A collider's shape at its final size. Points and rays are in the shape's own space, whose origin is Center().
class Geometry {
public:
    static std::shared_ptr<Geometry> Box(Vec3 center, Vec3 size);
    // With a `length` of no more than twice the radius it is a sphere.
    static std::shared_ptr<Geometry> Capsule(Vec3 center, float radius, float length);
    // Three corners for each triangle.
    static std::shared_ptr<Geometry> Triangles(std::vector<Vec3> corners);

    virtual ~Geometry() = default;

    // From the collider's object.
    Vec3 Center() const { return _center; }
    virtual btCollisionShape& Shape() = 0;
    virtual bool Contains(Vec3 point) const = 0;
    // For a ray that starts outside.
    virtual std::optional<Crossing> Cross(const Ray& ray, float length) = 0;

protected:
    explicit Geometry(Vec3 center) : _center(center) {}

private:
    Vec3 _center;
};

// Two surfaces of triangles never do.
bool Overlap(Geometry& first, const btTransform& firstPose, Geometry& second, const btTransform& secondPose);

}  // namespace vantorra::physics
