#pragma once

#include "bake/picture/image.h"
#include "bake/recipe/recipe.h"

namespace vantorra::bake {

class Kitchen;

// Paints the layers of a recipe, bottom first: flat figures, lettering, other pictures and views of models.
Image MakePicture(const Recipe& recipe, Kitchen& kitchen);

}  // namespace vantorra::bake
