/*
 * Converts colors between display values and linear light with a plain power curve, and scales
 * brightness, leaving alpha as it is.
 */
#pragma once

#include <glm/glm.hpp>

namespace vantorra::bake {

constexpr float kGamma = 2.2F;

inline glm::vec4 ToLinear(glm::vec4 color) {
    return {glm::pow(glm::vec3(color), glm::vec3(kGamma)), color.a};
}

inline glm::vec4 ToDisplay(glm::vec4 color) {
    // The clamp comes first because a negative base has no real power here.
    return {glm::pow(glm::clamp(glm::vec3(color), 0.0F, 1.0F), glm::vec3(1 / kGamma)), color.a};
}

inline glm::vec4 Brighten(glm::vec4 color, float factor) {
    return {glm::vec3(color) * factor, color.a};
}

}  // namespace vantorra::bake
