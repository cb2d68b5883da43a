#pragma once

#include <string_view>

#include "platform/render/mesh.h"

namespace vantorra {

// The plain meshes that effects and the sky are made of, by the names that mesh.h lists. Empty for any other name.
Asset<Mesh> FindShape(std::string_view name);

// A flat disc of radius 1 around the origin, whose rings are dense in the middle and wide at the rim.
const Asset<Mesh>& SeaDisc();

}  // namespace vantorra
