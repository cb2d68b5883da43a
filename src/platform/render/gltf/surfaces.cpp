/*
 * Turns glTF primitives into parts of a mesh and glTF materials into the game's own. AppendPart
 * reads a primitive's attributes and triangles, mirrors them along x and adds them to a mesh that
 * may already hold other parts. ReadMaterial picks a shader by the start of the material's name,
 * or else by its transparency and lighting, then sets colour and texture. Vertex and material
 * colours pass through the same conversion from linear to screen values.
 */
#include "platform/render/gltf/surfaces.h"

#include <numeric>

namespace vantorra::gltf {
namespace {

constexpr Vec3 kMirror{-1, 1, 1};
// Lies outside the 0 to 1 that a picture covers, for vertices without second coordinates.
constexpr Vec2 kOutsideDecal{-1, -1};

struct NamedLook {
    std::string_view prefix;
    std::string_view shader;
    float reflection = 0;
};

// The first prefix that fits wins, so one that begins with another must stand before it. Case
// counts, and "camo_dark" fits "camo".
constexpr NamedLook kNamedLooks[] = {
    {"camo", "Vehicle Multilayer", 1},
    {"glass", "Glossy", 3},
    {"metal", "Glossy", 1.3F},
    {"glow", "Unlit"},
    {"blur", "Blended"},
    {"rotor", "Rotor"},
    {"additive", "Additive"},
    {"decal", "Vehicle Multilayer Decal"},
};

// Files hold linear colours, while the game lights the colours that the screen shows.
float ToScreenShade(float linear) {
    // The sRGB curve: 0.5 becomes about 0.735. Values near zero, and negative ones, take the
    // straight line, so pow never gets a negative base.
    return linear <= 0.0031308F ? linear * 12.92F : 1.055F * std::pow(linear, 1 / 2.4F) - 0.055F;
}

// Alpha is not a shade of light and stays as it is.
Color ToScreenColor(Vec4 linear) {
    return {ToScreenShade(linear.r), ToScreenShade(linear.g), ToScreenShade(linear.b), linear.a};
}

std::vector<Vec4> ReadAttribute(const tinygltf::Model& file, const tinygltf::Primitive& primitive, const char* name,
                                size_t vertexCount) {
    const auto found = primitive.attributes.find(name);
    // Empty can only mean that the attribute is absent, since an accessor without elements is
    // refused in Locate.
    if (found == primitive.attributes.end()) return {};
    std::vector<Vec4> values = ReadVectors(file, found->second);
    if (values.size() != vertexCount) throw Error(fmt::format("{} does not match the positions", name));
    return values;
}

std::vector<uint32_t> ReadTriangles(const tinygltf::Model& file, const tinygltf::Primitive& primitive,
                                    size_t vertexCount) {
    std::vector<uint32_t> given(vertexCount);
    // Without indices the vertices are used in their order.
    std::iota(given.begin(), given.end(), 0);
    if (primitive.indices >= 0) given = ReadIndices(file, primitive.indices);
    // Neither source of indices can be empty, as Locate demands at least one element, so there is
    // always a largest one to read.
    if (*std::max_element(given.begin(), given.end()) >= vertexCount) throw Error("an index is out of range");

    // Mirroring turns every triangle over, so two corners change places.
    std::vector<uint32_t> triangles;
    const bool isFan = primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN;
    const bool isStrip = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP;
    for (size_t i = 0; i + 2 < given.size(); i += isFan || isStrip ? 1 : 3) {
        // Every second triangle of a strip is already turned over, so it keeps its order: the
        // strip 0 1 2 3 gives 0 2 1 and 1 2 3. A fan starts each triangle at its first corner, and
        // corners left over at the end are dropped.
        const size_t swap = isStrip ? i % 2 : 0;
        triangles.insert(triangles.end(), {given[isFan ? 0 : i], given[i + 2 - swap], given[i + 1 + swap]});
    }
    return triangles;
}

NamedLook LookOf(const tinygltf::Material& material) {
    // A known name outranks the file's alpha mode and unlit mark.
    for (const NamedLook& look : kNamedLooks) {
        if (material.name.starts_with(look.prefix)) return look;
    }
    const bool isUnlit = material.extensions.contains("KHR_materials_unlit");
    if (material.alphaMode != "OPAQUE") return {"", isUnlit ? "Blended" : "Blended Lit"};
    return {"", isUnlit ? "Unlit" : "Lit"};
}

template <class T>
void Append(std::vector<T>& to, const std::vector<T>& items) {
    to.insert(to.end(), items.begin(), items.end());
}

}  // namespace

bool IsSurface(const tinygltf::Primitive& primitive) {
    // The modes below triangles are points and lines.
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

void AppendPart(const tinygltf::Model& file, const tinygltf::Primitive& primitive, Mesh& mesh) {
    const std::vector<Vec4> positions = ReadVectors(file, primitive.attributes.at("POSITION"));
    const size_t count = positions.size();
    const std::vector<Vec4> normals = ReadAttribute(file, primitive, "NORMAL", count);
    const std::vector<Vec4> uvs = ReadAttribute(file, primitive, "TEXCOORD_0", count);
    const std::vector<Vec4> secondUvs = ReadAttribute(file, primitive, "TEXCOORD_1", count);
    const std::vector<Vec4> colors = ReadAttribute(file, primitive, "COLOR_0", count);

    // Collects this primitive alone, numbered from 0. The reading that throws on bad data is over
    // before the mesh is first changed.
    Mesh part;
    part.indices = ReadTriangles(file, primitive, count);
    for (size_t i = 0; i < count; ++i) {
        part.positions.push_back(Vec3(positions[i]) * kMirror);
        if (!normals.empty()) part.normals.push_back(Vec3(normals[i]) * kMirror);
        if (!uvs.empty()) part.uvs.emplace_back(uvs[i]);
        if (!secondUvs.empty()) part.secondUvs.emplace_back(secondUvs[i]);
        mesh.colors.push_back(colors.empty() ? kOpaqueWhite : ToPixel(ToScreenColor(colors[i])));
    }
    // Needs the mirrored positions and the turned triangles, so it comes after both.
    if (normals.empty()) part.RecomputeNormals();

    // Taken before the positions grow: with 100 vertices present, this part's index 5 becomes 105.
    // The part's range likewise has to be noted before its indices are added.
    const size_t first = mesh.positions.size();
    mesh.parts.push_back({static_cast<int>(mesh.indices.size()), static_cast<int>(part.indices.size())});
    for (const uint32_t index : part.indices) {
        mesh.indices.push_back(static_cast<uint32_t>(first + index));
    }
    Append(mesh.positions, part.positions);
    Append(mesh.normals, part.normals);

    // Texture coordinates take no memory until some part has them.
    const auto appendOptional = [&](std::vector<Vec2>& to, const std::vector<Vec2>& given, Vec2 absent) {
        if (to.empty() && given.empty()) return;
        // Fills in for earlier parts, and the second resize for this one. If 100 vertices had none
        // and 50 now bring theirs, the list gets 100 absent values and then the 50. A later part
        // of 30 without any extends it to 180.
        to.resize(first, absent);
        Append(to, given);
        to.resize(first + count, absent);
    };
    appendOptional(mesh.uvs, part.uvs, Vec2(0));
    appendOptional(mesh.secondUvs, part.secondUvs, kOutsideDecal);
}

Asset<Material> ReadMaterial(const tinygltf::Model& file, const tinygltf::Material& material,
                             const std::vector<Asset<Texture>>& images) {
    const NamedLook look = LookOf(material);
    const Asset<Material> result = Material::Create(look.shader);
    // Shaders differ in their properties, so each is asked before a value is set or a name chosen.
    if (result->Has("_ReflPower")) result->SetFloat("_ReflPower", look.reflection);

    const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
    if (const std::vector<double>& factor = surface.baseColorFactor; factor.size() == 4) {
        const Color color = ToScreenColor({factor[0], factor[1], factor[2], factor[3]});
        result->SetColor(result->Has("_TintColor") ? "_TintColor" : "_Color", color);
    }
    if (surface.baseColorTexture.index >= 0) {
        // A glTF texture only refers to an image, and the images here are in the order of the
        // file's.
        const int image = At(file.textures, surface.baseColorTexture.index, "texture").source;
        result->SetTexture(result->Has("_CamoTex") ? "_CamoTex" : "_MainTex", At(images, image, "image"));
    }
    return result;
}

}  // namespace vantorra::gltf
