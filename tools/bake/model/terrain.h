#pragma once

#include "bake/model/model.h"
#include "bake/model/relief.h"

namespace vantorra::bake {

// The painted, faceted surface of a relief: a fine mesh where the battle is and a coarse backdrop around it.
struct Terrain {
    Mesh land;
    Mesh backdrop;
};

Terrain MakeTerrain(const Recipe& landscape, const Relief& relief);

}  // namespace vantorra::bake
