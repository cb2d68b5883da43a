#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/math/math.h"
#include "platform/render/gpu_backed.h"
#include "platform/render/image.h"

namespace vantorra {

// Triangles, clockwise seen from outside. They stay in memory, so physics and navigation read the same data.
// In content it is "MODEL#NODE", or one of the shapes cube, sphere, quad, cone, disc, sky_dome and cloud_band.
class Mesh : public GpuBacked {
public:
    // A run of indices that is drawn with one material.
    struct Part {
        int firstIndex = 0;
        int indexCount = 0;
    };
    // Neighbouring triangles of one part, which are culled together. It counts in ClusteredIndices(), and its indices
    // reach only its own run of ClusteredVertices(): a software driver then transforms each of its vertices once.
    struct Cluster {
        int part = 0;
        int firstIndex = 0;
        int indexCount = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        Bounds bounds;
    };

    std::string name;
    std::vector<Vec3> positions;
    // These four are either empty or as long as `positions`.
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec2> secondUvs;
    std::vector<Pixel> colors;
    std::vector<uint32_t> indices;
    // None means one of all the indices.
    std::vector<Part> parts;

    static Asset<Mesh> Create();
    static Asset<Mesh> Load(const content::Node& node);

    void Clear();
    void RecomputeNormals();
    // Call after every change. It also recomputes the bounds.
    void MarkChanged();

    const Bounds& GetBounds() const { return _bounds; }
    const std::vector<Cluster>& Clusters() const;
    const std::vector<uint32_t>& ClusteredIndices() const;
    // The vertex of the mesh that each vertex that is drawn copies; a vertex on the border of two clusters is in both.
    const std::vector<uint32_t>& ClusteredVertices() const;

private:
    void BuildClusters() const;

    Bounds _bounds;
    mutable std::vector<Cluster> _clusters;
    mutable std::vector<uint32_t> _clusteredIndices;
    mutable std::vector<uint32_t> _clusteredVertices;
};

// The box around `bounds` once they are moved by `matrix`.
Bounds Transformed(const Bounds& bounds, const Mat4& matrix);

}  // namespace vantorra
