#pragma once

#include "bake/model/model.h"

namespace vantorra::bake {

class Kitchen;

// Adds a list of parts to a node of the model. A part with `node` becomes a node of its own, below the enclosing one.
void AddParts(Model& model, int node, const Recipe& parts, const Style& style, Kitchen& kitchen);

// One part, with all that is inside it, as a single mesh.
Mesh MakePart(const Recipe& part, Kitchen& kitchen);

}  // namespace vantorra::bake
