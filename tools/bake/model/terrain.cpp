/*
 * Samples a relief's height on two square lattices, a fine one about the origin and a coarse one
 * with a hole where the fine one lies, and turns their cells into painted triangles. MakeTerrain
 * sizes the grids so that the fine rim falls on coarse lattice lines. Stitch has to run before
 * Triangulate, as it moves the points that the triangles are made of. Each facet gets its colour
 * from the list of coats and is then darkened by how enclosed its cell is.
 */
#include "bake/model/terrain.h"

#include <algorithm>

#include "bake/color.h"
#include "bake/noise.h"

namespace vantorra::bake {
namespace {

constexpr int kBackdropCoarseness = 4;
constexpr float kBackdropReach = 3100;
constexpr float kJitter = 0.3F;
constexpr float kDeepest = -26;

// A square lattice of surface points about the origin, shaken so that no rows show.
class Grid {
public:
    // Points on the `seam` ring stay unshaken, so that both grids have the same points there and
    // can be joined. Elsewhere a point moves at most 0.3 cells along each axis, so neighbours keep
    // their order and no cell folds over.
    Grid(const Relief& relief, int reach, float cell, int seam) : _reach(reach), _cell(cell) {
        for (int z = -reach; z <= reach; ++z) {
            for (int x = -reach; x <= reach; ++x) {
                const bool onSeam = std::max(std::abs(x), std::abs(z)) == seam;
                const glm::vec2 shake = glm::vec2(Lattice(x, z, 1), Lattice(x, z, 2)) * 2.0F - 1.0F;
                const glm::vec2 point = (glm::vec2(x, z) + shake * (onSeam ? 0 : kJitter)) * cell;
                _points.emplace_back(point.x, relief.HeightAt(point), point.y);
            }
        }
    }

    int Reach() const { return _reach; }
    glm::vec3& At(int x, int z) { return _points[Index(x, z)]; }
    const glm::vec3& At(int x, int z) const { return _points[Index(x, z)]; }

    // 1 on open ground, less in gullies and at the foot of cliffs.
    float Openness(int x, int z) const {
        // Looks in eight directions for the steepest rise and lets each hide up to an eighth of
        // the light. A single slope of 0.5 gives 1 - 0.5 / 8 = 0.94, and rises of 1 or more all
        // around give 0.
        float hidden = 0;
        for (const glm::ivec2& step :
             {glm::ivec2(1, 0), {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
            // Starting from zero means that ground which falls away does not brighten a point.
            float steepest = 0;
            for (const int distance : {2, 4, 7}) {
                const float rise = At(x + step.x * distance, z + step.y * distance).y - At(x, z).y;
                steepest = std::max(steepest, rise / (distance * _cell));
            }
            hidden += std::min(steepest, 1.0F);
        }
        return 1 - hidden / 8;
    }

private:
    size_t Index(int x, int z) const {
        // Clamping lets Openness probe up to seven cells beyond the rim, where it reads the
        // nearest rim point instead.
        return (std::clamp(z, -_reach, _reach) + _reach) * (2 * _reach + 1) + std::clamp(x, -_reach, _reach) + _reach;
    }

    int _reach;
    float _cell;
    std::vector<glm::vec3> _points;
};

// One coat of paint. Later coats cover earlier ones wherever all their conditions hold.
struct Coat {
    Style style;
    glm::vec4 second;
    glm::vec2 heights;
    // Both slope limits are cosines, compared with the normal's Y, so the order is reversed:
    // slopes of 30 to 60 degrees accept a Y from 0.5 to 0.866.
    float steeperThan;
    float flatterThan;
    glm::vec3 area;
    // The size of the noise features and the lowest noise value that still gets paint. The default
    // of -10 lies below all the noise, so the coat has no gaps.
    glm::vec2 patches;
    float strata;
    float ragged;

    explicit Coat(const Recipe& recipe)
        : style(Style().With(recipe)),
          second(ToLinear(recipe["second"].Color(recipe["color"].Color()))),
          heights(recipe["heights"].Vec2({-1000, 1000})),
          steeperThan(std::cos(glm::radians(recipe["slopes"].Vec2({0, 90}).x))),
          flatterThan(std::cos(glm::radians(recipe["slopes"].Vec2({0, 90}).y))),
          area(recipe["area"].Vec3({0, 0, 1e6F})),
          patches(recipe["patches"].Vec2({100, -10})),
          strata(recipe["strata"].Number()),
          ragged(recipe["ragged"].Number()) {
        recipe.AllowKeys({"color", "material", "second", "heights", "slopes", "area", "patches", "strata", "ragged"});
    }

    bool Covers(glm::vec3 point, glm::vec3 normal, uint32_t seed) const {
        const glm::vec2 spot(point.x, point.z);
        const float height = point.y + (ragged > 0 ? ragged * Noise(spot / 60.0F, seed) : 0);
        // The tolerance keeps level ground in a coat whose slopes start at 0, even if rounding
        // makes the normal's Y slightly more than 1.
        return height >= heights.x && height <= heights.y && normal.y <= steeperThan + 1e-4F &&
               normal.y >= flatterThan && glm::distance(spot, glm::vec2(area)) <= area.z &&
               FractalNoise(spot / patches.x, 2, seed) >= patches.y;
    }

    Style StyleAt(glm::vec3 point, uint32_t seed) const {
        // With strata, all points in one band of height share a random mix. For a strata of 5,
        // height 12 falls in band 2 and height -3 in band -1, as floor rounds downwards.
        const float share = strata > 0 ? Lattice(0, static_cast<int>(std::floor(point.y / strata)), seed)
                                       : 0.5F + FractalNoise(glm::vec2(point.x, point.z) / 110.0F, 2, seed + 50);
        return {glm::mix(style.color, second, std::clamp(share, 0.0F, 1.0F)), style.material};
    }
};

void AddFacet(Mesh& mesh, const Outline& facet, const std::vector<Coat>& coats, float openness) {
    // Drops a facet only if all three corners are too deep, so slopes that dip below the limit
    // stay whole.
    if (std::max({facet[0].y, facet[1].y, facet[2].y}) < kDeepest) return;
    const glm::vec3 middle = MiddleOf(facet);
    const glm::vec3 normal = glm::normalize(glm::cross(facet[1] - facet[0], facet[2] - facet[0]));
    Style style;
    // Goes from the last coat to the first and stops at the first match, which gives later coats
    // priority. The index also serves as the seed, so reordering coats changes their noise. A
    // facet that no coat covers keeps the default style.
    for (size_t index = coats.size(); index-- > 0;) {
        if (!coats[index].Covers(middle, normal, index)) continue;
        style = coats[index].StyleAt(middle, index);
        break;
    }
    const float grain = 0.95F + 0.1F * Lattice(static_cast<int>(middle.x), static_cast<int>(middle.z), 3);
    // Glowing facets get the grain of about 5 percent either way, but are not darkened by their
    // surroundings.
    style.color = Brighten(style.color, style.material == Material::Glow ? grain : grain * openness);
    AddFace(mesh, facet, style);
}

// Splits each cell along its more level diagonal, which keeps ridges and shores from looking sawn.
Mesh Triangulate(const Grid& grid, int hole, const std::vector<Coat>& coats) {
    Mesh mesh;
    for (int z = -grid.Reach(); z < grid.Reach(); ++z) {
        for (int x = -grid.Reach(); x < grid.Reach(); ++x) {
            // A hole of 0 skips nothing, which is how the fine grid is drawn whole.
            if (x >= -hole && x < hole && z >= -hole && z < hole) continue;
            // This order of corners makes the normals of AddFacet point up, which the slope limits
            // rely on.
            Outline cell = {grid.At(x, z), grid.At(x, z + 1), grid.At(x + 1, z + 1), grid.At(x + 1, z)};
            // The facets below share the diagonal from corner 0 to corner 2. With corner heights
            // 0, 5, 10, 5 that diagonal differs by 10 and the other by 0, so the corners rotate by
            // one and the level diagonal is used.
            if (std::abs(cell[0].y - cell[2].y) > std::abs(cell[1].y - cell[3].y)) {
                std::rotate(cell.begin(), cell.begin() + 1, cell.end());
            }
            const float openness = grid.Openness(x, z);
            AddFacet(mesh, {cell[0], cell[1], cell[2]}, coats, openness);
            AddFacet(mesh, {cell[0], cell[2], cell[3]}, coats, openness);
        }
    }
    return mesh;
}

// Puts the rim of the fine grid on the straight edges of the coarse one, so that no cracks open between them.
void Stitch(Grid& fine) {
    const int rim = fine.Reach();
    for (int along = -rim; along < rim; ++along) {
        // The rim is a multiple of the coarseness, so offset 0 marks a point that the coarse grid
        // has too. Its share is 0, which leaves it in place for its neighbours to use. For a rim
        // of 8, point -7 has offset 1 and lies a quarter of the way from -8 to -4.
        const int offset = (along + rim) % kBackdropCoarseness;
        const int from = along - offset;
        const int to = from + kBackdropCoarseness;
        const float share = static_cast<float>(offset) / kBackdropCoarseness;
        for (const int side : {-rim, rim}) {
            fine.At(along, side) = glm::mix(fine.At(from, side), fine.At(to, side), share);
            fine.At(side, along) = glm::mix(fine.At(side, from), fine.At(side, to), share);
        }
    }
}

}  // namespace

Terrain MakeTerrain(const Recipe& landscape, const Relief& relief) {
    std::vector<Coat> coats;
    for (const Recipe& coat : landscape["paint"].Items()) {
        coats.emplace_back(coat);
    }
    const float cell = landscape["cell"].Number(14);
    const float coarseCell = cell * kBackdropCoarseness;
    // Rounds up to whole coarse cells, so the fine area is at least as large as asked. With the
    // defaults, 900 / 56 gives 17 coarse cells, thus 68 fine cells or 952 units each way.
    const int hole = static_cast<int>(std::ceil(landscape["reach"].Number(900) / coarseCell));
    Grid fine(relief, hole * kBackdropCoarseness, cell, hole * kBackdropCoarseness);
    Stitch(fine);
    const Grid coarse(relief, static_cast<int>(kBackdropReach / coarseCell), coarseCell, hole);
    return {Triangulate(fine, 0, coats), Triangulate(coarse, hole, coats)};
}

}  // namespace vantorra::bake
