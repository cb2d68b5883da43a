#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace vantorra {

enum class LightKind { Directional, Point };
DESCRIBE_ENUM(LightKind, Directional, Point);

// A sun that shines along its object's forward axis, or a lamp. The brightest sun lights the scene, and each mesh
// takes the four lamps that reach it best.
class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color;
    float intensity = 1;
    float range = 10;

    static const std::vector<Light*>& Live();
    static void Describe(Type<Light>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

// A glare at its object that keeps its size on the screen however far away it is.
class LensFlare : public Renderer {
public:
    Color color;
    float brightness = 1;
    // Its diameter at full brightness, as a share of the screen's height.
    float size = 0.08F;

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<LensFlare>& type);
};

// The scene's shade and haze. A scene without one has a neutral grey shade and clear air.
class Atmosphere : public Component {
public:
    static inline Ref<Atmosphere> Current;

    // The light on surfaces that face up, and on those that face down.
    Color ambient{0.5F, 0.53F, 0.6F};
    Color ground{0.3F, 0.28F, 0.27F};
    Color fogColor{0.7F, 0.78F, 0.85F};
    float fogStart = 0;
    // 0 for no haze.
    float fogEnd = 0;

    static void Describe(Type<Atmosphere>& type);

private:
    void OnEnable() override { Current = this; }
};

}  // namespace vantorra
