#pragma once

#include "platform/render/gltf/accessor.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace vantorra::gltf {

// Points and lines are left out.
bool IsSurface(const tinygltf::Primitive& primitive);

// Adds the primitive as the mesh's next part, mirrored in X.
void AppendPart(const tinygltf::Model& file, const tinygltf::Primitive& primitive, Mesh& mesh);

// The material's name chooses the shader; see docs/rendering.md.
Asset<Material> ReadMaterial(const tinygltf::Model& file, const tinygltf::Material& material,
                             const std::vector<Asset<Texture>>& images);

}  // namespace vantorra::gltf
