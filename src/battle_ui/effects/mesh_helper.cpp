/*
 * Builds a flat rectangle whose border keeps its size while the middle stretches with the width
 * and height. Slices cuts one axis into four lines, and BuildFluidRect crosses four rows with four
 * columns into sixteen vertices, then joins neighbours into nine quads.
 */
#include "battle_ui/effects/mesh_helper.h"

#include <array>

namespace vantorra {
namespace {

constexpr uint32_t kLines = 4;

struct Slice {
    float position = 0;
    float uv = 0;
};

// With length 100, textureLength 64 and margins of 16, the positions are -50, -34, 34, 50 and the
// uvs 0, 0.25, 0.75, 1. The margins together must not exceed the length, or the inner lines cross.
std::array<Slice, kLines> Slices(float length, float textureLength, int firstMargin, int lastMargin) {
    const auto first = static_cast<float>(firstMargin);
    const auto last = static_cast<float>(lastMargin);
    return {{{-length / 2, 0},
             {first - length / 2, first / textureLength},
             {length / 2 - last, 1 - last / textureLength},
             {length / 2, 1}}};
}

}  // namespace

void MeshHelper::BuildFluidRect(Mesh& mesh, float width, float height, float textureWidth, float textureHeight,
                                Margins textureOffset) {
    mesh.Clear();
    for (const Slice& row : Slices(height, textureHeight, textureOffset.bottom, textureOffset.top)) {
        for (const Slice& column : Slices(width, textureWidth, textureOffset.left, textureOffset.right)) {
            mesh.positions.emplace_back(column.position, row.position, 0);
            mesh.uvs.emplace_back(column.uv, row.uv);
        }
    }
    for (uint32_t row = 0; row + 1 < kLines; ++row) {
        for (uint32_t column = 0; column + 1 < kLines; ++column) {
            // Vertices lie row by row, so the one above is kLines further on. Row 1, column 2
            // gives corner 6 and above 10, hence the triangles 6, 10, 11 and 6, 11, 7.
            const uint32_t corner = row * kLines + column;
            const uint32_t above = corner + kLines;
            mesh.indices.insert(mesh.indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
        }
    }
    mesh.RecomputeNormals();
    mesh.MarkChanged();
}

void MeshHelper::BuildFluidRect(Mesh& mesh, float width, float height, float textureWidth, float textureHeight,
                                int textureOffset) {
    const Margins margins{textureOffset, textureOffset, textureOffset, textureOffset};
    BuildFluidRect(mesh, width, height, textureWidth, textureHeight, margins);
}

}  // namespace vantorra
