/*
 * Answers height queries on a mesh seen from above. The constructor files upward-facing triangles
 * under square buckets of the map, and At tests only those in the point's bucket and keeps the
 * highest hit.
 */
#include "bake/model/ground.h"

namespace vantorra::bake {
namespace {

constexpr float kBucketSize = 40;

glm::ivec2 BucketOf(glm::vec2 point) {
    return glm::floor(point / kBucketSize);
}

glm::vec2 Footprint(const Vertex& vertex) {
    return {vertex.position.x, vertex.position.z};
}

// The point must lie on the same side of all three edges, for corners wound as in an upward face.
// A point exactly on an edge counts, so none slips between neighbors.
bool LiesOver(const Triangle& triangle, glm::vec2 point) {
    for (int edge = 0; edge < 3; ++edge) {
        const glm::vec2 from = Footprint(triangle.corners[edge]) - point;
        const glm::vec2 to = Footprint(triangle.corners[(edge + 1) % 3]) - point;
        if (from.x * to.y > from.y * to.x) return false;
    }
    return true;
}

}  // namespace

Ground::Ground(const Mesh& mesh) {
    for (const Triangle& triangle : mesh) {
        // Drops walls and undersides, which also keeps At from dividing by a normal.y near zero.
        if (triangle.normal.y < 0.01F) continue;
        const auto& [a, b, c] = triangle.corners;
        const glm::ivec2 low = BucketOf(glm::min(Footprint(a), glm::min(Footprint(b), Footprint(c))));
        const glm::ivec2 high = BucketOf(glm::max(Footprint(a), glm::max(Footprint(b), Footprint(c))));
        // A triangle enters every bucket its bounding box touches, so one from x = 30 to 90 is
        // filed under 0, 1 and 2, and At can do with a single bucket.
        for (int x = low.x; x <= high.x; ++x) {
            for (int z = low.y; z <= high.y; ++z) {
                _buckets[{x, z}].push_back(&triangle);
            }
        }
    }
}

std::optional<Ground::Spot> Ground::At(glm::vec2 point) const {
    const auto bucket = _buckets.find({BucketOf(point).x, BucketOf(point).y});
    if (bucket == _buckets.end()) return std::nullopt;
    std::optional<Spot> highest;
    for (const Triangle* triangle : bucket->second) {
        if (!LiesOver(*triangle, point)) continue;
        const Vertex& corner = triangle->corners[0];
        const glm::vec3 normal = triangle->normal;
        // Solves the triangle's plane for the height: with normal (-0.6, 0.8, 0), a point 4
        // further along X lies 4 * 0.6 / 0.8 = 3 higher.
        const float height = corner.position.y - glm::dot(point - Footprint(corner), {normal.x, normal.z}) / normal.y;
        if (!highest || height > highest->height) highest = Spot{height, normal};
    }
    return highest;
}

}  // namespace vantorra::bake
