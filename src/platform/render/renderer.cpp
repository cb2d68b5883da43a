/*
 * Keeps the list of live renderers, and submits meshes with world bounds that are recomputed only
 * when needed. OnEnable appends a renderer and notes its index; OnDisable uses that index to
 * remove it without a search, which changes the order of the others. It also hands physics a
 * function that collects drawn triangles for mesh colliders.
 */
#include "platform/render/renderer.h"

#include "platform/physics/collider.h"
#include "platform/render/draw_queue.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Mesh colliders are made of what is drawn.
void AddDrawnTriangles(const SceneObject& object, std::string_view nodes, const Mat4& toOwnSpace,
                       std::vector<Vec3>& corners) {
    for (const Ref<MeshRenderer>& renderer : object.GetAllInChildren<MeshRenderer>()) {
        // `nodes` is a prefix: `hull` takes in both `hull` and `hull_low`.
        if (!renderer->mesh || !renderer->Object().Name().starts_with(nodes)) continue;
        const Mesh& mesh = *renderer->mesh;
        const Mat4 placement = toOwnSpace * renderer->Object().WorldMatrix();
        // Shared vertices are written out again for each index, so every three corners in a row
        // are one triangle.
        for (const std::uint32_t index : mesh.indices) {
            corners.emplace_back(placement * Vec4(mesh.positions[index], 1));
        }
    }
}

const bool kDrawsMeshColliders = (physics::MeshCollider::drawnTriangles = AddDrawnTriangles, true);

std::vector<Renderer*>& LiveRenderers() {
    // Made on first use, so it exists however early a renderer asks for it.
    static std::vector<Renderer*> live;
    return live;
}

}  // namespace

REGISTER_COMPONENT(MeshRenderer);

const std::vector<Renderer*>& Renderer::Live() {
    return LiveRenderers();
}

void Renderer::OnEnable() {
    _placeAmongLive = LiveRenderers().size();
    LiveRenderers().push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& live = LiveRenderers();
    // A renderer that is not in the list at its noted index is left alone, so a second call does
    // no harm.
    if (_placeAmongLive >= live.size() || live[_placeAmongLive] != this) return;
    // The last renderer moves into the gap and must learn its new index, or its own removal would
    // miss it. If this one is the last, both assignments change nothing.
    live.back()->_placeAmongLive = _placeAmongLive;
    live[_placeAmongLive] = live.back();
    live.pop_back();
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    DESCRIBE_FIELDS(mesh, materials);
}

Asset<Material> MeshRenderer::OwnMaterial(int index) {
    _owned.resize(materials.size());
    // `_owned` remembers the copy, so later calls return the same one. After SetMaterial puts
    // another material in the slot the two differ, and that one is copied in turn. The slot must
    // exist and hold a material.
    if (materials[index] != _owned[index]) materials[index] = _owned[index] = materials[index]->Copy();
    return materials[index];
}

void MeshRenderer::SetMaterial(Asset<Material> material, int index) {
    if (index >= materials.Count()) materials.resize(index + 1);
    materials[index] = std::move(material);
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {Object().Position(), Object().Position()};
    const uint32_t pose = Object().PoseVersion();
    // The box depends on the mesh, its content and the object's pose, so a change in any of the
    // three renews it.
    if (_boundedMesh != mesh.Get() || _boundedMeshVersion != mesh->Version() || _boundedPose != pose) {
        _worldBounds = Transformed(mesh->GetBounds(), Object().WorldMatrix());
        _boundedMesh = mesh.Get();
        _boundedMeshVersion = mesh->Version();
        _boundedPose = pose;
    }
    return _worldBounds;
}

void MeshRenderer::Submit(DrawQueue& queue) {
    if (mesh) queue.AddMesh(*mesh, materials, Object().WorldMatrix(), WorldBounds());
}

}  // namespace vantorra
