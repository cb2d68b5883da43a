#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace vantorra::nav {
class RouteMesh;

enum class Medium { Water, Ground };
DESCRIBE_ENUM(Medium, Water, Ground);

// A region that boats or ground units may move in: the box of `size` about this object.
//
// Water is the plane at the object's height wherever the solid scenery lies at least `depth` below it. Ground is the
// solid scenery inside the box wherever it is no steeper than `maxSlope`. The mesh is built when an agent first asks
// for it, so a scene without such units pays nothing.
class Surface : public Component {
public:
    Medium medium = Medium::Ground;
    Vec3 size{200, 40, 200};
    float cellSize = 8;
    // How far an agent's middle keeps from every edge.
    float clearance = 8;
    float maxSlope = 25;
    float depth = 2;
    // The physics layer of the solid scenery.
    int sceneryLayer = 13;

    Surface();
    ~Surface() override;

    const RouteMesh& GetMesh();
    float DistanceTo(Vec3 point) const;

    static void Describe(Type<Surface>& type);

private:
    std::unique_ptr<RouteMesh> _mesh;
};

}  // namespace vantorra::nav
