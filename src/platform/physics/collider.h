#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace vantorra::physics {
class Geometry;
struct Proxy;

// A shape that rays hit, debris bounces off and trigger volumes notice. It follows its object's pose, and counts only
// while it is enabled. When a trigger and any other collider meet, the components of both objects are told.
class Collider : public Component {
public:
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    // The two never notice each other.
    void Ignore(Collider& other);
    bool Ignores(const Collider& other) const;
    // The world-aligned box around the shape.
    Bounds WorldBounds() const;

    static void Describe(Type<Collider>& type);

private:
    friend class Space;

    // The shape at the object's present scale; none when there is nothing to collide with.
    virtual std::shared_ptr<Geometry> BuildGeometry() const = 0;
    void OnEnable() override;
    void OnDisable() override;

    List<Ref<Collider>> _ignored;
    std::unique_ptr<Proxy> _proxy;
};

class BoxCollider final : public Collider {
public:
    Vec3 center;
    Vec3 size = math::kOne;

    static void Describe(Type<BoxCollider>& type);

private:
    std::shared_ptr<Geometry> BuildGeometry() const override;
};

class SphereCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5F;

    static void Describe(Type<SphereCollider>& type);

private:
    std::shared_ptr<Geometry> BuildGeometry() const override;
};

// Lies along the object's forward axis. The length includes both caps.
class CapsuleCollider final : public Collider {
public:
    Vec3 center;
    float radius = 0.5F;
    float length = 2;

    static void Describe(Type<CapsuleCollider>& type);

private:
    std::shared_ptr<Geometry> BuildGeometry() const override;
};

// The triangles of the meshes drawn on this object and below it, as one surface without an inside.
class MeshCollider final : public Collider {
public:
    // Only objects whose name starts with this count.
    std::string nodes;

    // Adds the corners of the triangles drawn on `object` and below it, on objects whose names start with `nodes`,
    // each placed by `toOwnSpace` times its object's world matrix. The renderer, which stands on physics, sets it.
    using DrawnTriangles = void (*)(const SceneObject& object, std::string_view nodes, const Mat4& toOwnSpace,
                                    std::vector<Vec3>& corners);
    static inline DrawnTriangles drawnTriangles = nullptr;

    static void Describe(Type<MeshCollider>& type);

private:
    std::shared_ptr<Geometry> BuildGeometry() const override;
};

}  // namespace vantorra::physics
