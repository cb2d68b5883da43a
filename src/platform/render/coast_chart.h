#pragma once

#include <vector>

#include "platform/render/mesh.h"

namespace vantorra {

// A square map, seen from above, of how high the land stands against the sea. Its rows run along +Z.
class CoastChart {
public:
    // `center` lies on the sea's surface.
    CoastChart(Vec3 center, float reach, int size);

    // Only what comes within `depth` of the surface counts, so that bridges and cranes raise no surf.
    void AddLand(const Mesh& mesh, const Mat4& matrix, float depth);

    // Red is the shallowness and green the nearness of the shore, both 1 on land. The rim is open sea.
    Image Paint(float clearDepth, float surfWidth) const;

private:
    // The corners are in cells, with the height above the sea as y.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    void AddWaterLine(Vec3 a, Vec3 b, Vec3 c);
    std::vector<float> DistancesToShore() const;

    Vec3 _corner;
    float _cellSize;
    int _size;
    std::vector<float> _heights;
    // In cells; exact beside the water line and unknown elsewhere.
    std::vector<float> _shoreDistances;
};

}  // namespace vantorra
