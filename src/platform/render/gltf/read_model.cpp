/*
 * Builds a Model from a glTF file, all of it in the constructor of a ModelReader that is used
 * once. Parsing decodes the pictures through a callback, the materials then pick up those
 * pictures, and last the scene's nodes are walked from the roots down, each becoming a part with
 * its mesh. The order matters: materials look pictures up by index, and meshes take the number of
 * the fallback material from the finished list.
 */
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <set>

#include "platform/base/strings.h"
#include "platform/render/gltf/surfaces.h"
#include "platform/render/model.h"

namespace vantorra {
namespace {

// Bounds the recursion of ReadPart. Roots have depth 0, so a node at depth 100 is still read and
// one at 101 is refused.
constexpr int kDeepestTree = 100;

// Content addresses parts and materials by name, and gives some characters a meaning of their own.
std::string Unique(std::string name, const char* fallback, std::set<std::string>& taken) {
    std::replace_if(
        name.begin(), name.end(), [](char letter) { return std::string_view("/#$").find(letter) != std::string::npos; },
        '_');
    if (name.empty()) name = fallback;
    std::string unique = name;
    // Counts up until the set accepts a name: three nodes called "Wheel" become "Wheel", "Wheel_2"
    // and "Wheel_3". A number that the file already used is passed over in the same way.
    for (int number = 2; !taken.insert(unique).second; ++number) {
        unique = fmt::format("{}_{}", name, number);
    }
    return unique;
}

void ReadPose(const tinygltf::Node& node, Model::Part& part) {
    if (node.matrix.size() == 16) {
        Vec3 skew;
        Vec4 perspective;
        glm::decompose(Mat4(glm::make_mat4(node.matrix.data())), part.scale, part.rotation, part.position, skew,
                       perspective);
    }
    // Separate values, where given, replace what the matrix yielded.
    if (node.translation.size() == 3) part.position = glm::make_vec3(node.translation.data());
    if (node.scale.size() == 3) part.scale = glm::make_vec3(node.scale.data());
    if (const std::vector<double>& turn = node.rotation; turn.size() == 4) {
        // The file stores x, y, z, w, but the constructor takes w first.
        part.rotation = glm::dquat(turn[3], turn[0], turn[1], turn[2]);
    }
    // Mirrors the pose along x, as kMirror does to the vertices in surfaces.cpp; the two must
    // agree. A turn about x stays as it is, while one of 90 degrees about y becomes -90.
    // Subtracting from 0 keeps a zero from turning into -0.
    part.position.x = 0 - part.position.x;
    part.rotation = Quat(part.rotation.w, part.rotation.x, 0 - part.rotation.y, 0 - part.rotation.z);
}

class ModelReader {
public:
    explicit ModelReader(const std::string& path) {
        Parse(path);
        ReadMaterials();
        // The default scene is -1 when the file names none, and the first scene is taken then.
        const int scene = std::max(_file.defaultScene, 0);
        for (const int node : gltf::At(_file.scenes, scene, "scene").nodes) {
            _model.roots.push_back(ReadPart(node, 0));
        }
    }

    Model Take() { return std::move(_model); }

private:
    static bool DecodePicture(tinygltf::Image*, int index, std::string* problem, std::string*, int, int,
                              const unsigned char* bytes, int size, void* reader) {
        std::vector<Asset<Texture>>& images = static_cast<ModelReader*>(reader)->_images;
        // The parser calls this while it is still reading the file, so the list grows to whatever
        // index arrives.
        images.resize(std::max<size_t>(images.size(), index + 1));
        images[index] = Texture::Decode({reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)});
        if (!images[index]) *problem = "a picture is neither PNG nor JPEG";
        return static_cast<bool>(images[index]);
    }

    void Parse(const std::string& path) {
        tinygltf::TinyGLTF parser;
        parser.SetImageLoader(DecodePicture, this);
        std::string problem;
        std::string warning;
        const bool isRead = path.ends_with(".glb") ? parser.LoadBinaryFromFile(&_file, &problem, &warning, path)
                                                   : parser.LoadASCIIFromFile(&_file, &problem, &warning, path);
        if (!isRead) throw Error(problem.empty() ? "it is no glTF file" : strings::Split(problem, '\n').front());
        // Gives each image an entry, empty if it never came to DecodePicture, so that every valid
        // image index can be looked up.
        _images.resize(_file.images.size());
    }

    // The last one is for primitives that name none.
    void ReadMaterials() {
        _file.materials.emplace_back();
        std::set<std::string> names;
        for (const tinygltf::Material& material : _file.materials) {
            _model.materials.push_back(gltf::ReadMaterial(_file, material, _images));
            _model.materials.back()->name = Unique(material.name, "material", names);
        }
    }

    int ReadPart(int nodeIndex, int depth) {
        const tinygltf::Node& node = gltf::At(_file.nodes, nodeIndex, "node");
        // A node met twice is part of a cycle or has two parents. The set spans all roots, so they
        // cannot share a node either.
        if (!_visited.insert(nodeIndex).second || depth > kDeepestTree) throw Error("its nodes do not form a tree");

        Model::Part part{.name = Unique(node.name, "Node", _partNames)};
        ReadPose(node, part);
        if (node.mesh >= 0) ReadMesh(node.mesh, part);
        for (const int child : node.children) {
            // Children enter the list before their parent: a root with two leaves gets index 2,
            // after 0 and 1. The part stays a local until then, as the recursion may move the
            // list's storage.
            part.children.push_back(ReadPart(child, depth + 1));
        }
        _model.parts.push_back(std::move(part));
        return static_cast<int>(_model.parts.size()) - 1;
    }

    void ReadMesh(int meshIndex, Model::Part& part) {
        // Nodes can share a mesh. The first one fills it, and later ones only collect their
        // materials.
        const bool isNew = !_meshes.contains(meshIndex);
        if (isNew) _meshes[meshIndex] = Mesh::Create();
        Mesh& mesh = *_meshes[meshIndex];

        const int plainMaterial = static_cast<int>(_model.materials.size()) - 1;
        for (const tinygltf::Primitive& primitive : gltf::At(_file.meshes, meshIndex, "mesh").primitives) {
            if (!gltf::IsSurface(primitive)) continue;
            // The fallback sits just past the file's own materials, so with three of them a
            // primitive that names number 3 would find it by mistake without this check.
            if (primitive.material >= plainMaterial) gltf::RaiseMissing("material", primitive.material);
            // One entry for each surface, in the order in which AppendPart adds the mesh's parts,
            // so the two lists match by position.
            part.materials.push_back(primitive.material < 0 ? plainMaterial : primitive.material);
            if (isNew) gltf::AppendPart(_file, primitive, mesh);
        }
        if (isNew) {
            mesh.name = part.name;
            mesh.MarkChanged();
        }
        if (!mesh.parts.empty()) part.mesh = _meshes[meshIndex];
    }

    tinygltf::Model _file;
    Model _model;
    std::vector<Asset<Texture>> _images;
    std::map<int, Asset<Mesh>> _meshes;
    std::set<int> _visited;
    std::set<std::string> _partNames;
};

}  // namespace

Model Model::Read(const std::string& path) {
    return ModelReader(path).Take();
}

}  // namespace vantorra
