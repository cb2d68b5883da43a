#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"

namespace vantorra {

// A way of drawing a surface. docs/rendering.md lists them with their properties. In content it is its name.
struct Shader {
    // In the order of drawing.
    enum class Stage { Solid, Water, Sky, SkyDisc, Clouds, Veil };

    std::string name;
    // The file in content/shaders, and the macros that it is compiled with.
    std::string file;
    std::string macros;
    Stage stage = Stage::Solid;
    bool isTwoSided = false;
    // A texture that is costly to read, and the macro that is added only for materials that have it.
    std::string optionalTexture;
    std::string optionalMacro;
    // The names of the other properties.
    std::string properties;

    static const std::vector<Asset<Shader>>& All();
    // Empty for an unknown name.
    static Asset<Shader> Find(std::string_view name);
    static Asset<Shader> Load(const content::Node& node);

    // Switches that hold for all shaders.
    static constexpr std::string_view kShadowsOn = "DYNAMIC_SHADOWS_ON";
    static void SetKeyword(std::string_view keyword, bool isOn);
    static bool IsKeywordOn(std::string_view keyword);
};

}  // namespace vantorra
