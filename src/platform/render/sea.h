#pragma once

#include "platform/render/renderer.h"

namespace vantorra {

// Water at its object's height, from under the camera to the horizon. The meshes of `land` give it shallows and surf.
class Sea : public Renderer {
public:
    Ref<SceneObject> land;
    Color deep{0.04F, 0.35F, 0.55F};
    Color shallow{0.25F, 0.8F, 0.78F};
    // The water has its deep colour from this depth on.
    float clearDepth = 18;
    // How far from the shore the breakers start.
    float surfWidth = 28;

    const Asset<Material>& GetMaterial();

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<Sea>& type);

private:
    void ChartCoast();

    Asset<Material> _material;
    bool _isCharted = false;
};

}  // namespace vantorra
