#pragma once

#include "bake/picture/image.h"
#include "bake/recipe/recipe.h"

namespace vantorra::bake {

// What a layer covers: its figure (circle, rect, polygon, ...) in all its copies, or everything when it names none.
// Coordinates are pixels from the middle of the picture, with Y down.
Mask CoverageOf(const Recipe& layer, glm::ivec2 size);

}  // namespace vantorra::bake
