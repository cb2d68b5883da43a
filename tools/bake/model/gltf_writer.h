#pragma once

#include <string>

#include "bake/model/model.h"

namespace vantorra::bake {

// The model as a binary glTF file. That format is right-handed, so X is mirrored on the way out.
std::string EncodeGltf(const Model& model);

}  // namespace vantorra::bake
