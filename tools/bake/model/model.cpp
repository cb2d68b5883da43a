/*
 * Supplies the shared geometry: it builds flat-shaded faces, merges meshes under a transform,
 * measures them and flattens a node tree into one mesh. AddFace makes triangles whose winding
 * agrees with their normal, and Append, on which Flatten rests, keeps that agreement.
 */
#include "bake/model/model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/color.h"

namespace vantorra::bake {
namespace {

constexpr float kCamouflageTile = 4;
constexpr float kSmallestArea = 1e-7F;

}  // namespace

Style Style::With(const Recipe& recipe) const {
    Style style = *this;
    if (const Recipe value = recipe["color"]) style.color = ToLinear(value.Color());
    if (const Recipe name = recipe["material"]) {
        const auto found = std::find(kMaterialNames.begin(), kMaterialNames.end(), name.Word());
        if (found == kMaterialNames.end()) name.Fail("unknown material '" + name.Word() + "'");
        // The names stand in the order of the enum, so the offset is the value: "glass" at 2 is
        // Material::Glass.
        style.material = static_cast<Material>(found - kMaterialNames.begin());
    }
    return style;
}

glm::vec2 CamouflagePlace(glm::vec3 point, glm::vec3 normal) {
    const glm::vec3 facing = glm::abs(normal);
    // A facet facing Z takes (x, y), one facing X takes (z, y) and one facing Y takes (z, x); a
    // tie for the greatest axis falls to (z, y).
    const float across = facing.z > std::max(facing.x, facing.y) ? point.x : point.z;
    const float up = facing.y > std::max(facing.x, facing.z) ? point.x : point.y;
    return glm::vec2(across, up) / kCamouflageTile;
}

void Bounds::Add(glm::vec3 point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
}

// An empty mesh leaves low above high, but their sum still cancels, so Middle() gives 0.
Bounds BoundsOf(const Mesh& mesh) {
    Bounds bounds;
    for (const Triangle& triangle : mesh) {
        for (const Vertex& corner : triangle.corners) {
            bounds.Add(corner.position);
        }
    }
    return bounds;
}

glm::vec3 MiddleOf(const Outline& outline) {
    glm::vec3 sum(0);
    for (const glm::vec3& point : outline) {
        sum += point;
    }
    return sum / static_cast<float>(outline.size());
}

void AddFace(Mesh& mesh, const Outline& outline, const Style& style) {
    const auto areaAt = [&](size_t index) {
        return glm::cross(outline[index - 1] - outline[0], outline[index] - outline[0]);
    };
    // Sums the cross products of a fan around the first point: a unit square gives length 2, twice
    // its area. Fewer than three points give 0 and add nothing.
    glm::vec3 area(0);
    for (size_t index = 2; index < outline.size(); ++index) {
        area += areaAt(index);
    }
    if (glm::length(area) < kSmallestArea) return;
    for (size_t index = 2; index < outline.size(); ++index) {
        if (glm::length(areaAt(index)) < kSmallestArea) continue;
        mesh.push_back(
            {{Vertex{outline[0], style.color}, {outline[index - 1], style.color}, {outline[index], style.color}},
             glm::normalize(area),
             style.material});
    }
}

void Append(Mesh& mesh, const Mesh& more, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular under uneven scaling, so no scale may be
    // 0. The two meshes must be different objects, since push_back can move the triangles being
    // read.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (Triangle triangle : more) {
        for (Vertex& corner : triangle.corners) {
            corner.position = transform * glm::vec4(corner.position, 1);
        }
        triangle.normal = glm::normalize(normalTransform * triangle.normal);
        // Mirroring reverses the winding; swapping two corners brings it back in line with the
        // normal.
        if (mirrored) std::swap(triangle.corners[1], triangle.corners[2]);
        mesh.push_back(triangle);
    }
}

glm::mat4 PlacementOf(const Recipe& recipe) {
    const glm::vec3 angles = glm::radians(recipe["turn"].Vec3());
    // Each call multiplies on the right, so a point is scaled first, then turned, and moved last.
    glm::mat4 transform = glm::translate(glm::mat4(1), recipe["at"].Vec3());
    transform = glm::rotate(transform, angles.y, {0, 1, 0});
    transform = glm::rotate(transform, angles.x, {1, 0, 0});
    transform = glm::rotate(transform, angles.z, {0, 0, 1});
    return glm::scale(transform, recipe["scale"].Vec3(glm::vec3(1)));
}

Mesh Model::Flatten(const std::vector<std::string>& hidden) const {
    Mesh mesh;
    std::vector<glm::mat4> transforms;
    for (const Node& node : nodes) {
        const glm::mat4 local = glm::translate(glm::mat4(1), node.position) * glm::mat4_cast(node.rotation);
        // Hidden nodes get a transform too, or the parent indices of later nodes would no longer
        // fit.
        transforms.push_back(node.parent < 0 ? local : transforms[node.parent] * local);
        if (std::count(hidden.begin(), hidden.end(), node.name) == 0) Append(mesh, node.mesh, transforms.back());
    }
    return mesh;
}

}  // namespace vantorra::bake
