#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace vantorra {

// A shader with values for its named properties. Renderers share materials until one asks for its own.
// In content: {shader: Additive, _TintColor: "#ff8020", _MainTex: hud/dot}, or just a shader's name.
class Material {
public:
    using Property = std::variant<float, Color, Vec4, Mat4, Asset<Texture>>;

    std::string name;

    // With the shader's properties at their defaults. Raises an Error for an unknown shader.
    static Asset<Material> Create(std::string_view shaderName);
    static Asset<Material> Load(const content::Node& node);
    Asset<Material> Copy() const;

    const Shader& GetShader() const { return *_shader; }
    const std::string& ShaderName() const { return _shader->name; }

    bool Has(std::string_view property) const { return Find(property) != nullptr; }
    const Property* Find(std::string_view property) const;

    // A missing property reads as 0, white or no texture. Setting one adds it.
    float GetFloat(std::string_view property) const;
    Color GetColor(std::string_view property = "_Color") const;
    Asset<Texture> GetTexture(std::string_view property = "_MainTex") const;
    void SetFloat(std::string_view property, float value) { Set(property, value); }
    void SetColor(std::string_view property, Color color) { Set(property, color); }
    void SetTexture(std::string_view property, Asset<Texture> texture) { Set(property, std::move(texture)); }
    void SetMatrix(std::string_view property, const Mat4& matrix) { Set(property, matrix); }

    Vec2 TextureOffset(std::string_view texture = "_MainTex") const;
    Vec2 TextureScale(std::string_view texture = "_MainTex") const;
    void SetTextureOffset(std::string_view texture, Vec2 offset);
    void SetTextureScale(std::string_view texture, Vec2 scale);

private:
    void Set(std::string_view property, Property value);
    Vec4 Tiling(std::string_view texture) const;

    Asset<Shader> _shader;
    std::vector<std::pair<std::string, Property>> _properties;
};

}  // namespace vantorra
