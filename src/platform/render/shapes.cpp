/*
 * Builds plain meshes by walking a grid of `across` and `down` from 0 to 1 and asking a surface
 * function for the point at every crossing. Grid makes a mesh from one such function, and Cube
 * joins six grids into one. The meshes are made once, on the first call of FindShape or SeaDisc,
 * and then shared, so changing one changes it for all its users.
 */
#include "platform/render/shapes.h"

#include <functional>
#include <map>

#include "platform/render/texture.h"

namespace vantorra {
namespace {

constexpr float kFullTurn = 2 * math::kPi;

struct GridPoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    float alpha = 1;
};
using Surface = std::function<GridPoint(float across, float down)>;

// The surface's front is the side from which `across` runs to the right and `down` downward.
void AddGrid(Mesh& mesh, int columns, int rows, const Surface& surface) {
    // Indices count on from the vertices already in the mesh, which lets Cube add its sides one
    // after another.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const GridPoint point = surface(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
            mesh.positions.push_back(point.position);
            mesh.normals.push_back(point.normal);
            mesh.uvs.push_back(point.uv);
            mesh.colors.push_back(ToPixel(colors::kWhite.WithAlpha(point.alpha)));
            if (row == rows || column == columns) continue;
            const uint32_t corner = first + row * (columns + 1) + column;
            const uint32_t below = corner + columns + 1;
            // A grid of one cell has the vertices 0 to 3, row by row, and gives the triangles 0,
            // 1, 3 and 0, 3, 2.
            mesh.indices.insert(mesh.indices.end(), {corner, corner + 1, below + 1, corner, below + 1, below});
        }
    }
}

Asset<Mesh> Grid(int columns, int rows, const Surface& surface) {
    const Asset<Mesh> mesh = Mesh::Create();
    AddGrid(*mesh, columns, rows, surface);
    mesh->MarkChanged();
    return mesh;
}

// Exactly the same at 0 and 1, so that a seam does not crack.
Vec2 Around(float turn) {
    const float angle = turn >= 1 ? 0 : turn * kFullTurn;
    return {std::sin(angle), std::cos(angle)};
}

// A unit vector: turn 0 points along z and 0.25 along x, while `elevation` is in radians above the
// horizon.
Vec3 Direction(float turn, float elevation) {
    const Vec2 flat = Around(turn) * std::cos(elevation);
    return {flat.x, std::sin(elevation), flat.y};
}

Asset<Mesh> Cube() {
    const Asset<Mesh> mesh = Mesh::Create();
    for (const Vec3& angles :
         {Vec3(0), Vec3(0, 90, 0), Vec3(0, 180, 0), Vec3(0, 270, 0), Vec3(90, 0, 0), Vec3(-90, 0, 0)}) {
        const Quat side = math::Euler(angles);
        AddGrid(*mesh, 1, 1, [&](float across, float down) {
            // Sides share no vertices, so the normals stay sharp at the edges.
            return GridPoint{side * Vec3(across - 0.5F, 0.5F - down, -0.5F), side * -math::kForward, {across, down}};
        });
    }
    mesh->MarkChanged();
    return mesh;
}

GridPoint Quad(float across, float down) {
    return {{across - 0.5F, 0.5F - down, 0}, -math::kForward, {across, down}};
}

GridPoint Sphere(float across, float down) {
    // Turns run to the left when seen from outside, so `across` is reversed to keep the front
    // outward.
    const Vec3 normal = Direction(1 - across, (0.5F - down) * math::kPi);
    return {normal * 0.5F, normal, {across, down}};
}

GridPoint Disc(float across, float down) {
    const Vec2 flat = Around(1 - across) * down * 0.5F;
    return {{flat.x, 0, flat.y}, math::kUp, flat + 0.5F};
}

// A flame's outline, which fades toward its tip.
GridPoint Cone(float across, float down) {
    const Vec2 out = Around(across);
    // Halfway down, the radius is already 0.42 against 0.5 at the base, while alpha is still 0.25.
    const float radius = 0.5F * std::sqrt(down) * (1.25F - 0.25F * down * down);
    return {{out * radius, down - 1}, {out, 0}, {across, down}, down * down};
}

// Seen from inside. Its rings crowd at the horizon, where the colours change fastest.
GridPoint SkyDome(float across, float down) {
    const float height = 1 - 2 * down;
    // Squaring with the sign kept pulls the rings to the horizon: at `down` 0.4 the elevation is
    // 3.6 degrees instead of 18.
    const float elevation = height * std::abs(height) * math::kPi / 2;
    const Vec3 direction = Direction(across, elevation);
    // v follows the elevation and not the ring, so the uneven rings do not distort the picture.
    return {direction, -direction, {across, 0.5F - elevation / math::kPi}};
}

// Clouds stand only above the horizon, so most of the sky is not drawn twice.
GridPoint CloudBand(float across, float down) {
    constexpr float kHighest = 24 * math::kDegToRad;
    constexpr float kRepeats = 2;
    const Vec3 direction = Direction(across, (1 - down) * kHighest);
    // A whole number of repeats makes the seam match, and v stays just inside the picture's upper
    // and lower edges.
    return {direction, -direction, {across * kRepeats, math::Lerp(0.005F, 0.995F, down)}};
}

}  // namespace

Asset<Mesh> FindShape(std::string_view name) {
    static const std::map<std::string_view, Asset<Mesh>> kShapes = {
        {"cube", Cube()},
        {"quad", Grid(1, 1, Quad)},
        {"sphere", Grid(16, 10, Sphere)},
        {"disc", Grid(24, 1, Disc)},
        {"cone", Grid(8, 4, Cone)},
        {"sky_dome", Grid(48, 30, SkyDome)},
        {"cloud_band", Grid(48, 8, CloudBand)},
    };
    const auto found = kShapes.find(name);
    return found == kShapes.end() ? nullptr : found->second;
}

const Asset<Mesh>& SeaDisc() {
    static const Asset<Mesh> kDisc = Grid(64, 36, [](float across, float down) {
        constexpr float kGrowth = 300;
        // The radius grows from 0 to 1 by powers: halfway through the rings it is about 0.055, and
        // the last ring alone spans about 0.15.
        const Vec2 flat = Around(1 - across) * ((std::pow(kGrowth, down) - 1) / (kGrowth - 1));
        return GridPoint{{flat.x, 0, flat.y}, math::kUp};
    });
    return kDisc;
}

}  // namespace vantorra
