#pragma once

#include <string>

#include "bake/recipe/cookbook.h"
#include "bake/sound/signal.h"

namespace vantorra::bake {

// Mixes the layers of a recipe, or speaks its line.
Signal MakeSound(const Recipe& recipe, const Cookbook& cookbook);

std::string EncodeWav(const Signal& signal);

}  // namespace vantorra::bake
