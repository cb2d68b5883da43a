#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace vantorra {

// Breaks the small meshes around its object into shards that fly apart. A scene has one, which is moved to wherever
// something blows up: `effect->Object().SetPosition(place); effect->Trigger();`.
class ShatterEffect : public Renderer {
public:
    static inline Ref<ShatterEffect> Instance;

    // Only meshes on a Shatterable object, or below one, that lies within `radius` break.
    float radius = 4;
    float force = 22;
    float gravity = 30;
    float life = 2.5F;
    int shardsPerMesh = 14;

    void Trigger();
    int ShardCount() const { return static_cast<int>(_shards.size()); }

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<ShatterEffect>& type);

private:
    struct Shard {
        Asset<Mesh> mesh;
        Asset<Material> material;
        Vec3 origin;
        Vec3 velocity;
        Vec3 spin;
        float birth = 0;
    };

    void OnCreate() override { Instance = this; }
    void OnFrame() override;
    void Break(const MeshRenderer& renderer);

    std::vector<Shard> _shards;
};

// Marks what a ShatterEffect may break.
class Shatterable : public Component {};

}  // namespace vantorra
