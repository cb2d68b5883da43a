/*
 * Describes the light components' fields to content and keeps a list of the lights that are
 * enabled. A lens flare works out its size for the current view and queues itself as a star
 * sprite.
 */
#include "platform/render/light.h"

#include "platform/render/draw_queue.h"
#include "platform/render/sprite_shapes.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Pure added light would lose its colour against a bright sky.
constexpr float kFlareGlow = 0.45F;

// Plain pointers that own nothing: OnEnable adds one and OnDisable has to take it out again.
std::vector<Light*> liveLights;

}  // namespace

REGISTER_COMPONENT(Light);
REGISTER_COMPONENT(LensFlare);
REGISTER_COMPONENT(Atmosphere);

void Light::Describe(Type<Light>& type) {
    DESCRIBE_FIELDS(kind, color, intensity, range);
}

const std::vector<Light*>& Light::Live() {
    return liveLights;
}

void Light::OnEnable() {
    liveLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(liveLights, this);
}

void LensFlare::Describe(Type<LensFlare>& type) {
    DESCRIBE_FIELDS(color, brightness, size);
}

void LensFlare::Submit(DrawQueue& queue) {
    const View& view = queue.GetView();
    const Vec3 center = Object().Position();
    // Multiplying by the distance cancels perspective. With size 0.08, brightness 1 and 1000
    // pixels of height, the radius covers 40 pixels.
    const float radius = glm::distance(center, view.eye) * view.pixelSize * view.heightInPixels * size * brightness / 2;
    if (radius <= 0 || !view.frustum.Touches(center, radius)) return;
    queue.AddSprite(SpriteCorners(SpriteShape::Star, center, view.right * radius, view.up * radius,
                                  queue.SpriteColor(color, kFlareGlow)),
                    1);
}

void Atmosphere::Describe(Type<Atmosphere>& type) {
    DESCRIBE_FIELDS(ambient, ground, fogColor, fogStart, fogEnd);
}

}  // namespace vantorra
