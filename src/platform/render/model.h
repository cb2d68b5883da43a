#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/node.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace vantorra {

// A glTF file, turned into the game's left-handed space. Content makes an object of one with `model: NAME`.
struct Model {
    struct Part {
        // Unique within the model.
        std::string name;
        Vec3 position;
        Quat rotation;
        Vec3 scale = math::kOne;
        Asset<Mesh> mesh;
        // Into `materials`, one for each part of the mesh.
        std::vector<int> materials;
        // Into `parts`.
        std::vector<int> children;
    };

    std::vector<Part> parts;
    std::vector<int> roots;
    // Their names are unique too.
    std::vector<Asset<Material>> materials;

    // Raises an Error that says what is wrong with the file.
    static Model Read(const std::string& path);
    // The asset of that name, read once while recent scenes use it (see content::AssetCache). A missing or broken one
    // is a content error at `asker`. The reference lasts until the next scene.
    static const Model& Get(const std::string& name, const content::Node& asker);

    // Whether anything but the model itself holds one of its meshes or materials.
    bool IsHeld() const;

    Asset<Mesh> FindMesh(std::string_view partName) const;
    Asset<Material> FindMaterial(std::string_view materialName) const;
};

}  // namespace vantorra
