#pragma once

#include "bake/picture/image.h"
#include "bake/recipe/recipe.h"

namespace vantorra::bake {

// Draws a layer's `text` (in ASCII) or its `symbol` (a glyph name of the symbol font), centred on a point.
void DrawLettering(Mask& mask, const Recipe& layer, glm::vec2 middle);

}  // namespace vantorra::bake
