#pragma once

#include <string_view>

#include "platform/render/renderer.h"

namespace vantorra {

// Holds the picture of the surroundings that the scene's aircraft reflect.
class CubemapController : public Component {
public:
    static constexpr std::string_view CubemapPropName = "_Cube";

    Asset<Texture> Cubemap;

    void SetupMaterials(const List<Ref<MeshRenderer>>& renderers) const;

    static void Describe(Type<CubemapController>& type);
};

}  // namespace vantorra
