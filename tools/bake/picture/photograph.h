#pragma once

#include "bake/picture/image.h"
#include "bake/recipe/recipe.h"

namespace vantorra::bake {

class Kitchen;

// Renders models in sunlight, with shadows, and with sky, haze and sea if the view asks for them.
Image Photograph(const Recipe& view, glm::ivec2 size, Kitchen& kitchen);

}  // namespace vantorra::bake
