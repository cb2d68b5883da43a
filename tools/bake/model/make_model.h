#pragma once

#include "bake/model/model.h"

namespace vantorra::bake {

class Kitchen;

// Builds a model from its recipe: a set of parts, a landscape, or the wreck of another model.
Model MakeModel(const Recipe& recipe, Kitchen& kitchen);

}  // namespace vantorra::bake
