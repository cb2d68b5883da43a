/*
 * Builds a flat two-part grid and checks that cutting it into clusters loses, repeats or moves no
 * triangle. The test walks the clusters in order, adds their triangles to a tally for their part,
 * and compares the tallies with a count taken straight from the mesh's own indices. Clustered
 * indices point into a second vertex list whose entries name the mesh's vertices, so both sides
 * can be compared by the same numbers.
 */
#include "platform/render/mesh.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>

namespace vantorra {
namespace {

// A flat grid of 64 by 64 squares, whose two halves are parts of their own: enough for several clusters in each.
Asset<Mesh> Grid() {
    constexpr uint32_t kSide = 65;
    const Asset<Mesh> mesh = Mesh::Create();
    for (uint32_t z = 0; z < kSide; ++z) {
        for (uint32_t x = 0; x < kSide; ++x) {
            mesh->positions.emplace_back(x, 0, z);
        }
    }
    for (uint32_t z = 0; z + 1 < kSide; ++z) {
        for (uint32_t x = 0; x + 1 < kSide; ++x) {
            const uint32_t corner = z * kSide + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {corner, corner + kSide, corner + 1, corner + 1, corner + kSide, corner + kSide + 1});
        }
    }
    // 64 * 64 squares of 6 indices make 24576, so a part gets 12288, a whole number of triangles;
    // the first part holds the squares with z from 0 to 31.
    const int half = static_cast<int>(mesh->indices.size()) / 2;
    mesh->parts = {{0, half}, {half, half}};
    mesh->MarkChanged();
    return mesh;
}

using Corners = std::array<uint32_t, 3>;

// Each triangle by the mesh's own vertices, counted.
std::map<Corners, int> TrianglesOf(const std::vector<uint32_t>& indices, int first, int count,
                                   const std::vector<uint32_t>* drawnAs = nullptr) {
    std::map<Corners, int> triangles;
    for (int i = first; i < first + count; i += 3) {
        Corners corners{};
        for (int k = 0; k < 3; ++k) {
            corners[k] = drawnAs ? drawnAs->at(indices[i + k]) : indices[i + k];
        }
        // The key keeps the corners in order, so a triangle whose corners were turned or swapped
        // counts as a different one.
        ++triangles[corners];
    }
    return triangles;
}

TEST(Mesh, ClustersDrawEveryTriangleOfTheirPartOnceFromARunOfTheirOwnVertices) {
    const Asset<Mesh> mesh = Grid();
    const std::vector<Mesh::Cluster>& clusters = mesh->Clusters();
    const std::vector<uint32_t>& indices = mesh->ClusteredIndices();
    const std::vector<uint32_t>& vertices = mesh->ClusteredVertices();
    ASSERT_GT(clusters.size(), 4U);

    std::array<std::map<Corners, int>, 2> drawn;
    int nextVertex = 0;
    for (const Mesh::Cluster& cluster : clusters) {
        // The vertex runs must follow one another from 0 without gap or overlap; the check after
        // the loop makes them end with the list.
        EXPECT_EQ(cluster.firstVertex, nextVertex);
        nextVertex += cluster.vertexCount;
        const auto [lowest, highest] = std::minmax_element(indices.begin() + cluster.firstIndex,
                                                           indices.begin() + cluster.firstIndex + cluster.indexCount);
        // Indices count from the start of the whole clustered list, not of the cluster, and must
        // reach both ends of the run.
        EXPECT_EQ(*lowest, static_cast<uint32_t>(cluster.firstVertex));
        EXPECT_EQ(*highest, static_cast<uint32_t>(cluster.firstVertex + cluster.vertexCount - 1));
        // No vertex is copied twice into one cluster.
        EXPECT_LE(cluster.vertexCount, cluster.indexCount);
        for (const auto& [corners, count] : TrianglesOf(indices, cluster.firstIndex, cluster.indexCount, &vertices)) {
            drawn.at(cluster.part)[corners] += count;
        }
    }
    EXPECT_EQ(nextVertex, std::ssize(vertices));
    for (int part = 0; part < 2; ++part) {
        EXPECT_EQ(drawn[part], TrianglesOf(mesh->indices, mesh->parts[part].firstIndex, mesh->parts[part].indexCount));
    }
}

}  // namespace
}  // namespace vantorra
