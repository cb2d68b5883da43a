#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/recipe/recipe.h"

namespace vantorra::bake {

class Image;

// The game picks its shader by these names.
enum class Material { Paint, Camo, Glass, Metal, Glow, Rotor, Additive };
inline constexpr std::array kMaterialNames = {"paint", "camo", "glass", "metal", "glow", "rotor", "additive"};

struct Style {
    glm::vec4 color{1};
    Material material = Material::Paint;

    // This style with the `color` and `material` of a recipe, where it has them.
    Style With(const Recipe& recipe) const;
};

struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv{-1};  // on a rotor disc or in the decal; outside 0..1 there is no decal
};

// Flat-shaded. The normal lies on the side of cross(b - a, c - a); colours are linear.
struct Triangle {
    std::array<Vertex, 3> corners;
    glm::vec3 normal;
    Material material;

    glm::vec3 Middle() const { return (corners[0].position + corners[1].position + corners[2].position) / 3.0F; }
    bool IsSolid() const { return material != Material::Rotor && material != Material::Additive; }
    Triangle Flipped() const { return {{corners[0], corners[2], corners[1]}, -normal, material}; }
};

// Where a point of a facet lies on the camouflage, which is projected along the axis that the facet faces most.
glm::vec2 CamouflagePlace(glm::vec3 point, glm::vec3 normal);

using Mesh = std::vector<Triangle>;
using Outline = std::vector<glm::vec3>;

struct Bounds {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Add(glm::vec3 point);
    glm::vec3 Middle() const { return (low + high) * 0.5F; }
    glm::vec3 Size() const { return high - low; }
};

Bounds BoundsOf(const Mesh& mesh);
glm::vec3 MiddleOf(const Outline& outline);

// Adds a convex face whose triangles share one normal, so that it reads as one facet even when slightly bent.
void AddFace(Mesh& mesh, const Outline& outline, const Style& style);
void Append(Mesh& mesh, const Mesh& more, const glm::mat4& transform = glm::mat4(1));

// The transform given by the `at`, `turn` and `scale` of a recipe. Angles apply as Z, X, Y, as in the game.
glm::mat4 PlacementOf(const Recipe& recipe);

struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 position;
    glm::quat rotation{1, 0, 0, 0};
    Mesh mesh;
};

// A tree of named meshes in the game's left-handed space. Parents come before their children.
struct Model {
    std::vector<Node> nodes;
    const Image* camouflage = nullptr;

    // All triangles in the model's own space, without the meshes of the named nodes.
    Mesh Flatten(const std::vector<std::string>& hidden = {}) const;
};

}  // namespace vantorra::bake
