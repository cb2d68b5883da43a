#pragma once

#include "bake/model/model.h"

namespace vantorra::bake {

class Kitchen;

// A whole map with the sea at height 0: the nodes Land and Structures (solid), Flora and Far (only seen).
Model MakeLandscape(const Recipe& recipe, Kitchen& kitchen);

}  // namespace vantorra::bake
