/*
 * Builds each collider's shape from its fields and its object's scale, and registers the collider
 * with Space while it is enabled. Scale is worked into the shape itself, so only position and
 * rotation are applied afterwards.
 */
#include "platform/physics/collider.h"

#include "platform/physics/space.h"
#include "platform/scene/type.h"

namespace vantorra::physics {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Type<Collider>& type) {
    DESCRIBE_FIELDS(isTrigger);
}

// Enters each in the other's list, so Ignores gives the same answer from either side. A repeated
// call adds nothing.
void Collider::Ignore(Collider& other) {
    if (Ignores(other)) return;
    _ignored.Add(other);
    other._ignored.Add(this);
}

bool Collider::Ignores(const Collider& other) const {
    return std::find(_ignored.begin(), _ignored.end(), &other) != _ignored.end();
}

Bounds Collider::WorldBounds() const {
    const Vec3 position = Object().Position();
    // Without a proxy the shape is built just for this call.
    const std::shared_ptr<Geometry> geometry = _proxy ? _proxy->geometry : BuildGeometry();
    // No shape gives a box of no size at the object's position.
    if (!geometry) return {position, position};

    const Quat rotation = Object().Rotation();
    btVector3 min;
    btVector3 max;
    geometry->Shape().getAabb(ToBullet(position + rotation * geometry->Center(), rotation), min, max);
    return {FromBullet(min), FromBullet(max)};
}

void Collider::OnEnable() {
    Space::Get().Add(*this);
}

void Collider::OnDisable() {
    Space::Get().Remove(*this);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>();
    DESCRIBE_FIELDS(center, size);
}

std::shared_ptr<Geometry> BoxCollider::BuildGeometry() const {
    const Vec3 scale = Object().Scale();
    return Geometry::Box(center * scale, size * scale);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>();
    DESCRIBE_FIELDS(center, radius);
}

std::shared_ptr<Geometry> SphereCollider::BuildGeometry() const {
    const Vec3 scale = Object().Scale();
    const Vec3 stretch = glm::abs(scale);
    // A ball can't be stretched unevenly, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5. A capsule of length 0 is a ball.
    return Geometry::Capsule(center * scale, radius * std::max({stretch.x, stretch.y, stretch.z}), 0);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<Collider>();
    DESCRIBE_FIELDS(center, radius, length);
}

std::shared_ptr<Geometry> CapsuleCollider::BuildGeometry() const {
    const Vec3 scale = Object().Scale();
    const Vec3 stretch = glm::abs(scale);
    // The capsule lies along z, so x and y widen it and z lengthens it.
    return Geometry::Capsule(center * scale, radius * std::max(stretch.x, stretch.y), length * stretch.z);
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    type.Base<Collider>();
    DESCRIBE_FIELDS(nodes);
}

std::shared_ptr<Geometry> MeshCollider::BuildGeometry() const {
    // Undoes position and rotation but not scale, which therefore stays in the corners.
    const Mat4 toOwnSpace =
        glm::mat4_cast(math::Inverse(Object().Rotation())) * glm::translate(Mat4(1), -Object().Position());
    std::vector<Vec3> corners;
    // Without the function there are no corners, and so no shape.
    if (drawnTriangles != nullptr) drawnTriangles(Object(), nodes, toOwnSpace, corners);
    return Geometry::Triangles(std::move(corners));
}

}  // namespace vantorra::physics
