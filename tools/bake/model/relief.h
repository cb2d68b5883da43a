#pragma once

#include <vector>

#include "bake/recipe/recipe.h"

namespace vantorra::bake {

// The height of a landscape above the sea: a rolling floor, on which hills and ridges are raised and flats (bases,
// lakes, river beds) are levelled, in the order of the recipe.
class Relief {
public:
    explicit Relief(const Recipe& landscape);

    float HeightAt(glm::vec2 point) const;

    // Whether the point lies on a flat that must stay free of scenery.
    bool IsCleared(glm::vec2 point) const;

private:
    struct Feature {
        std::vector<glm::vec4> path;  // x, z, radius, height
        std::vector<glm::vec2> profile;
        bool flat = false;
        bool cleared = false;
        float blend = 0;
        float warp = 0;
        float rough = 0;
        float grain = 0;
    };

    struct Nearest {
        float distance;
        float radius;
        float height;
    };

    static Nearest NearestOn(const Feature& feature, glm::vec2 point);
    float Raised(const Feature& feature, const Nearest& nearest, glm::vec2 point) const;

    uint32_t _seed;
    glm::vec3 _floor;  // level, swell, wavelength
    std::vector<Feature> _features;
};

}  // namespace vantorra::bake
