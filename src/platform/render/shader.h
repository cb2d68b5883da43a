#pragma once

#include <string>
#include <string_view>

#include "platform/content/asset.h"

namespace vantorra {

// A way of drawing a surface. docs/rendering.md lists them with their properties. In content it is its name.
struct Shader {
    // In the order of drawing.
    enum class Stage { Solid, Sky, SkyVeil, Veil };

    std::string name;
    // The file in content/shaders, and the macros that it is compiled with.
    std::string file;
    std::string macros;
    Stage stage = Stage::Solid;
    bool isTwoSided = false;

    // Empty for an unknown name.
    static Asset<Shader> Find(std::string_view name);
    static Asset<Shader> Load(const content::Node& node);

    // Switches that hold for all shaders.
    static constexpr std::string_view kShadowsOn = "DYNAMIC_SHADOWS_ON";
    static void SetKeyword(std::string_view keyword, bool isOn);
    static bool IsKeywordOn(std::string_view keyword);
};

}  // namespace vantorra
