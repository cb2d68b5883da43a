/*
 * Builds materials from a shader's property list or from content, and keeps their values by name
 * in a small list searched from the front. Create fills in the defaults, and Load overrides them
 * on a copy. The getters go through Find and the setters through Set, and texture tiling is stored
 * beside the other values under a derived name.
 */
#include "platform/render/material.h"

#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/render/model.h"

namespace vantorra {
namespace {

constexpr Vec4 kPlainTiling{1, 1, 0, 0};

// A property's name tells its kind.
Material::Property DefaultOf(std::string_view property) {
    // The order counts: a name that ends in "Color" is a colour even if it also contains "Tex".
    if (property.ends_with("Color")) return colors::kWhite;
    if (strings::Contains(property, "Tex") || property == "_Cube" || property == "_MatCap") return Asset<Texture>();
    return property == "_Blend" ? 0.0F : 1.0F;
}

// The tiling of "_MainTex" is kept as "_MainTex_Tiling", a Vec4 with the scale in x and y and the
// offset in z and w.
std::string TilingOf(std::string_view texture) {
    return std::string(texture) + "_Tiling";
}

// A name with a '#' picks a material out of a model: "car#Paint" is the material "Paint" of the
// model "car". Without one it names a shader, and a new material is made with its defaults.
Asset<Material> LoadByName(const content::Node& node) {
    const std::string& name = node.Text();
    const size_t mark = name.find('#');
    if (mark == name.npos) return Material::Create(Shader::Load(node)->name);

    const Asset<Material> material = Model::Get(name.substr(0, mark), node).FindMaterial(name.substr(mark + 1));
    if (!material) node.Fail(fmt::format("there is no material '{}'", name));
    return material;
}

}  // namespace

Asset<Material> Material::Create(std::string_view shaderName) {
    auto material = std::make_shared<Material>();
    material->_shader = Shader::Find(shaderName);
    if (!material->_shader) throw Error(fmt::format("there is no shader '{}'", shaderName));

    const Shader& shader = *material->_shader;
    material->name = shader.name;
    for (const std::string& property : strings::Split(shader.properties + ' ' + shader.optionalTexture, ' ')) {
        if (!property.empty()) material->Set(property, DefaultOf(property));
    }
    return material;
}

Asset<Material> Material::Load(const content::Node& node) {
    if (node.IsNull()) return {};
    if (node.IsScalar()) return LoadByName(node);
    if (!node["shader"]) node.Fail("a material needs a 'shader'");

    // The name may lead to a material that belongs to a model, so the values are set on a copy. A
    // bare name, handled above, returns the material itself.
    const Asset<Material> material = LoadByName(node["shader"])->Copy();
    for (const auto& [property, value, line] : node.Entries()) {
        if (property == "shader") continue;
        // The default already stored tells which kind of value to read from the content, so a
        // property has to exist before content can set it.
        const Property* known = material->Find(property);
        if (!known) value.Fail(fmt::format("the shader '{}' has no property '{}'", material->ShaderName(), property));
        if (std::holds_alternative<float>(*known)) {
            material->SetFloat(property, value.Float());
        } else if (std::holds_alternative<Color>(*known)) {
            material->SetColor(property, value.AsColor());
        } else {
            material->SetTexture(property, Texture::Load(value));
        }
    }
    return material;
}

Asset<Material> Material::Copy() const {
    return std::make_shared<Material>(*this);
}

// The pointer leads into the property list, so it may dangle once Set adds a property.
const Material::Property* Material::Find(std::string_view property) const {
    for (const auto& [key, value] : _properties) {
        if (key == property) return &value;
    }
    return nullptr;
}

float Material::GetFloat(std::string_view property) const {
    // std::get_if gives null for a null pointer as well as for another kind, so a property of the
    // wrong type reads like a missing one.
    const float* value = std::get_if<float>(Find(property));
    return value ? *value : 0;
}

Color Material::GetColor(std::string_view property) const {
    const Color* value = std::get_if<Color>(Find(property));
    return value ? *value : colors::kWhite;
}

Asset<Texture> Material::GetTexture(std::string_view property) const {
    const Asset<Texture>* value = std::get_if<Asset<Texture>>(Find(property));
    return value ? *value : nullptr;
}

Vec2 Material::TextureOffset(std::string_view texture) const {
    const Vec4 tiling = Tiling(texture);
    return {tiling.z, tiling.w};
}

Vec2 Material::TextureScale(std::string_view texture) const {
    return Vec2(Tiling(texture));
}

void Material::SetTextureOffset(std::string_view texture, Vec2 offset) {
    // Scale and offset share one value, so the half that is not being set is read back first. An
    // offset of (0.5, 0) on an untouched texture stores (1, 1, 0.5, 0).
    Set(TilingOf(texture), Vec4(TextureScale(texture), offset));
}

void Material::SetTextureScale(std::string_view texture, Vec2 scale) {
    Set(TilingOf(texture), Vec4(scale, TextureOffset(texture)));
}

// Replaces the whole variant, so a value of another kind also changes the property's kind.
void Material::Set(std::string_view property, Property value) {
    for (auto& [key, known] : _properties) {
        if (key != property) continue;
        known = std::move(value);
        return;
    }
    _properties.emplace_back(property, std::move(value));
}

Vec4 Material::Tiling(std::string_view texture) const {
    const Vec4* tiling = std::get_if<Vec4>(Find(TilingOf(texture)));
    return tiling ? *tiling : kPlainTiling;
}

}  // namespace vantorra
