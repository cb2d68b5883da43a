/*
 * Turns a layer into a coverage mask, mostly by way of signed distances. FigureOf supplies a
 * distance function with its reach, DrawCopies places it once or repeatedly, and DrawFigure
 * samples it at the pixel centres and merges it into the mask. Lettering and blotches write to the
 * mask without a distance function.
 */
#include "bake/picture/figures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "bake/noise.h"
#include "bake/picture/lettering.h"

namespace vantorra::bake {
namespace {

using Points = std::vector<glm::vec2>;

// A figure is known by the distance to its edge, negative inside; nothing of it lies farther out than its reach.
struct Figure {
    // Empty when the layer names no figure, which CoverageOf checks before drawing.
    std::function<float(glm::vec2)> distance;
    float reach = 0;
};

// As Y points down, positive degrees turn clockwise on the picture: (1, 0) turned by 90 becomes
// (0, 1).
glm::vec2 Turned(glm::vec2 point, float degrees) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

// A path of fewer than two points has no legs and stays 1e9 away, so nothing of it is drawn.
float DistanceToPath(const Points& path, glm::vec2 point) {
    float nearest = 1e9F;
    for (size_t index = 1; index < path.size(); ++index) {
        const glm::vec2 leg = path[index] - path[index - 1];
        const float along = std::clamp(glm::dot(point - path[index - 1], leg) / glm::dot(leg, leg), 0.0F, 1.0F);
        nearest = std::min(nearest, glm::distance(point, path[index - 1] + leg * along));
    }
    return nearest;
}

// Counts the edges to the right of the point; an odd number means inside. The loop has to end with
// its first point again, which PathFigure sees to.
bool Encloses(const Points& loop, glm::vec2 point) {
    bool inside = false;
    for (size_t index = 1; index < loop.size(); ++index) {
        const glm::vec2 from = loop[index - 1];
        const glm::vec2 to = loop[index];
        // Skips edges that do not cross the point's row. This includes level ones, for which the
        // division below would be by zero, and counts a corner shared by two edges correctly.
        if ((from.y > point.y) == (to.y > point.y)) continue;
        if (point.x < glm::mix(from.x, to.x, (point.y - from.y) / (to.y - from.y))) inside = !inside;
    }
    return inside;
}

Figure PathFigure(Points path, bool filled) {
    if (filled && !path.empty()) path.push_back(path.front());
    float reach = 0;
    for (const glm::vec2& point : path) {
        reach = std::max(reach, glm::length(point));
    }
    return {[=](glm::vec2 point) { return DistanceToPath(path, point) * (filled && Encloses(path, point) ? -1 : 1); },
            reach};
}

Points PointsOf(const Recipe& list) {
    Points points;
    for (const Recipe& point : list.Items()) {
        points.push_back(point.Vec2());
    }
    return points;
}

// [tips, outer radius, inner radius]; without the inner radius it is a regular polygon.
Points StarPoints(glm::vec3 star) {
    Points points;
    for (int tip = 0; tip < star.x; ++tip) {
        points.push_back(Turned({0, -star.y}, 360 * tip / star.x));
        // The inner points lie halfway between tips: with 5 tips the first is at 36 degrees,
        // between those at 0 and 72.
        if (star.z > 0) points.push_back(Turned({0, -star.z}, 360 * (tip + 0.5F) / star.x));
    }
    return points;
}

// [radius, from, to], in degrees clockwise from the top.
Points ArcPoints(glm::vec3 arc) {
    constexpr int kSteps = 16;
    Points points;
    for (int step = 0; step <= kSteps; ++step) {
        points.push_back(Turned({0, -arc.x}, glm::mix(arc.y, arc.z, static_cast<float>(step) / kSteps)));
    }
    return points;
}

Figure FigureOf(const Recipe& layer) {
    if (const Recipe circle = layer["circle"]) {
        const glm::vec2 radii = circle.Vec2();
        // Exact for a circle. For an ellipse the edge is right but other distances are
        // approximate: with radii 20 and 10 the point (10, 0) counts as 5 inside.
        return {[=](glm::vec2 point) { return (glm::length(point / radii) - 1) * std::min(radii.x, radii.y); },
                std::max(radii.x, radii.y)};
    }
    if (const Recipe rect = layer["rect"]) {
        const float round = layer["round"].Number();
        const glm::vec2 half = rect.Vec2() * 0.5F;
        const auto distance = [=](glm::vec2 point) {
            // Measures from a rectangle shrunk by `round` and takes the rounding off again at the
            // end. With half sizes 10 and 5 and a rounding of 2, the point (12, 0) gives (4, -3),
            // so the distance is 4 - 2 = 2.
            const glm::vec2 outside = glm::abs(point) - half + round;
            return glm::length(glm::max(outside, 0.0F)) + std::min(std::max(outside.x, outside.y), 0.0F) - round;
        };
        return {distance, glm::length(half)};
    }
    if (layer["polygon"]) return PathFigure(PointsOf(layer["polygon"]), true);
    if (layer["star"]) return PathFigure(StarPoints(layer["star"].Vec3()), true);
    if (layer["line"]) return PathFigure(PointsOf(layer["line"]), false);
    if (layer["arc"]) return PathFigure(ArcPoints(layer["arc"].Vec3()), false);
    return {};
}

void DrawFigure(Mask& mask, const Figure& figure, const Recipe& layer, glm::vec2 at, float turn, float flip) {
    const float stroke = layer["stroke"].Number();
    const float softness = layer["soft"].Number(1);
    const float scale = layer["scale"].Number(1);
    const glm::vec2 middle = glm::vec2(mask.Size()) * 0.5F + at * glm::vec2(flip, 1);
    // Adds room for the stroke and the soft edge, so that the box of visited pixels does not cut
    // them off.
    const float reach = figure.reach * scale + stroke + softness + 1;
    const glm::ivec2 low = glm::max(glm::ivec2(middle - reach), 0);
    const glm::ivec2 high = glm::min(glm::ivec2(middle + reach), mask.Size() - 1);
    // Undoes the placing of the figure: it maps a pixel offset back through the flip, the turn and
    // the scale. The columns are the images of the X and Y axes.
    const glm::mat2 toFigure(Turned({flip / scale, 0}, -turn), Turned({0, 1 / scale}, -turn));
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            // The function answers in the figure's own units; the factor brings the distance back
            // to pixels, so edges stay equally sharp at any scale.
            float distance = figure.distance(toFigure * (glm::vec2(x, y) + 0.5F - middle)) * scale;
            // Turns the distance to the edge into the distance to a band of the stroke's width
            // centred on it.
            if (stroke > 0) distance = std::abs(distance) - stroke / 2;
            // A sharp edge fades over one pixel: distance 0 gives 0.5 and distance 0.25 gives
            // 0.25. A softness of 4 spreads the fade from 2 pixels inside to 2 pixels outside.
            const float coverage = softness > 1 ? glm::smoothstep(0.5F, -0.5F, distance / softness) : 0.5F - distance;
            // The present value is the lower bound, so overlapping copies keep the greater
            // coverage and do not add up.
            mask.At(x, y) = std::clamp(coverage, mask.At(x, y), 1.0F);
        }
    }
}

// Tiling patches for camouflage: `blotches` across and down, of which `cover` sets the size and `blocks` the grain.
void DrawBlotches(Mask& mask, const Recipe& layer) {
    constexpr int kOctaves = 3;
    const glm::ivec2 period = layer["blotches"].Vec2();
    // A larger cover lowers the threshold, so more of the noise passes it; the default gives 0.1.
    const float threshold = 0.5F - layer["cover"].Number(0.4F);
    const int block = std::max(1, layer["blocks"].Integer(1));
    const uint32_t seed = layer["seed"].Integer();
    const float sharpness = block > 1 ? 1000 : 40;
    mask.ForEach([&](int x, int y, float& coverage) {
        // Integer division snaps pixels to the corner of their block: with blocks of 4, x = 7
        // reads x = 4. The picture's full width then spans exactly one period of the noise.
        const glm::vec2 point = glm::vec2(glm::ivec2(x, y) / block * block * period) / glm::vec2(mask.Size());
        coverage = std::clamp((FractalNoise(point + 0.37F * seed, kOctaves, seed, period) - threshold) * sharpness,
                              0.0F, 1.0F);
    });
}

void DrawCopies(Mask& mask, const Figure& figure, const Recipe& layer) {
    const Recipe repeat = layer["repeat"];
    repeat.AllowKeys({"count", "at", "turn"});
    for (int copy = 0; copy < repeat["count"].Integer(1); ++copy) {
        const float spin = repeat["turn"].Number() * copy;
        // `turn` swings the copies around the middle and `at` moves them in a straight line. A
        // count of 6 with a turn of 60 makes a ring; copy 0 stays where the layer puts it.
        const glm::vec2 at = Turned(layer["at"].Vec2(), spin) + repeat["at"].Vec2() * static_cast<float>(copy);
        DrawFigure(mask, figure, layer, at, layer["turn"].Number() + spin, 1);
        if (layer["mirror"].Flag()) DrawFigure(mask, figure, layer, at, layer["turn"].Number() + spin, -1);
    }
}

}  // namespace

Mask CoverageOf(const Recipe& layer, glm::ivec2 size) {
    Mask mask(size);
    if (layer["text"] || layer["symbol"]) {
        DrawLettering(mask, layer, glm::vec2(size) * 0.5F + layer["at"].Vec2());
    } else if (layer["blotches"]) {
        DrawBlotches(mask, layer);
    } else if (const Figure figure = FigureOf(layer); figure.distance) {
        DrawCopies(mask, figure, layer);
    } else {
        // Returns before `outside` is applied, which would turn full coverage into none.
        return Mask(size, 1);
    }
    // Inverts only after all copies are merged, so what remains is the area outside every one of
    // them.
    if (layer["outside"].Flag()) mask.ForEach([](int, int, float& coverage) { coverage = 1 - coverage; });
    return mask;
}

}  // namespace vantorra::bake
