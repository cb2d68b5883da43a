/*
 * Computes the height of a point from a list of features read once from the recipe. The
 * constructor turns hills, ridges and flats into paths with a radius and a height, and NearestOn
 * finds where such a path bears most on the point. HeightAt starts from the noisy floor and lets
 * the features act in turn, so a flat cuts into what came before it and a later hill can rise from
 * it.
 */
#include "bake/model/relief.h"

#include <algorithm>

#include "bake/noise.h"

namespace vantorra::bake {
namespace {

constexpr float kWarpWavelength = 170;
constexpr float kShelfSlope = 0.3F;
constexpr float kFarthestShelf = 150;

// Curve points must ascend in x. With (0, 1) and (1, 0), position 0.25 gives 0.75; past the last
// point, or with fewer than two points, the result is 0.
float Follow(const std::vector<glm::vec2>& curve, float position) {
    for (size_t index = 1; index < curve.size(); ++index) {
        const glm::vec2 from = curve[index - 1];
        const glm::vec2 to = curve[index];
        if (position <= to.x) return glm::mix(from.y, to.y, (position - from.x) / (to.x - from.x));
    }
    return 0;
}

}  // namespace

Relief::Relief(const Recipe& landscape)
    : _seed(landscape["seed"].Integer()), _floor(landscape["floor"].Vec3({-30, 0, 200})) {
    for (const Recipe& item : landscape["relief"].Items()) {
        item.AllowKeys({"hills", "ridge", "flat", "profile", "blend", "warp", "rough", "grain", "cleared"});
        Feature feature{.flat = static_cast<bool>(item["flat"]),
                        .cleared = item["cleared"].Flag(),
                        .blend = item["blend"].Number(40),
                        .warp = item["warp"].Number(),
                        .rough = item["rough"].Number(),
                        .grain = item["grain"].Number(130)};
        for (const Recipe& point : item["profile"].Items()) {
            feature.profile.push_back(point.Vec2());
        }
        // Each hill becomes a feature of its own, with a path of one point and the item's
        // settings; the ridge or flat of the same item follows them.
        for (const Recipe& hill : item["hills"].Items()) {
            _features.push_back(feature);
            _features.back().path = {hill.Vec4()};
        }
        for (const Recipe& point : item[feature.flat ? "flat" : "ridge"].Items()) {
            feature.path.push_back(point.Vec4());
        }
        if (!feature.path.empty()) _features.push_back(feature);
    }
}

Relief::Nearest Relief::NearestOn(const Feature& feature, glm::vec2 point) {
    const glm::vec4 first = feature.path[0];
    Nearest best{glm::distance(point, glm::vec2(first)), first.z, first.w};
    for (size_t index = 1; index < feature.path.size(); ++index) {
        const glm::vec4 from = feature.path[index - 1];
        const glm::vec4 to = feature.path[index];
        const glm::vec2 leg = to - from;
        const float along = std::clamp(glm::dot(point - glm::vec2(from), leg) / glm::dot(leg, leg), 0.0F, 1.0F);
        const glm::vec4 onLeg = glm::mix(from, to, along);
        const float distance = glm::distance(point, glm::vec2(onLeg));
        // Compares distance / radius without dividing: 30 from a place of radius 100 (0.3) beats
        // 20 from one of radius 40 (0.5), as 30 * 40 < 20 * 100.
        if (distance * best.radius < best.distance * onLeg.z) best = {distance, onLeg.z, onLeg.w};
    }
    return best;
}

// Beyond its radius a hill goes on under water as a shelf. Roughness spares the lowlands, so that beaches stay smooth.
float Relief::Raised(const Feature& feature, const Nearest& nearest, glm::vec2 point) const {
    // Returning here also keeps a radius of 0 out of the division below. At 100 past the edge the
    // shelf lies at -30.
    if (nearest.distance >= nearest.radius) return (nearest.radius - nearest.distance) * kShelfSlope;
    const float share = Follow(feature.profile, nearest.distance / nearest.radius);
    const float roughness = feature.rough * glm::smoothstep(0.03F, 0.3F, share);
    return nearest.height * share * glm::mix(1.0F, RidgedNoise(point / feature.grain, 3, _seed + 7), roughness);
}

float Relief::HeightAt(glm::vec2 point) const {
    const glm::vec2 warp(FractalNoise(point / kWarpWavelength, 3, _seed + 20),
                         FractalNoise(point / kWarpWavelength, 3, _seed + 30));
    float height = _floor.x + _floor.y * FractalNoise(point / _floor.z, 3, _seed);
    for (const Feature& feature : _features) {
        const Nearest nearest = NearestOn(feature, point + warp * feature.warp);
        if (feature.flat) {
            // Within the radius the flat's height holds fully; with a blend of 40 it counts for
            // half at 20 beyond the edge and for nothing from 40 on.
            height = glm::mix(nearest.height, height,
                              glm::smoothstep(0.0F, feature.blend, nearest.distance - nearest.radius));
        } else if (nearest.distance < nearest.radius + kFarthestShelf) {
            height = std::max(height, Raised(feature, nearest, point));
        }
    }
    return height;
}

// Tests the plain path and radius, without the warp and blend that HeightAt applies.
bool Relief::IsCleared(glm::vec2 point) const {
    return std::any_of(_features.begin(), _features.end(), [&](const Feature& feature) {
        if (!feature.cleared) return false;
        const Nearest nearest = NearestOn(feature, point);
        return nearest.distance < nearest.radius;
    });
}

}  // namespace vantorra::bake
