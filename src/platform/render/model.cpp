/*
 * Reads models through a cache and turns a model's tree into an object definition for content. A
 * `model` key reaches the writer through the source registered below; the writer gets the model
 * from Get, walks down from its roots and names meshes and materials by address instead of holding
 * them. IsHeld tells the cache whether a model is in use, by setting each asset's hold count
 * against the holds that the model has itself.
 */
#include "platform/render/model.h"

#include <map>

#include "platform/content/library.h"

namespace vantorra {
namespace {

using content::Node;

// Writes a model's tree as the object definition that a designer would have written for it.
class DefinitionWriter {
public:
    explicit DefinitionWriter(const Node& key)
        : _name(key.Text()), _model(Model::Get(_name, key)), _place(key.GetPlace()) {}

    Node Write() const { return Node::MapOf({Entry("children", Children(_model.roots))}, _place); }

private:
    Node::Entry Entry(std::string key, Node value) const { return {std::move(key), std::move(value), _place.line}; }
    // For a model `ship` and a member `Hull` this gives `ship#Hull`.
    Node Address(const std::string& member) const { return Node::Scalar(_name + '#' + member, _place); }
    Node Numbers(Vec3 vector) const { return Node::Numbers({vector.x, vector.y, vector.z}, _place); }

    Node Children(const std::vector<int>& indices) const {
        std::vector<Node::Entry> children;
        for (const int index : indices) {
            children.push_back(Entry(_model.parts[index].name, Object(_model.parts[index])));
        }
        return Node::MapOf(std::move(children), _place);
    }

    // Calls Children, which calls it again for each child, so the indices in a model's `children`
    // must not form a cycle.
    Node Object(const Model::Part& part) const {
        const Quat& turn = part.rotation;
        std::vector<Node::Entry> keys = {
            Entry("position", Numbers(part.position)),
            Entry("rotation", Node::Numbers({turn.x, turn.y, turn.z, turn.w}, _place)),
            Entry("scale", Numbers(part.scale)),
        };
        // A part without a mesh is written all the same, because its children are placed relative
        // to it.
        if (part.mesh) keys.push_back(Entry("MeshRenderer", RendererFields(part)));
        if (!part.children.empty()) keys.push_back(Entry("children", Children(part.children)));
        return Node::MapOf(std::move(keys), _place);
    }

    Node RendererFields(const Model::Part& part) const {
        std::vector<Node> materials;
        // The order is kept, since a renderer matches materials to the parts of the mesh by index.
        for (const int index : part.materials) {
            materials.push_back(Address(_model.materials[index]->name));
        }
        // The mesh goes by the name of its part, which is also what FindMesh compares.
        return Node::MapOf({Entry("mesh", Address(part.name)), Entry("materials", Node::ListOf(materials, _place))},
                           _place);
    }

    // Must stay above `_model`: fields are initialised in the order of declaration, and the model
    // is looked up by this name.
    std::string _name;
    const Model& _model;
    Node::Place _place;
};

[[maybe_unused]] const bool kSourceAdded = [] {
    content::AddObjectSource("model", [](const Node& key) { return DefinitionWriter(key).Write(); });
    return true;
}();

}  // namespace

const Model& Model::Get(const std::string& name, const content::Node& asker) {
    static content::AssetCache<Model> known([](const Model& model) { return model.IsHeld(); });
    if (const Model* found = known.Find(name)) return *found;

    const std::string file = content::FindAssetFile("models", name);
    if (file.empty()) asker.Fail(fmt::format("there is no model '{}'", name));
    try {
        // Read runs before Add, so a file that raises an error leaves nothing in the cache.
        return known.Add(name, Read(file));
    } catch (const Error& error) {
        asker.Fail(fmt::format("the model '{}' is broken: {}", name, error.what()));
    }
}

bool Model::IsHeld() const {
    // Parts may share a mesh.
    std::map<const Mesh*, long> ownHolds;
    for (const Part& part : parts) {
        if (part.mesh) ++ownHolds[part.mesh.Get()];
    }
    // Two parts with one mesh hold it twice: a count of 2 is then the model's own, and 3 means
    // that something else has it too. A material is held once, by its place in `materials`, so
    // there the limit is 1.
    const auto isHeld = [](const auto& asset, long own) { return asset.HoldCount() > own; };
    return std::any_of(parts.begin(), parts.end(),
                       [&](const Part& part) { return part.mesh && isHeld(part.mesh, ownHolds[part.mesh.Get()]); }) ||
           std::any_of(materials.begin(), materials.end(),
                       [&](const Asset<Material>& material) { return isHeld(material, 1); });
}

// The result is empty both when no part has the name and when the part has no mesh.
Asset<Mesh> Model::FindMesh(std::string_view partName) const {
    for (const Part& part : parts) {
        if (part.name == partName) return part.mesh;
    }
    return {};
}

Asset<Material> Model::FindMaterial(std::string_view materialName) const {
    for (const Asset<Material>& material : materials) {
        if (material->name == materialName) return material;
    }
    return {};
}

}  // namespace vantorra
