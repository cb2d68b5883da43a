/*
 * Turns a model into the bytes of a binary glTF file. The Writer's constructor walks the nodes in
 * order; each mesh is split by material into Surfaces, whose vertex streams are appended to one
 * shared buffer and described by views, accessors and primitives that refer to one another by
 * index. Bytes then serializes the finished file. X is negated in positions, normals and node
 * transforms, and the corner order is reversed to match.
 */
#include "bake/model/gltf_writer.h"

#include <algorithm>
#include <sstream>

#include <tiny_gltf.h>

#include "bake/picture/image.h"

namespace vantorra::bake {
namespace {

using PackedColor = glm::vec<4, uint16_t>;

// How many of the latest vertices Add compares with; a fixed window keeps the search short however
// large the surface grows.
constexpr size_t kWeldWindow = 8;

glm::vec3 Mirror(glm::vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

// The vertex streams of all triangles of one node that share a material.
struct Surface {
    // The five vertex streams grow together, so one index is valid in all of them; only the
    // indices outnumber them when vertices are shared.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<PackedColor> colors;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec2> camouflageUvs;
    std::vector<uint32_t> indices;

    // Only the triangles of one facet can share vertices, and they follow one another.
    void Add(const Vertex& vertex, glm::vec3 normal) {
        const glm::vec3 position = Mirror(vertex.position);
        // Stored as 16-bit integers, so 1.0 becomes 65535. The clamp keeps brightened colors from
        // overflowing.
        const PackedColor color = glm::round(glm::clamp(vertex.color, 0.0F, 1.0F) * 65535.0F);
        // Starts at 0 while there are fewer than eight vertices, and with 20 of them looks at 12
        // to 19. Taking the minimum first keeps the unsigned subtraction from wrapping.
        for (size_t index = positions.size() - std::min(positions.size(), kWeldWindow); index < positions.size();
             ++index) {
            if (positions[index] == position && normals[index] == Mirror(normal) && colors[index] == color) {
                indices.push_back(index);
                return;
            }
        }
        indices.push_back(positions.size());
        positions.push_back(position);
        normals.push_back(Mirror(normal));
        colors.push_back(color);
        uvs.push_back(vertex.uv);
        // Worked out from the unmirrored position and normal, unlike the streams above.
        camouflageUvs.push_back(CamouflagePlace(vertex.position, normal));
    }
};

class Writer {
public:
    explicit Writer(const Model& model) : _camouflage(model.camouflage) {
        _file.asset.version = "2.0";
        _file.asset.generator = "vantorra-bake";
        // The buffer and the scene must exist before the first AddNode, which reaches for element
        // 0 of both.
        _file.buffers.emplace_back();
        _file.scenes.emplace_back();
        _file.defaultScene = 0;
        for (const Node& node : model.nodes) {
            AddNode(node);
        }
    }

    std::string Bytes() {
        std::ostringstream stream;
        tinygltf::TinyGLTF writer;
        if (!writer.WriteGltfSceneToStream(&_file, stream, false, true)) throw std::runtime_error("cannot encode glTF");
        return stream.str();
    }

private:
    template <class Container>
    int AddView(const Container& elements) {
        std::vector<unsigned char>& buffer = _file.buffers[0].data;
        tinygltf::BufferView& view = _file.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = buffer.size();
        // The length leaves out the padding added below, so a reader sees only the real elements.
        view.byteLength = elements.size() * sizeof(elements[0]);
        const auto* bytes = reinterpret_cast<const unsigned char*>(elements.data());
        buffer.insert(buffer.end(), bytes, bytes + view.byteLength);
        // Rounds up to a multiple of four, for example 5 bytes to 8, because glTF wants the float
        // and integer data of the next view aligned.
        buffer.resize((buffer.size() + 3) / 4 * 4);
        return static_cast<int>(_file.bufferViews.size()) - 1;
    }

    template <class Element>
    int AddAccessor(const std::vector<Element>& elements, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        tinygltf::Accessor& accessor = _file.accessors.emplace_back();
        // AddView extends other vectors than the accessors, so the reference above stays valid.
        accessor.bufferView = AddView(elements);
        accessor.count = elements.size();
        accessor.type = type;
        accessor.componentType = componentType;
        // Tells readers to divide the integers by 65535, which brings colors back to the range 0
        // to 1.
        accessor.normalized = std::is_same_v<Element, PackedColor>;
        return static_cast<int>(_file.accessors.size()) - 1;
    }

    // Positions need their own method because glTF requires the smallest and largest values on
    // them. The bounds are taken from the mirrored stream, so they match what is stored.
    int AddPositions(const std::vector<glm::vec3>& positions) {
        Bounds bounds;
        for (const glm::vec3& position : positions) {
            bounds.Add(position);
        }
        const int index = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        _file.accessors[index].minValues = {bounds.low.x, bounds.low.y, bounds.low.z};
        _file.accessors[index].maxValues = {bounds.high.x, bounds.high.y, bounds.high.z};
        return index;
    }

    int AddTexture(const Image& picture) {
        tinygltf::Image& image = _file.images.emplace_back();
        // The PNG goes into the same buffer as the vertices, so the file needs no images beside
        // it.
        image.bufferView = AddView(picture.EncodePng());
        image.mimeType = "image/png";
        _file.textures.emplace_back().source = static_cast<int>(_file.images.size()) - 1;
        return static_cast<int>(_file.textures.size()) - 1;
    }

    int MaterialIndex(Material kind) {
        // The index is reserved before the material exists. It is right only because the material
        // is pushed below before any other kind is asked for.
        const auto [entry, isNew] = _materials.emplace(kind, _file.materials.size());
        if (!isNew) return entry->second;
        tinygltf::Material material;
        material.name = kMaterialNames[static_cast<int>(kind)];
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.pbrMetallicRoughness.roughnessFactor = kind == Material::Glass || kind == Material::Metal ? 0.3 : 0.9;
        if (kind == Material::Rotor || kind == Material::Additive) material.alphaMode = "BLEND";
        material.doubleSided = kind == Material::Rotor || kind == Material::Additive;
        // The pattern is optional: with a null pointer the material is written without a texture.
        if (kind == Material::Camo && _camouflage)
            material.pbrMetallicRoughness.baseColorTexture.index = AddTexture(*_camouflage);
        _file.materials.push_back(material);
        return entry->second;
    }

    tinygltf::Primitive AddPrimitive(const Surface& surface, Material material) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = MaterialIndex(material);
        primitive.indices = AddAccessor(surface.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        primitive.attributes["POSITION"] = AddPositions(surface.positions);
        primitive.attributes["NORMAL"] = AddAccessor(surface.normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] =
            AddAccessor(surface.colors, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        // The base color texture reads the first set of coordinates by default, so camouflage
        // takes that place and the model's own coordinates move to the second.
        if (material == Material::Camo) {
            primitive.attributes["TEXCOORD_0"] = AddAccessor(surface.camouflageUvs, TINYGLTF_TYPE_VEC2);
            primitive.attributes["TEXCOORD_1"] = AddAccessor(surface.uvs, TINYGLTF_TYPE_VEC2);
        } else if (material == Material::Rotor) {
            primitive.attributes["TEXCOORD_0"] = AddAccessor(surface.uvs, TINYGLTF_TYPE_VEC2);
        }
        return primitive;
    }

    int AddMesh(const Node& node) {
        std::map<Material, Surface> surfaces;
        for (const Triangle& triangle : node.mesh) {
            // Mirroring one axis turns triangles inside out; swapping two corners makes them face
            // outward again.
            for (const int corner : {0, 2, 1}) {
                surfaces[triangle.material].Add(triangle.corners[corner], triangle.normal);
            }
        }
        tinygltf::Mesh mesh;
        mesh.name = node.name;
        for (auto& [material, surface] : surfaces) {
            mesh.primitives.push_back(AddPrimitive(surface, material));
        }
        _file.meshes.push_back(mesh);
        return static_cast<int>(_file.meshes.size()) - 1;
    }

    void AddNode(const Node& node) {
        tinygltf::Node written;
        written.name = node.name;
        written.translation = {-node.position.x, node.position.y, node.position.z};
        // Under a mirrored X, turns about Y and Z change direction while turns about X keep
        // theirs, so a quarter turn about Y comes out as minus a quarter.
        written.rotation = {node.rotation.x, -node.rotation.y, -node.rotation.z, node.rotation.w};
        if (!node.mesh.empty()) written.mesh = AddMesh(node);
        // Nodes are written in the model's order, so parent indices carry over unchanged, but a
        // parent must come before its children. A negative parent means the root of the scene.
        std::vector<int>& siblings = node.parent < 0 ? _file.scenes[0].nodes : _file.nodes[node.parent].children;
        // Must come before the push below, which can move the nodes and leave this reference
        // dangling.
        siblings.push_back(static_cast<int>(_file.nodes.size()));
        _file.nodes.push_back(written);
    }

    const Image* _camouflage;
    tinygltf::Model _file;
    std::map<Material, int> _materials;
};

}  // namespace

std::string EncodeGltf(const Model& model) {
    return Writer(model).Bytes();
}

}  // namespace vantorra::bake
