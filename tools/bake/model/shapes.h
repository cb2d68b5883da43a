#pragma once

#include "bake/model/model.h"

namespace vantorra::bake {

// The mesh of the one shape that a part names (box, loft, lathe, ...), or an empty mesh when it names none.
Mesh MakeShape(const Recipe& part, const Style& style);

}  // namespace vantorra::bake
