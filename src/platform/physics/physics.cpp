/*
 * Thin entry points to the one shared Space; CastRay alone prepares its arguments, and CastLine
 * goes through it.
 */
#include "platform/physics/physics.h"

#include "platform/physics/space.h"

namespace vantorra::physics {

std::optional<Hit> CastRay(Vec3 origin, Vec3 direction, float length, LayerMask layers) {
    direction = math::Normalize(direction);
    // The negated comparison also turns away a NaN length, and a line between two equal points
    // ends here.
    if (direction == math::kZero || !(length > 0)) return {};
    return Space::Get().Cast({origin, direction}, std::min(length, kUnlimited), layers);
}

std::optional<Hit> CastLine(Vec3 from, Vec3 to, LayerMask layers) {
    return CastRay(from, to - from, math::Distance(from, to), layers);
}

void SyncPoses() {
    Space::Get().SyncPoses();
}

Vec3 Gravity() {
    return Space::Get().gravity;
}

void SetGravity(Vec3 gravity) {
    Space::Get().gravity = gravity;
}

void Step() {
    Space::Get().Step();
}

}  // namespace vantorra::physics
