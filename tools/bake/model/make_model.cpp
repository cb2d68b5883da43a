/*
 * Turns a recipe into the wreck of another model, a landscape, or a hull put together from parts;
 * MakeModel chooses by the recipe's keys. Parts fill the Hull node first and the decal is then
 * projected onto its finished triangles, so nodes opened by parts get no decal. A wreck flattens
 * the whole model, blackens its triangles and deals them out to new nodes.
 */
#include "bake/model/make_model.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/color.h"
#include "bake/kitchen.h"
#include "bake/model/landscape.h"
#include "bake/model/parts.h"
#include "bake/noise.h"

namespace vantorra::bake {
namespace {

constexpr float kDecalLeastFacing = 0.5F;
constexpr int kWreckPieces = 5;

// Projects the square [z, y, size] onto both flanks of the camouflaged skin.
void ProjectDecal(Mesh& hull, glm::vec3 square) {
    const glm::vec3 middle(0, square[1], square[0]);
    for (Triangle& triangle : hull) {
        if (triangle.material != Material::Camo || std::abs(triangle.normal.x) < kDecalLeastFacing) continue;
        for (Vertex& corner : triangle.corners) {
            // With a square of [2, 1, 4], a corner at z 3 and y 2 has the offset (0.25, 0.25) and
            // gets the uv (0.75, 0.25).
            const glm::vec3 offset = (corner.position - middle) / square[2];
            corner.uv = {0.5F + offset.z, 0.5F - offset.y};
        }
    }
}

// Blackens a triangle and gives it a back, since the pieces of a wreck are hollow.
void AddScorched(Mesh& mesh, Triangle triangle, Random& random) {
    const glm::vec4 soot(0.035F, 0.032F, 0.028F, 1);
    const float brightness = random.Between({0.4F, 1.8F});
    triangle.material = Material::Paint;
    for (Vertex& corner : triangle.corners) {
        corner.color = Brighten(glm::mix(soot, corner.color, 0.03F), brightness);
    }
    mesh.push_back(triangle);
    mesh.push_back(triangle.Flipped());
}

// Cuts a model across its length into slices with equally many triangles.
Model MakeWreck(const Model& whole) {
    // Hiding a node drops only its own mesh; the meshes of nodes below it still come along.
    Mesh mesh = whole.Flatten({"Gear", "Bay", "Special1", "Special2", "Special3", "Special4"});
    std::erase_if(mesh, [](const Triangle& triangle) { return !triangle.IsSolid(); });
    std::stable_sort(mesh.begin(), mesh.end(),
                     [](const Triangle& a, const Triangle& b) { return a.Middle().z > b.Middle().z; });
    Model wreck;
    Random random(1);
    for (int piece = 0; piece < kWreckPieces; ++piece) {
        Mesh slice;
        // Multiplying before dividing spreads the remainder: 12 triangles fall into slices of 2,
        // 2, 3, 2 and 3.
        for (size_t index = mesh.size() * piece / kWreckPieces; index < mesh.size() * (piece + 1) / kWreckPieces;
             ++index) {
            AddScorched(slice, mesh[index], random);
        }
        Node& node = wreck.nodes.emplace_back();
        node.name = "Piece" + std::to_string(piece + 1);
        node.position = BoundsOf(slice).Middle();
        // The node's position restores what is subtracted here, so the piece stays in place and
        // turns about its own middle.
        Append(node.mesh, slice, glm::translate(glm::mat4(1), -node.position));
    }
    return wreck;
}

}  // namespace

Model MakeModel(const Recipe& recipe, Kitchen& kitchen) {
    if (recipe["wreck_of"]) return MakeWreck(kitchen.ModelNamed(recipe["wreck_of"]));
    if (recipe["relief"]) return MakeLandscape(recipe, kitchen);

    recipe.AllowKeys({"parts", "color", "material", "camouflage", "decal"});
    Model model;
    model.nodes.push_back({.name = "Hull"});
    AddParts(model, 0, recipe.Required("parts"), Style().With(recipe), kitchen);
    if (recipe["decal"]) ProjectDecal(model.nodes[0].mesh, recipe["decal"].Vec3());
    // The model keeps only a pointer, so the picture must outlive it.
    if (recipe["camouflage"]) model.camouflage = &kitchen.PictureNamed(recipe["camouflage"]);
    return model;
}

}  // namespace vantorra::bake
