#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace vantorra {
class Camera;
class DrawQueue;

// Anything that cameras draw: meshes, particles, trails, lines, flares, the sea. Disabling it hides it.
class Renderer : public Component {
public:
    // Those that are enabled and active, in no particular order.
    static const std::vector<Renderer*>& Live();

    virtual bool IsHook() const { return false; }
    // Adds what the queue's view can see of this.
    virtual void Submit(DrawQueue& queue) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t _placeAmongLive = 0;
};

// Draws a mesh at its object, each part with the material of the same index.
class MeshRenderer : public Renderer {
public:
    Asset<Mesh> mesh;
    // Shared with the other copies of the model.
    List<Asset<Material>> materials;

    // Replaces the shared material by a copy the first time, so that a change shows only here.
    Asset<Material> OwnMaterial(int index = 0);
    void SetMaterial(Asset<Material> material, int index = 0);
    Bounds WorldBounds() const;

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<MeshRenderer>& type);

private:
    List<Asset<Material>> _owned;
    mutable Bounds _worldBounds;
    mutable const Mesh* _boundedMesh = nullptr;
    mutable int _boundedMeshVersion = 0;
    mutable uint32_t _boundedPose = 0;
};

// A component that gets a call whenever the screen is about to be drawn. Nothing calls it in a headless run.
class DrawingHook : public Renderer {
public:
    virtual void BeforeDrawing() = 0;

    bool IsHook() const final { return true; }
    void Submit(DrawQueue&) final {}
};

}  // namespace vantorra
