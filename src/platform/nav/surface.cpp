/*
 * Samples the scenery with downward rays, one column of a grid at a time, and keeps the mesh made
 * from the result. The medium decides which of two functions judges a column. GetMesh builds once,
 * on its first call, so later changes to the fields or the scenery don't reach the mesh.
 * DistanceTo needs only the box and builds nothing.
 */
#include "platform/nav/surface.h"

#include "platform/nav/route_mesh.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"

namespace vantorra::nav {
namespace {

// Higher than any mountain.
constexpr float kSkyHeight = 1000;
// Keeps the rays clear of the sea's own collider, whose top is the water level.
constexpr float kSurfaceGap = 0.1F;

// Aligned with the world's axes: the object's rotation and scale play no part.
Bounds BoxOf(const Surface& surface) {
    const Vec3 center = surface.Object().Position();
    return {center - surface.size / 2.0F, center + surface.size / 2.0F};
}

std::optional<float> WaterHeight(const Surface& surface, Vec3 column) {
    const physics::LayerMask scenery = physics::MaskOf(surface.sceneryLayer);
    column.y = surface.Object().Position().y;
    const bool isDry =
        physics::CastRay(column + math::kUp * kSkyHeight, -math::kUp, kSkyHeight - kSurfaceGap, scenery).has_value();
    // The first ray found nothing above the plane. This one looks for a bottom that is too
    // shallow: with a depth of 2 it covers 0.1 to 2.1 below the plane.
    if (isDry || physics::CastRay(column - math::kUp * kSurfaceGap, -math::kUp, surface.depth, scenery)) {
        return std::nullopt;
    }
    return column.y;
}

std::optional<float> GroundHeight(const Surface& surface, Vec3 column) {
    const Bounds box = BoxOf(surface);
    column.y = box.min.y + kSkyHeight;
    const auto hit = physics::CastRay(column, -math::kUp, kSkyHeight, physics::MaskOf(surface.sceneryLayer));
    // Only the topmost hit counts, so scenery above the box rules out the ground beneath it.
    if (!hit || hit->point.y > box.max.y || math::Angle(hit->normal, math::kUp) > surface.maxSlope) return std::nullopt;
    return hit->point.y;
}

}  // namespace

REGISTER_COMPONENT(Surface);

void Surface::Describe(Type<Surface>& type) {
    DESCRIBE_FIELDS(medium, size, cellSize, clearance, maxSlope, depth, sceneryLayer);
}

// Defined here because the unique_ptr needs the complete RouteMesh to delete it.
Surface::Surface() = default;
Surface::~Surface() = default;

const RouteMesh& Surface::GetMesh() {
    if (_mesh) return *_mesh;

    physics::SyncPoses();
    HeightGrid grid(BoxOf(*this), cellSize);
    const auto heightAt = medium == Medium::Water ? WaterHeight : GroundHeight;
    for (int z = 0; z < grid.depth; ++z) {
        for (int x = 0; x < grid.width; ++x) {
            grid.At(x, z) = heightAt(*this, grid.Center(x, z));
        }
    }
    // The slope becomes a step between neighbouring columns: 8 * tan(25°) is about 3.73.
    _mesh = std::make_unique<RouteMesh>(grid, clearance, cellSize * std::tan(maxSlope * math::kDegToRad));
    return *_mesh;
}

float Surface::DistanceTo(Vec3 point) const {
    const Bounds box = BoxOf(*this);
    return math::Distance(point, glm::clamp(point, box.min, box.max));
}

}  // namespace vantorra::nav
