#pragma once

#include <cstdint>
#include <optional>

#include "platform/physics/collider.h"

// Questions to the scene's colliders. They see a collider where it stood when the frame's first question was asked.
namespace vantorra::physics {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr float kUnlimited = 100'000;

constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << layer;
}

struct Hit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// What a falling Body has struck.
struct Contact {
    Ref<Collider> other;
    Vec3 point;
    Vec3 normal;
};

// The nearest hit. Trigger volumes count; a collider that the ray starts in does not.
std::optional<Hit> CastRay(Vec3 origin, Vec3 direction, float length = kUnlimited, LayerMask layers = kAllLayers);
std::optional<Hit> CastLine(Vec3 from, Vec3 to, LayerMask layers = kAllLayers);

// Lets the next question see what has moved within this frame.
void SyncPoses();

Vec3 Gravity();
void SetGravity(Vec3 gravity);

// One fixed step: moves the bodies and reports contacts and triggers. The frame loop calls it.
void Step();

}  // namespace vantorra::physics
