/*
 * Turns a view recipe into an image by finding the nearest solid triangle behind each pixel and
 * lighting it. Photograph builds a Studio, which merges the listed models into one mesh, and aims
 * a Lens at it. CastShadows has to run before Expose, because shading reads the sun's lens and
 * depth map that it fills. Expose draws solid surfaces, sea and sky first, then lays see-through
 * triangles over them, tested against the depths of that first pass.
 */
#include "bake/picture/photograph.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/color.h"
#include "bake/kitchen.h"
#include "bake/noise.h"
#include "bake/picture/rasteriser.h"

namespace vantorra::bake {
namespace {

constexpr int kOversampling = 2;
constexpr float kInfinity = 1e9F;
constexpr float kPylonDrop = 0.2F;
constexpr float kRotorOpacity = 0.13F;
constexpr float kShallowDepth = 22;
constexpr float kFoamDepth = 1.1F;

// The fallback is already linear, while a colour from the recipe is sRGB and has to be converted.
glm::vec3 LinearColor(const Recipe& color, glm::vec3 fallback) {
    return color ? glm::vec3(ToLinear(color.Color())) : fallback;
}

glm::vec4 ColorAt(const Triangle& triangle, glm::vec3 weights) {
    const auto& [a, b, c] = triangle.corners;
    return a.color * weights.x + b.color * weights.y + c.color * weights.z;
}

// Colours are linear, and the factor of 1.25 lets sunlight exceed 1 before ToDisplay. A `sea`
// entry makes the view outdoors: without one there is no haze, water or sky backdrop, though Sky
// still colours reflections.
struct Weather {
    glm::vec3 toSun;
    glm::vec3 sun;
    glm::vec3 shade;
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 deep;
    glm::vec3 shallow;
    float haze;
    bool outdoors;

    explicit Weather(const Recipe& recipe)
        : toSun(glm::normalize(recipe["sun_at"].Vec3({0.35F, 0.8F, 0.5F}))),
          sun(LinearColor(recipe["sun"], {1, 0.93F, 0.8F}) * 1.25F),
          shade(LinearColor(recipe["shade"], {0.42F, 0.5F, 0.64F})),
          zenith(LinearColor(recipe["sky"].At(0), {0.25F, 0.5F, 0.9F})),
          horizon(LinearColor(recipe["sky"].At(1), {0.8F, 0.85F, 0.9F})),
          deep(LinearColor(recipe["sea"].At(0), {})),
          shallow(LinearColor(recipe["sea"].At(1), {})),
          haze(recipe["haze"].Number(kInfinity)),
          outdoors(static_cast<bool>(recipe["sea"])) {
        recipe.AllowKeys({"sun_at", "sun", "shade", "sky", "sea", "haze"});
    }

    // Expects a unit direction. The zenith colour is reached at a height of 1 / 2.2, about 0.45,
    // and at 0.1 the square root already gives it a share of 0.47.
    glm::vec3 Sky(glm::vec3 direction) const {
        const float towardsSun = std::max(0.0F, glm::dot(direction, toSun));
        const glm::vec3 clear = glm::mix(horizon, zenith, std::sqrt(std::clamp(direction.y * 2.2F, 0.0F, 1.0F)));
        return clear + sun * 0.3F * std::pow(towardsSun, 24.0F);
    }

    glm::vec3 CloudySky(glm::vec3 direction) const {
        // Dividing by the height projects the direction onto a flat cloud layer, so clouds crowd
        // together towards the horizon, where the 0.12 keeps the divisor above zero.
        const glm::vec2 overhead = glm::vec2(direction.x, direction.z) / (std::abs(direction.y) + 0.12F);
        const float cloud = glm::smoothstep(0.12F, 0.4F, FractalNoise(overhead * 0.8F, 4, 11));
        return glm::mix(Sky(direction), horizon * 0.75F + sun * 0.25F,
                        cloud * glm::smoothstep(0.0F, 0.1F, direction.y) * 0.85F);
    }

    // At the haze distance exp(-3) leaves 5% of the colour, at half of it 47%. The direction is
    // flattened so that far things fade into the horizon and not into the sky above or below them.
    glm::vec3 Hazed(glm::vec3 color, glm::vec3 direction, float distance) const {
        if (!outdoors) return color;
        const float thickness = distance / haze;
        return glm::mix(Sky({direction.x, 0, direction.z}), color, std::exp(-3 * thickness * thickness));
    }
};

// The nearest solid triangle behind one pixel.
struct Sample {
    float distance = kInfinity;
    int triangle = -1;
    glm::vec3 weights;
};

// Everything in one view: the placed models, their shadows and the light.
class Studio {
public:
    Studio(const Recipe& view, Kitchen& kitchen) : _weather(view["weather"]) {
        for (const Recipe& entry : view.Required("models").Items()) {
            Place(entry, kitchen);
        }
    }

    const Mesh& Scenery() const { return _mesh; }

    // The sun is a camera 30 radii away with a field of view of 2/30 radians, so it covers about
    // 30 * 2/30 = 2 radii at the middle, with nearly parallel rays. Facing is not tested here, so
    // both sides of a triangle cast shadows.
    void CastShadows(glm::vec3 middle, float radius, int resolution) {
        constexpr float kSunDistance = 30;
        _sunLens.emplace(middle + _weather.toSun * radius * kSunDistance, middle, glm::degrees(2 / kSunDistance),
                         glm::ivec2(resolution));
        _shadows = Mask(glm::ivec2(resolution), kInfinity);
        _shadowTexel = 2 * radius / resolution;
        for (const Triangle& triangle : _mesh) {
            if (!triangle.IsSolid()) continue;
            Rasterise(triangle, *_sunLens, [&](int x, int y, float distance, glm::vec3) {
                _shadows.At(x, y) = std::min(_shadows.At(x, y), distance);
            });
        }
    }

    Image Expose(const Lens& lens) const {
        Raster<Sample> samples = FindSurfaces(lens);
        Image image(lens.size);
        samples.ForEach([&](int x, int y, const Sample& sample) {
            image.At(x, y) = ToDisplay(See(sample, lens.eye, lens.Ray(x, y)));
        });
        for (const Triangle& triangle : _mesh) {
            if (triangle.IsSolid()) continue;
            Rasterise(triangle, lens, [&](int x, int y, float distance, glm::vec3 weights) {
                if (distance < samples.At(x, y).distance) AddVeil(image, x, y, triangle, weights);
            });
        }
        return image;
    }

private:
    void Place(const Recipe& entry, Kitchen& kitchen) {
        entry.AllowKeys({"model", "at", "turn", "scale", "hide", "camouflage", "pylons"});
        const Model& model = kitchen.ModelNamed(entry.Required("model"));
        std::vector<std::string> hidden;
        for (const Recipe& name : entry["hide"].Items()) {
            hidden.push_back(name.Word());
        }
        Append(_mesh, model.Flatten(hidden), PlacementOf(entry));
        for (const Node& node : model.nodes) {
            const Recipe load = entry["pylons"][node.name];
            if (!load) continue;
            // The drop is applied before the entry's placement, so it is measured in the model's
            // own coordinates.
            const glm::mat4 hanging = glm::translate(PlacementOf(entry), node.position - glm::vec3(0, kPylonDrop, 0));
            Append(_mesh, kitchen.ModelNamed(load).Flatten(), hanging);
        }
        // resize gives this value to the new triangles alone, so earlier models keep theirs: after
        // 100 triangles, a model of 50 fills entries 100 to 149. It must follow both kinds of
        // Append above, and hung loads thus get the carrier's camouflage.
        _camouflages.resize(_mesh.size(),
                            entry["camouflage"] ? &kitchen.PictureNamed(entry["camouflage"]) : model.camouflage);
    }

    Raster<Sample> FindSurfaces(const Lens& lens) const {
        Raster<Sample> samples(lens.size);
        for (int index = 0; index < static_cast<int>(_mesh.size()); ++index) {
            const auto& [a, b, c] = _mesh[index].corners;
            const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // Drops triangles that are edge-on or turned away from the eye, so the corner order
            // must make this cross product point out of the model.
            if (!_mesh[index].IsSolid() || glm::dot(facing, a.position - lens.eye) >= 0) continue;
            Rasterise(_mesh[index], lens, [&](int x, int y, float distance, glm::vec3 weights) {
                if (distance < samples.At(x, y).distance) samples.At(x, y) = {distance, index, weights};
            });
        }
        return samples;
    }

    static void AddVeil(Image& image, int x, int y, const Triangle& triangle, glm::vec3 weights) {
        if (triangle.material == Material::Rotor) {
            image.Blend(x, y, {0.1F, 0.11F, 0.12F, kRotorOpacity});
            return;
        }
        // Other veils add light instead of covering. Alpha rises too, so they show on an empty
        // background: a light with alpha 0.5 turns 0 into 0.5.
        const glm::vec4 light = ToDisplay(ColorAt(triangle, weights));
        image.At(x, y) = glm::min(image.At(x, y) + glm::vec4(glm::vec3(light), 1) * light.a, 1.0F);
    }

    // Returns 0 to 1 in quarters, one for each of four samples around the point, which softens
    // shadow edges. The point is first moved 2.5 texels along the normal and one towards the sun,
    // or surfaces would shadow themselves through the coarse map. What falls outside the map
    // counts as lit.
    float Sunlight(glm::vec3 point, glm::vec3 normal) const {
        const glm::vec3 seen = _sunLens->Project(point + (normal * 2.5F + _weather.toSun) * _shadowTexel);
        float lit = 0;
        for (const glm::vec2& offset : {glm::vec2(-0.7F, -0.3F), {0.3F, -0.7F}, {0.7F, 0.3F}, {-0.3F, 0.7F}}) {
            const glm::ivec2 texel = glm::vec2(seen) + offset;
            lit += !_shadows.Contains(texel.x, texel.y) || _shadows.At(texel.x, texel.y) > seen.z ? 0.25F : 0;
        }
        return lit;
    }

    glm::vec3 Albedo(const Sample& sample, glm::vec3 point) const {
        const Triangle& triangle = _mesh[sample.triangle];
        const glm::vec3 color = ColorAt(triangle, sample.weights);
        const Image* camouflage = _camouflages[sample.triangle];
        if (triangle.material != Material::Camo || !camouflage) return color;
        return color * glm::vec3(ToLinear(camouflage->Tiled(CamouflagePlace(point, triangle.normal))));
    }

    glm::vec3 ShadeSurface(const Sample& sample, glm::vec3 point, glm::vec3 direction) const {
        const Triangle& triangle = _mesh[sample.triangle];
        const glm::vec3 albedo = Albedo(sample, point);
        if (triangle.material == Material::Glow) return albedo;
        const glm::vec3 normal = triangle.normal;
        const float sunlight = std::max(0.0F, glm::dot(normal, _weather.toSun)) * Sunlight(point, normal);
        // Shade comes mostly from above: its factor is 1 for a normal straight up, 0.75 for a wall
        // and 0.5 straight down.
        const glm::vec3 color = albedo * (_weather.sun * sunlight + _weather.shade * (0.75F + 0.25F * normal.y));
        if (triangle.material == Material::Paint) return color;

        const glm::vec3 mirrored = glm::reflect(direction, normal);
        const float gloss = triangle.material == Material::Glass ? 0.3F : 0.04F;
        const float glint = std::pow(std::max(0.0F, glm::dot(mirrored, _weather.toSun)), 10.0F);
        return color + gloss * (_weather.Sky(mirrored) * glm::smoothstep(-0.7F, 0.5F, mirrored.y) +
                                _weather.sun * glint * 2.0F);
    }

    // `point` lies on the surface, and `depth` is how far below it the view ray ended, so water
    // pales over shallow ground. A depth of 11, half of kShallowDepth, mixes the two colours
    // evenly.
    glm::vec3 ShadeSea(glm::vec3 point, glm::vec3 direction, float depth) const {
        const glm::vec2 spot(point.x, point.z);
        const glm::vec2 ripple(Noise(spot / 9.0F, 1), Noise(spot / 7.0F, 2));
        const glm::vec3 normal = glm::normalize(glm::vec3(ripple.x * 0.06F, 1, ripple.y * 0.06F));
        const glm::vec3 mirrored = glm::reflect(direction, normal);
        glm::vec3 water = glm::mix(_weather.shallow, _weather.deep, glm::smoothstep(0.0F, kShallowDepth, depth));
        if (depth < kFoamDepth * (1 + ripple.x * 0.6F))
            water = glm::mix(water, _weather.shade + _weather.sun * 0.5F, 0.7F);
        water *= 0.6F + 0.4F * Sunlight(point, {0, 1, 0});
        const float grazing = std::pow(1 - std::abs(glm::dot(direction, normal)), 6.0F);
        const float glint = std::pow(std::max(0.0F, glm::dot(mirrored, _weather.toSun)), 120.0F);
        return glm::mix(water, _weather.Sky(mirrored), grazing * 0.6F) + _weather.sun * glint * 0.6F;
    }

    glm::vec4 See(const Sample& sample, glm::vec3 eye, glm::vec3 ray) const {
        const glm::vec3 direction = glm::normalize(ray);
        const glm::vec3 point = eye + ray * sample.distance;
        // The sea is the plane at height 0, and a ray from above that ends below it has crossed
        // it, even if it hit a submerged triangle. From height 10, a ray falling 0.5 per unit
        // crosses at 20. A ray that hits nothing ends at kInfinity, so a downward one still finds
        // the sea.
        if (_weather.outdoors && point.y < 0) {
            const float distance = -eye.y / ray.y;
            return {_weather.Hazed(ShadeSea(eye + ray * distance, direction, -point.y), direction, distance), 1};
        }
        if (sample.triangle >= 0)
            return {_weather.Hazed(ShadeSurface(sample, point, direction), direction, sample.distance), 1};
        return _weather.outdoors ? glm::vec4(_weather.CloudySky(direction), 1) : glm::vec4(0);
    }

    Weather _weather;
    Mesh _mesh;
    // Parallel to _mesh, with one entry per triangle and null for no camouflage. The studio does
    // not own the pictures, so they must outlive it.
    std::vector<const Image*> _camouflages;
    // Empty until CastShadows runs, which Sunlight depends on.
    std::optional<Lens> _sunLens;
    Mask _shadows{{0, 0}};
    float _shadowTexel = 0;
};

}  // namespace

// With `eye` and `target` the camera stands where it is told; with `from` it looks from that side and frames the
// models.
Image Photograph(const Recipe& view, glm::ivec2 size, Kitchen& kitchen) {
    view.AllowKeys({"models", "weather", "eye", "target", "from", "fov", "fill", "shadows"});
    Studio studio(view, kitchen);
    const Bounds bounds = BoundsOf(studio.Scenery());
    const float radius = glm::length(bounds.Size()) / 2;
    const glm::vec3 target = view["target"].Vec3(bounds.Middle());
    const glm::vec3 eye = view["eye"].Vec3(target + glm::normalize(view["from"].Vec3({1, 0.4F, 0.8F})) * radius * 4.0F);
    Lens lens(eye, target, view["fov"].Number(40), size * kOversampling);
    // Framing zooms and shifts the picture without moving the eye. An explicit eye skips it and so
    // keeps the exact field of view.
    if (!view["eye"]) lens.Frame(studio.Scenery(), view["fill"].Number(0.94F));
    // A smaller `shadows` radius gives finer texels around the target. A picture 1000 wide is
    // rendered at 2000, which the cap reduces to a map of 1536.
    studio.CastShadows(target, view["shadows"].Number(radius), std::min(lens.size.x, 1536));
    return studio.Expose(lens).Shrunk(size);
}

}  // namespace vantorra::bake
