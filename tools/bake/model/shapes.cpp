/*
 * Builds the mesh of a single part from its recipe. MakeShape picks a ring builder by the key that
 * the part has, and Skin joins neighbouring rings with quads, turns them outwards and closes the
 * ends; without a solid key, MakeSheet makes a flat shape instead. Points are joined by index, so
 * a builder must give its rings the same order and number of points. They may run either way
 * round, but the face between the last point and the first is the one that face rules count as
 * side 0.
 */
#include "bake/model/shapes.h"

#include <algorithm>
#include <cmath>

#include "bake/color.h"
#include "bake/noise.h"

namespace vantorra::bake {
namespace {

// Every solid is a skin stretched over a row of rings with equally many points.
using Rings = std::vector<Outline>;

constexpr int kDefaultSides = 8;
constexpr float kPaneLift = 0.012F;

// The half step turns a flat face, not a corner, towards `up`: 4 sides give corners at 45, 135,
// 225 and 315 degrees. That face joins the last point to the first.
Outline Circle(int sides, glm::vec3 middle, glm::vec3 across, glm::vec3 up) {
    Outline ring;
    for (int side = 0; side < sides; ++side) {
        const float angle = kTurn * (side + 0.5F) / sides;
        ring.push_back(middle + across * std::sin(angle) + up * std::cos(angle));
    }
    return ring;
}

Rings BoxRings(const Recipe& part) {
    const glm::vec3 half = part["box"].Vec3() * 0.5F;
    const float bevel = part["bevel"].Number();
    const auto ring = [&](glm::vec2 size, glm::vec3 middle) {
        Outline outline;
        for (const glm::vec2& sign : {glm::vec2(1, 1), {1, -1}, {-1, -1}, {-1, 1}}) {
            const glm::vec3 corner = middle + glm::vec3(sign.x * size.x, 0, sign.y * size.y);
            const glm::vec3 alongX(-sign.x * bevel, 0, 0);
            const glm::vec3 alongZ(0, 0, -sign.y * bevel);
            // Swapping the order at alternate corners keeps the ring from crossing itself. With
            // half sizes 1 and 2 and a bevel of 0.1, the first corner gives (0.9, 2) and then (1,
            // 1.9) in x and z.
            const bool xFirst = sign.x == sign.y;
            outline.push_back(corner + (xFirst ? alongX : alongZ));
            if (bevel > 0) outline.push_back(corner + (xFirst ? alongZ : alongX));
        }
        return outline;
    };
    const glm::vec2 base(half.x, half.z);
    return {ring(base, {0, -half.y, 0}), ring(base * part["taper"].Vec2({1, 1}), {0, half.y, part["lean"].Number()})};
}

// Sections are [z, y, width, height]. The profile is the right half of a section, top first, in -1..1.
Rings LoftRings(const Recipe& part) {
    std::vector<glm::vec2> profile;
    for (const Recipe& point : part["profile"].Items()) {
        profile.push_back(point.Vec2());
    }
    if (profile.empty()) profile = {{0.45F, 1}, {1, 0.4F}, {1, -0.4F}, {0.45F, -1}};
    // Walks back up the profile with x negated, so the last point mirrors the first and the
    // closing face lies on top. A point at x 0 gets a twin, and AddFace drops the face without
    // area between them.
    for (size_t index = profile.size(); index-- > 0;) {
        profile.emplace_back(-profile[index].x, profile[index].y);
    }
    Rings rings;
    for (const Recipe& item : part["loft"].Items()) {
        const glm::vec4 section = item.Vec4();
        Outline& ring = rings.emplace_back();
        for (const glm::vec2& point : profile) {
            ring.emplace_back(point.x * section[2] / 2, section[1] + point.y * section[3] / 2, section[0]);
        }
    }
    return rings;
}

// Stations are [radius, distance along the axis].
Rings LatheRings(const Recipe& part) {
    const std::string axisName = part["axis"].Word("y");
    const glm::vec3 axis(axisName == "x", axisName == "y", axisName == "z");
    // The Y axis needs another `up`, as the cross product of parallel vectors is 0 and would
    // flatten the rings.
    const glm::vec3 up = axisName == "y" ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    Rings rings;
    for (const Recipe& item : part["lathe"].Items()) {
        const glm::vec2 station = item.Vec2();
        rings.push_back(Circle(part["sides"].Integer(kDefaultSides), axis * station.y, glm::cross(axis, up) * station.x,
                               up * station.x));
    }
    return rings;
}

Rings BallRings(const Recipe& part) {
    const glm::vec3 radii = part["ball"].Vec3();
    const int sides = part["sides"].Integer(kDefaultSides);
    const int bands = std::max(3, (sides + 1) / 2);
    Rings rings;
    for (int band = 0; band <= bands; ++band) {
        const float angle = kPi * band / bands;
        // The sine of a rounded pi is not quite 0. An exact 0 makes the points of a pole coincide,
        // so AddFace drops the collapsed triangles and caps.
        const float width = band % bands == 0 ? 0 : std::sin(angle);
        rings.push_back(
            Circle(sides, {0, -radii.y * std::cos(angle), 0}, {radii.x * width, 0, 0}, {0, 0, radii.z * width}));
    }
    return rings;
}

// The direction of a path at one of its points.
glm::vec3 Heading(const Recipe& path, size_t index) {
    const size_t last = path.Items().size() - 1;
    // Inner points look from the previous point to the next and end points along their single leg,
    // so a ring at a bend leans between both legs.
    return glm::normalize(path.At(std::min(index + 1, last)).Vec3() - path.At(index > 0 ? index - 1 : 0).Vec3());
}

// Points are [x, y, z] or [x, y, z, radius].
Rings RodRings(const Recipe& part) {
    const Recipe path = part["rod"];
    Rings rings;
    glm::vec3 up = std::abs(Heading(path, 0).y) > 0.9F ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    for (size_t index = 0; index < path.Items().size(); ++index) {
        const glm::vec4 point = path.At(index).Vec4({0, 0, 0, part["radius"].Number(0.05F)});
        const glm::vec3 heading = Heading(path, index);
        const glm::vec3 across = glm::normalize(glm::cross(up, heading));
        // A heading along the previous `up` makes the cross product 0 and the result NaN; so does
        // a path of one point or one that doubles back onto itself.
        if (glm::any(glm::isnan(across))) path.Fail("the rod bends too sharply");
        // Carrying `up` on from ring to ring keeps the rod from twisting along its bends.
        up = glm::cross(heading, across);
        rings.push_back(Circle(part["sides"].Integer(4), point, across * point.w, up * point.w));
    }
    return rings;
}

// Stations are [x, y, z, chord]; the chord runs along Z, so the same shape makes wings, fins and blades.
Rings WingRings(const Recipe& part) {
    const Recipe path = part["wing"];
    Rings rings;
    for (size_t index = 0; index < path.Items().size(); ++index) {
        const glm::vec4 station = path.At(index).Vec4();
        const glm::vec3 span = Heading(path, index);
        const glm::vec3 chord(0, 0, station.w);
        // Perpendicular to the span within the XY plane, so the path must advance in x or y. A
        // chord of 2 with the default thickness rises 0.14 to either side, 0.28 in all.
        const glm::vec3 rise =
            glm::normalize(glm::vec3(-span.y, span.x, 0)) * station.w * part["thickness"].Number(0.14F) * 0.5F;
        const glm::vec3 middle = station;
        rings.push_back(
            {middle + chord * 0.5F, middle + chord * 0.2F + rise, middle - chord * 0.5F, middle + chord * 0.2F - rise});
    }
    return rings;
}

// Points are [z, y] of a convex side view.
Rings PrismRings(const Recipe& part) {
    const float half = part.Required("width").Number() / 2;
    // The side view itself becomes the two caps, so `open` leaves only the rim.
    Rings rings(2);
    for (const Recipe& item : part["prism"].Items()) {
        const glm::vec2 point = item.Vec2();
        rings[0].emplace_back(-half, point.y, point.x);
        rings[1].emplace_back(half, point.y, point.x);
    }
    return rings;
}

// Displaces by position, so that coinciding points stay together.
void Roughen(Rings& rings, float amount) {
    constexpr float kGrain = 37;
    for (Outline& ring : rings) {
        for (glm::vec3& point : ring) {
            const glm::ivec3 cell = glm::round(point * kGrain);
            const auto offset = [&](uint32_t axis) { return Lattice(cell.x, cell.z, cell.y * 3 + axis) * 2 - 1; };
            point += glm::vec3(offset(0), offset(1), offset(2)) * amount;
        }
    }
}

Outline SkinFace(const Rings& rings, size_t band, size_t side) {
    const size_t next = (side + 1) % rings[band].size();
    return {rings[band][side], rings[band][next], rings[band + 1][next], rings[band + 1][side]};
}

// Judged by the sign of the enclosed volume, so a recipe may list its points in either direction.
bool FacesOutwards(const Rings& rings) {
    Mesh skin;
    for (size_t band = 0; band + 1 < rings.size(); ++band) {
        for (size_t side = 0; side < rings[band].size(); ++side) {
            AddFace(skin, SkinFace(rings, band, side), {});
        }
    }
    // The caps count even for open shapes, since only a closed surface has a volume that does not
    // depend on where the origin lies. The first cap is reversed because it looks the other way.
    AddFace(skin, Outline(rings.front().rbegin(), rings.front().rend()), {});
    AddFace(skin, rings.back(), {});
    float volume = 0;
    for (const auto& [corners, normal, material] : skin) {
        volume += glm::dot(corners[0].position, glm::cross(corners[1].position, corners[2].position));
    }
    return volume >= 0;
}

bool Covers(const Recipe& range, size_t index) {
    // Both limits are included, so [2, 2] picks one index.
    const glm::vec2 limits = range.Vec2({0, 1000});
    return index >= limits.x && index <= limits.y;
}

// Lays a smaller copy of a face just above it: a window in its frame, a hatch, a grille.
void AddPane(Mesh& mesh, Outline outline, float frame, const Style& style) {
    // The face must already be turned outwards, or the pane would sink into the solid.
    const glm::vec3 normal = glm::normalize(glm::cross(outline[2] - outline[0], outline[3] - outline[1]));
    const Outline original = outline;
    for (size_t index = 0; index < outline.size(); ++index) {
        for (const size_t neighbour : {(index + 1) % 4, (index + 3) % 4}) {
            const glm::vec3 edge = original[neighbour] - original[index];
            // Either end gives up at most 0.4 of an edge, so a fifth remains however wide the
            // frame. On a unit square a frame of 0.1 leaves a pane 0.8 wide, lifted by 0.015.
            outline[index] += edge * std::min(0.4F, frame / std::max(glm::length(edge), 1e-4F));
        }
        outline[index] += normal * std::max(kPaneLift, frame * 0.15F);
    }
    AddFace(mesh, outline, style);
}

// Sides count from the top face (0) downwards, alike on the left and the right.
void AddSkinFace(Mesh& mesh, const Outline& face, const Recipe& rules, size_t band, size_t side, Style style) {
    for (const Recipe& rule : rules.Items()) {
        rule.AllowKeys({"bands", "sides", "color", "material", "frame"});
        if (!Covers(rule["bands"], band) || !Covers(rule["sides"], side)) continue;
        // Rules act in order: a pane inherits what earlier plain rules have set, and later ones no
        // longer change it. `style` is a copy, so nothing carries over to the next face.
        if (rule["frame"]) {
            AddPane(mesh, face, rule["frame"].Number(), style.With(rule));
        } else {
            style = style.With(rule);
        }
    }
    AddFace(mesh, face, style);
}

Mesh Skin(Rings rings, const Recipe& part, const Style& style) {
    if (rings.size() < 2 || rings[0].size() < 3) part.Fail("the shape has too few points");
    // Equal first and last rings are moved alike, so a closed loop still passes the test for caps
    // below.
    if (part["rough"]) Roughen(rings, part["rough"].Number());
    const bool reverse = !FacesOutwards(rings);
    const auto orient = [&](Outline face) {
        if (reverse) std::reverse(face.begin(), face.end());
        return face;
    };
    Mesh mesh;
    const size_t sides = rings[0].size();
    for (size_t band = 0; band + 1 < rings.size(); ++band) {
        for (size_t side = 0; side < sides; ++side) {
            // The last side is the top one, so 8 sides count as 1, 2, 3, 4, 3, 2, 1, 0.
            const size_t fromTop = std::min(side + 1, sides - 1 - side);
            AddSkinFace(mesh, orient(SkinFace(rings, band, side)), part["faces"], band, fromTop, style);
        }
    }
    if (part["open"].Flag() || rings.front() == rings.back()) return mesh;
    // A colour for the caps also sets their material back to paint.
    const Style caps = part["caps"] ? Style{ToLinear(part["caps"].Color())} : style;
    AddFace(mesh, orient(Outline(rings.front().rbegin(), rings.front().rend())), caps);
    AddFace(mesh, orient(rings.back()), caps);
    return mesh;
}

// A one-sided flat shape that faces up, with texture coordinates over its bounding square.
Mesh Sheet(Outline outline, const Style& style) {
    Mesh mesh;
    AddFace(mesh, outline, style);
    const Bounds bounds = BoundsOf(mesh);
    for (Triangle& triangle : mesh) {
        if (triangle.normal.y < 0) triangle = triangle.Flipped();
        for (Vertex& corner : triangle.corners) {
            const glm::vec3 offset = corner.position - bounds.low;
            // Divides by the extent, so a sheet must spread in both x and z.
            corner.uv = {offset.x / bounds.Size().x, offset.z / bounds.Size().z};
        }
    }
    return mesh;
}

Mesh MakeSheet(const Recipe& part, const Style& style) {
    if (const Recipe size = part["plate"]) {
        const glm::vec2 half = size.Vec2() * 0.5F;
        return Sheet({{half.x, 0, half.y}, {half.x, 0, -half.y}, {-half.x, 0, -half.y}, {-half.x, 0, half.y}}, style);
    }
    if (const Recipe disc = part["disc"]) {
        const float radius = disc.Number();
        return Sheet(Circle(part["sides"].Integer(24), {}, {radius, 0, 0}, {0, 0, radius}), style);
    }
    Outline outline;
    for (const Recipe& point : part["sheet"].Items()) {
        outline.push_back(point.Vec3());
    }
    // Without points AddFace adds nothing, so a part with no shape key gives an empty mesh and can
    // serve as a mere group for inner parts.
    return Sheet(outline, style);
}

}  // namespace

Mesh MakeShape(const Recipe& part, const Style& style) {
    static constexpr std::pair<const char*, Rings (*)(const Recipe&)> kSolids[] = {
        {"box", BoxRings}, {"loft", LoftRings}, {"lathe", LatheRings}, {"ball", BallRings},
        {"rod", RodRings}, {"wing", WingRings}, {"prism", PrismRings},
    };
    // The first key in the table wins, so a part with both `box` and `rod` becomes a box.
    for (const auto& [key, makeRings] : kSolids) {
        if (part[key]) return Skin(makeRings(part), part, style);
    }
    return MakeSheet(part, style);
}

}  // namespace vantorra::bake
