#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/list.h"
#include "platform/math/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace vantorra::nav {

// A box cut into square columns, each with the height at which it can be travelled, or none.
struct HeightGrid {
    Bounds bounds;
    float cellSize = 1;
    int width = 0;
    int depth = 0;
    std::vector<std::optional<float>> heights;

    HeightGrid(Bounds box, float cell);

    std::optional<float>& At(int x, int z) { return heights[static_cast<std::size_t>(z * width + x)]; }
    const std::optional<float>& At(int x, int z) const { return heights[static_cast<std::size_t>(z * width + x)]; }
    // The middle of a column, at height 0.
    Vec3 Center(int x, int z) const;
};

// The polygons that can be travelled, and the routes across them. An empty mesh answers nothing to every question.
class RouteMesh {
public:
    // Neighbouring columns connect when their heights differ by no more than `maxStep`.
    RouteMesh(const HeightGrid& grid, float clearance, float maxStep);
    ~RouteMesh();

    std::optional<Vec3> Nearest(Vec3 point) const;
    // The corners after `from`. Where `to` cannot be reached, the route ends as near to it as it gets.
    List<Vec3> FindRoute(Vec3 from, Vec3 to) const;
    // Where a short move ends when it slides along the edges.
    Vec3 Slide(Vec3 from, Vec3 to) const;

private:
    struct Place {
        unsigned int polygon = 0;
        Vec3 point;
    };
    struct Release {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    std::optional<Place> Locate(Vec3 point) const;

    Bounds _bounds;
    float _cellSize;
    std::unique_ptr<dtNavMesh, Release> _mesh;
    std::unique_ptr<dtNavMeshQuery, Release> _query;
};

}  // namespace vantorra::nav
