/*
 * Keeps a mesh's derived data in step with its vertex arrays: normals, bounds and the clusters
 * used for culling. MarkChanged recomputes the bounds, drops the clusters and raises the version,
 * so it has to follow direct edits to the arrays. The clusters are built again when one of their
 * getters is next called. Each part is split separately into compact groups of triangles, whose
 * vertices are then listed anew.
 */
#include "platform/render/mesh.h"

#include <span>

#include "platform/content/node.h"
#include "platform/render/model.h"
#include "platform/render/shapes.h"

namespace vantorra {
namespace {

// Small enough to cull a landscape closely. The draw calls cost little even so, since neighbouring clusters in view are
// drawn as one.
constexpr size_t kClusterTriangles = 256;

// Stands in for three indices while the triangles are sorted. firstIndex leads back to them, so
// the mesh's own index order is untouched.
struct Triangle {
    Vec3 center;
    uint32_t firstIndex = 0;
};

void Enclose(Bounds& bounds, Vec3 point) {
    bounds.min = glm::min(bounds.min, point);
    bounds.max = glm::max(bounds.max, point);
}

int LongestAxis(std::span<const Triangle> triangles) {
    Bounds bounds{triangles.front().center, triangles.front().center};
    for (const Triangle& triangle : triangles) {
        Enclose(bounds, triangle.center);
    }
    const Vec3 size = bounds.Size();
    // Ties go to x, then to z. A size of (2, 5, 3) gives 1, the y axis.
    return size.x >= std::max(size.y, size.z) ? 0 : (size.z >= size.y ? 2 : 1);
}

void SplitIntoGroups(std::span<Triangle> triangles, std::vector<std::span<Triangle>>& groups) {
    if (triangles.size() <= kClusterTriangles) {
        if (!triangles.empty()) groups.push_back(triangles);
        return;
    }
    const int axis = LongestAxis(triangles);
    // Halving by count rather than by position ends the recursion even if all centres coincide.
    // 600 triangles become two groups of 300 and then four of 150.
    const size_t half = triangles.size() / 2;
    std::nth_element(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(half), triangles.end(),
                     [axis](const Triangle& a, const Triangle& b) { return a.center[axis] < b.center[axis]; });
    SplitIntoGroups(triangles.first(half), groups);
    SplitIntoGroups(triangles.subspan(half), groups);
}

}  // namespace

Asset<Mesh> Mesh::Create() {
    return std::make_shared<Mesh>();
}

Asset<Mesh> Mesh::Load(const content::Node& node) {
    if (node.IsNull()) return {};
    const std::string& name = node.Text();
    const size_t mark = name.find('#');
    const Asset<Mesh> mesh =
        mark == name.npos ? FindShape(name) : Model::Get(name.substr(0, mark), node).FindMesh(name.substr(mark + 1));
    if (!mesh) node.Fail(fmt::format("there is no mesh '{}'", name));
    return mesh;
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    secondUvs.clear();
    colors.clear();
    indices.clear();
    parts.clear();
    MarkChanged();
}

void Mesh::RecomputeNormals() {
    normals.assign(positions.size(), math::kZero);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 corner = positions.at(indices[i]);
        // The cross product is left at its full length, twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal. Triangles without area add nothing.
        const Vec3 normal = glm::cross(positions.at(indices[i + 1]) - corner, positions.at(indices[i + 2]) - corner);
        for (size_t k = i; k < i + 3; ++k) {
            normals[indices[k]] += normal;
        }
    }
    for (Vec3& normal : normals) {
        normal = math::Normalize(normal);
    }
}

void Mesh::MarkChanged() {
    // The box starts at a real vertex, since an empty default box would pull the origin into the
    // bounds.
    _bounds = positions.empty() ? Bounds{} : Bounds{positions.front(), positions.front()};
    for (const Vec3& position : positions) {
        Enclose(_bounds, position);
    }
    _clusters.clear();
    _clusteredIndices.clear();
    _clusteredVertices.clear();
    NextVersion();
}

const std::vector<Mesh::Cluster>& Mesh::Clusters() const {
    // Empty also stands for not built yet, so a mesh without triangles comes through here on each
    // call, with little to do.
    if (_clusters.empty()) BuildClusters();
    return _clusters;
}

const std::vector<uint32_t>& Mesh::ClusteredIndices() const {
    Clusters();
    return _clusteredIndices;
}

const std::vector<uint32_t>& Mesh::ClusteredVertices() const {
    Clusters();
    return _clusteredVertices;
}

void Mesh::BuildClusters() const {
    constexpr uint32_t kUnseen = UINT32_MAX;
    // For each mesh vertex, its place in _clusteredVertices if the current cluster already uses
    // it.
    std::vector<uint32_t> drawnAs(positions.size(), kUnseen);
    const std::vector<Part> allParts = parts.empty() ? std::vector<Part>{{0, static_cast<int>(indices.size())}} : parts;
    for (int part = 0; part < static_cast<int>(allParts.size()); ++part) {
        std::vector<Triangle> triangles;
        const auto [first, count] = allParts[part];
        // Indices left over after the last full triangle are dropped: a count of 7 gives two
        // triangles. The checked at() below also vouches for the unchecked lookups by the same
        // indices further on.
        for (int i = first; i + 2 < first + count; i += 3) {
            const Vec3 sum = positions.at(indices[i]) + positions.at(indices[i + 1]) + positions.at(indices[i + 2]);
            triangles.push_back({sum / 3.0F, static_cast<uint32_t>(i)});
        }
        std::vector<std::span<Triangle>> groups;
        SplitIntoGroups(triangles, groups);

        for (const std::span<Triangle> group : groups) {
            Cluster cluster{.part = part,
                            .firstIndex = static_cast<int>(_clusteredIndices.size()),
                            .indexCount = static_cast<int>(group.size()) * 3,
                            .firstVertex = static_cast<int>(_clusteredVertices.size()),
                            .bounds = {group.front().center, group.front().center}};
            for (const Triangle& triangle : group) {
                for (const uint32_t index : std::span(indices).subspan(triangle.firstIndex, 3)) {
                    // A vertex is listed once per cluster, at its first use. If the first cluster
                    // opens with triangles (5, 6, 7) and (7, 6, 8), the vertices are 5, 6, 7, 8
                    // and the indices 0, 1, 2, 2, 1, 3.
                    if (drawnAs[index] == kUnseen) {
                        drawnAs[index] = static_cast<uint32_t>(_clusteredVertices.size());
                        _clusteredVertices.push_back(index);
                    }
                    _clusteredIndices.push_back(drawnAs[index]);
                    Enclose(cluster.bounds, positions[index]);
                }
            }
            cluster.vertexCount = static_cast<int>(_clusteredVertices.size()) - cluster.firstVertex;
            // Forgets only the vertices this cluster used. Otherwise the next cluster would point
            // at entries before its own firstVertex instead of listing a shared vertex again.
            for (const uint32_t index : std::span(_clusteredVertices).subspan(cluster.firstVertex)) {
                drawnAs[index] = kUnseen;
            }
            _clusters.push_back(cluster);
        }
    }
}

Bounds Transformed(const Bounds& bounds, const Mat4& matrix) {
    const Vec3 center(matrix * Vec4(bounds.Center(), 1));
    const Vec3 half = bounds.Size() * 0.5F;
    // Taking the absolute value of each axis gives the furthest reach in every direction without
    // transforming eight corners. A quarter turn about z takes half sizes (2, 1, 0) to (1, 2, 0).
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

}  // namespace vantorra
