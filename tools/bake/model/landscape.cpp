/*
 * Builds a landscape as four meshes: land, structures, flora and a far backdrop. The relief shapes
 * the terrain, and a Ground made from its land tells all later steps how high and how steep each
 * point is. Structures, trimmings, ribbons and scattered copies are then set on that land, never
 * on one another, since the Ground knows nothing of them. Scattering draws from seeds derived from
 * the recipe, so the order of its entries matters.
 */
#include "bake/model/landscape.h"

#include <algorithm>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/color.h"
#include "bake/model/ground.h"
#include "bake/model/parts.h"
#include "bake/model/terrain.h"
#include "bake/noise.h"

namespace vantorra::bake {
namespace {

constexpr float kSeaBed = -30;
// Limits the search for places: 10 wanted copies get at most 600 tries, so fewer may appear where
// little ground suits.
constexpr int kTriesPerCopy = 60;
constexpr float kRibbonStep = 9;
constexpr float kRibbonLift = 1;

// Off the land, the ground counts as a level sea bed, so callers need no case for a missing spot.
Ground::Spot SpotAt(const Ground& ground, glm::vec2 point) {
    return ground.At(point).value_or(Ground::Spot{kSeaBed, {0, 1, 0}});
}

// Strews copies of one part over the ground that suits it.
class Scatter {
public:
    Scatter(const Recipe& recipe, uint32_t seed, Kitchen& kitchen)
        : _recipe(recipe), _part(MakePart(recipe.Required("part"), kitchen)), _seed(seed), _random(seed * 7919) {
        recipe.AllowKeys({"part", "count", "area", "heights", "slope", "patches", "sizes", "grid", "solid"});
    }

    void AddTo(Mesh& mesh, const Ground& ground, const Relief& relief, float reach) {
        // Center x, center z and radius. The default radius of 1.4 times the reach nearly gets to
        // the corners of the square map.
        const glm::vec3 area = _recipe["area"].Vec3({0, 0, reach * 1.4F});
        int wanted = _recipe.Required("count").Integer();
        for (int tries = wanted * kTriesPerCopy; tries > 0 && wanted > 0; --tries) {
            // Snapped before the tests, so that they judge the place where the copy will really
            // stand.
            const glm::vec2 point = Snap(glm::vec2(area) + glm::vec2{_random.Signed(), _random.Signed()} * area.z);
            if (glm::distance(point, glm::vec2(area)) > area.z ||
                std::max(std::abs(point.x), std::abs(point.y)) > reach)
                continue;
            const Ground::Spot spot = SpotAt(ground, point);
            // Claim comes last because it marks the plot as taken; a point that was turned down
            // earlier must not use one up.
            if (!Suits(point, spot) || relief.IsCleared(point) || !Claim(point)) continue;
            // Over the sea bed a copy is raised to sea level, at height 0.
            AddCopy(mesh, {point.x, std::max(spot.height, 0.0F), point.y});
            --wanted;
        }
    }

private:
    // Buildings stand on a grid, square to it and one to a plot.
    glm::vec2 Snap(glm::vec2 point) const { return _grid > 0 ? glm::round(point / _grid) * _grid : point; }
    // Snapped points on the same plot have equal coordinates, so a second emplace fails and the
    // point is refused. Without a grid nothing is recorded.
    bool Claim(glm::vec2 point) { return _grid <= 0 || _plots.emplace(point.x, point.y).second; }

    // A unit normal's Y is the cosine of the slope, so flatter ground gives larger values: the
    // default limit of 30 degrees asks for at least 0.866. The noise then confines copies to
    // patches, with patches.x as their scale and patches.y as the threshold.
    bool Suits(glm::vec2 point, const Ground::Spot& spot) const {
        return spot.height >= _heights.x && spot.height <= _heights.y && spot.normal.y >= _flatness &&
               FractalNoise(point / _patches.x, 2, _seed) >= _patches.y;
    }

    void AddCopy(Mesh& mesh, glm::vec3 position) {
        // A fresh copy each time, or the brightening below would add up from one copy to the next.
        Mesh part = _part;
        // On a grid the turn is cut to quarters, so a draw of 0.6 becomes 0.5 and the copy stays
        // square to its neighbors.
        const float turn = _grid > 0 ? std::floor(_random.Unit() * 4) / 4 : _random.Unit();
        const float size = _random.Between(_recipe["sizes"].Vec2({1, 1}));
        const glm::vec3 scale(size, size * _random.Between({0.85F, 1.2F}), size);
        const float brightness = _random.Between({0.75F, 1.2F});
        for (Triangle& triangle : part) {
            for (Vertex& corner : triangle.corners) {
                corner.color = Brighten(corner.color, brightness);
            }
        }
        const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1), position), turn * kTurn, {0, 1, 0});
        // The matrices apply from right to left: the part is scaled about its own origin, then
        // turned, then moved into place.
        Append(mesh, part, glm::scale(placed, scale));
    }

    // Must stay the first member, as the part and the settings below are initialized from it in
    // order of declaration.
    Recipe _recipe;
    Mesh _part;
    uint32_t _seed;
    Random _random;
    float _grid = _recipe["grid"].Number();
    glm::vec2 _heights = _recipe["heights"].Vec2({2, 1000});
    glm::vec2 _patches = _recipe["patches"].Vec2({100, -10});
    float _flatness = std::cos(glm::radians(_recipe["slope"].Number(30)));
    std::set<std::pair<float, float>> _plots;
};

// The points of a smooth curve through the [x, z] points of a path.
std::vector<glm::vec2> SmoothPath(const Recipe& path) {
    const int last = static_cast<int>(path.Items().size()) - 1;
    // Clamping repeats the end points, so the first and last legs also have a neighbor on either
    // side.
    const auto point = [&](int index) { return path.At(std::clamp(index, 0, last)).Vec2(); };
    std::vector<glm::vec2> curve;
    for (int leg = 0; leg < last; ++leg) {
        const glm::vec2 from = point(leg);
        const glm::vec2 to = point(leg + 1);
        // Each leg is a cubic Bezier curve whose handles follow the line between the neighboring
        // points, so legs join without a kink. For points at 0, 30 and 60 the first leg gets
        // handles at 5 and 20.
        const glm::vec2 leaving = from + (to - point(leg - 1)) / 6.0F;
        const glm::vec2 arriving = to - (point(leg + 2) - from) / 6.0F;
        const int steps = static_cast<int>(std::ceil(glm::distance(from, to) / kRibbonStep));
        // Leaves out the leg's end, which the next leg adds as its start; the very last point is
        // added after the loops. Two equal points give no steps, and so no division by zero.
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const float s = 1 - t;
            curve.push_back(s * s * s * from + 3 * s * s * t * leaving + 3 * s * t * t * arriving + t * t * t * to);
        }
    }
    curve.push_back(point(last));
    return curve;
}

// A face that is clear at its first two corners.
void AddFadingStrip(Mesh& mesh, const Outline& outline, const Style& style) {
    Mesh strip;
    AddFace(strip, outline, style);
    for (Triangle& triangle : strip) {
        for (Vertex& corner : triangle.corners) {
            // Corners are matched by exact position, since the face arrives here as separate
            // triangles that may each hold an outer corner.
            if (corner.position == outline[0] || corner.position == outline[1]) corner.color.a = 0;
        }
    }
    Append(mesh, strip);
}

// Drapes a road or a lava stream over the ground.
void AddRibbon(Mesh& mesh, const Recipe& ribbon, const Ground& ground) {
    ribbon.AllowKeys({"path", "width", "color", "second", "material", "wobble", "lift", "soft"});
    const std::vector<glm::vec2> curve = SmoothPath(ribbon.Required("path"));
    const Style style = Style().With(ribbon);
    const glm::vec4 second = ribbon["second"] ? ToLinear(ribbon["second"].Color()) : style.color;
    // Finds a point across the ribbon: side -1 and 1 are its edges and 0 is its middle. With a
    // width of 8 and a wobble of 0.1, side 1 lies 8 / 2 * 1.1 = 4.4 from the curve.
    const auto bank = [&](size_t index, float side) {
        const glm::vec2 heading =
            glm::normalize(curve[std::min(index + 1, curve.size() - 1)] - curve[index > 0 ? index - 1 : 0]);
        const float wobble = ribbon["wobble"].Number() * Noise(curve[index] / 25.0F, side > 0);
        const float offset = ribbon["width"].Number(8) / 2 * (side + wobble);
        const glm::vec2 point = curve[index] + glm::vec2(heading.y, -heading.x) * offset;
        // The lift keeps the ribbon from lying in the same plane as the land.
        return glm::vec3(point.x, SpotAt(ground, point).height + ribbon["lift"].Number(kRibbonLift), point.y);
    };
    for (size_t index = 0; index + 1 < curve.size(); ++index) {
        const Style shade{glm::mix(style.color, second, Lattice(index, 0, 5)), style.material};
        if (ribbon["soft"].Flag()) {
            AddFadingStrip(mesh, {bank(index, -1), bank(index + 1, -1), bank(index + 1, 0), bank(index, 0)}, shade);
            // Starts from the far end, so that the outer edge comes first, as AddFadingStrip
            // needs, and the face still winds like the other half.
            AddFadingStrip(mesh, {bank(index + 1, 1), bank(index, 1), bank(index, 0), bank(index + 1, 0)}, shade);
        } else {
            AddFace(mesh, {bank(index, -1), bank(index + 1, -1), bank(index + 1, 1), bank(index, 1)}, shade);
        }
    }
}

// A structure's height counts from the ground under its origin, or from the sea where there is no land.
void AddStructure(Mesh& mesh, const Recipe& part, const Ground& ground, Kitchen& kitchen) {
    const glm::vec3 origin = part["at"].Vec3();
    const float height = std::max(0.0F, SpotAt(ground, {origin.x, origin.z}).height);
    // Only the height is added here; X and Z stay as MakePart returns them.
    Append(mesh, MakePart(part, kitchen), glm::translate(glm::mat4(1), {0, height, 0}));
}

}  // namespace

Model MakeLandscape(const Recipe& recipe, Kitchen& kitchen) {
    recipe.AllowKeys(
        {"seed", "reach", "cell", "floor", "relief", "paint", "ribbons", "scatter", "structures", "trimmings"});
    const Relief relief(recipe);
    const Terrain terrain = MakeTerrain(recipe, relief);
    // Keeps pointers into terrain.land, so the terrain must stay alive and unchanged until the
    // last scatter is done.
    const Ground ground(terrain.land);
    Mesh structures;
    Mesh flora;
    for (const Recipe& part : recipe["structures"].Items()) {
        AddStructure(structures, part, ground, kitchen);
    }
    for (const Recipe& part : recipe["trimmings"].Items()) {
        AddStructure(flora, part, ground, kitchen);
    }
    for (const Recipe& ribbon : recipe["ribbons"].Items()) {
        AddRibbon(flora, ribbon, ground);
    }
    // Leaves room for a seed per scatter: recipe seed 3 gives 301, 302 and so on. Inserting an
    // entry shifts the seeds, and thus the places, of those after it.
    uint32_t seed = recipe["seed"].Integer() * 100;
    for (const Recipe& scatter : recipe["scatter"].Items()) {
        Scatter(scatter, ++seed, kitchen)
            .AddTo(scatter["solid"].Flag() ? structures : flora, ground, relief, recipe["reach"].Number(900));
    }
    return {{{.name = "Land", .mesh = terrain.land},
             {.name = "Structures", .mesh = structures},
             {.name = "Flora", .mesh = flora},
             {.name = "Far", .mesh = terrain.backdrop}}};
}

}  // namespace vantorra::bake
