#include "bake/model/parts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "bake/color.h"
#include "bake/kitchen.h"
#include "bake/model/shapes.h"
#include "bake/noise.h"

namespace vantorra::bake {
namespace {

// Where a part goes: the node that gets its triangles, the one that gets its nodes, and what it inherits.
struct Site {
    int node;
    int parent;
    glm::mat4 transform{1};
    Style style;
};

// Blends towards a second colour at the bottom of the shape, as a cheap contact shadow or the end of a light beam.
void Fade(Mesh& mesh, glm::vec4 bottom) {
    const Bounds bounds = BoundsOf(mesh);
    for (Triangle& triangle : mesh) {
        for (Vertex& corner : triangle.corners) {
            const float height = (corner.position.y - bounds.low.y) / std::max(bounds.Size().y, 1e-4F);
            corner.color = glm::mix(bottom, corner.color, height);
        }
    }
}

// Gives each facet its own brightness; the triangles of a facet share their first corner and their normal.
void Mottle(Mesh& mesh, float amount) {
    for (Triangle& triangle : mesh) {
        const glm::ivec3 key = glm::round((triangle.corners[0].position + triangle.normal) * 50.0F);
        const float factor = 1 + amount * (Lattice(key.x, key.z, key.y) * 2 - 1);
        for (Vertex& corner : triangle.corners) {
            corner.color = Brighten(corner.color, factor);
        }
    }
}

// Another model as a piece of scenery: without its rotor blur and with its camouflage painted on, or, when the part
// has a colour of its own, as a plain silhouette.
Mesh Borrowed(const Model& model, const Recipe& part, const Style& style) {
    Mesh mesh = model.Flatten();
    std::erase_if(mesh, [](const Triangle& triangle) { return !triangle.IsSolid(); });
    for (Triangle& triangle : mesh) {
        Style repaint = style;
        if (!part["color"]) {
            if (triangle.material != Material::Camo || !model.camouflage) continue;
            repaint = {ToLinear(model.camouflage->Tiled(CamouflagePlace(triangle.Middle(), triangle.normal)))};
        }
        triangle.material = repaint.material;
        for (Vertex& corner : triangle.corners) {
            corner.color = repaint.color;
        }
    }
    return mesh;
}

Mesh FinishedShape(const Recipe& part, const Style& style, Kitchen& kitchen) {
    Mesh mesh = part["model"] ? Borrowed(kitchen.ModelNamed(part["model"]), part, style) : MakeShape(part, style);
    if (part["fade"]) Fade(mesh, ToLinear(part["fade"].Color()));
    if (part["two_sided"].Flag()) {
        for (size_t index = mesh.size(); index-- > 0;) {
            mesh.push_back(mesh[index].Flipped());
        }
    }
    return mesh;
}

// The node takes over position and rotation; any scale stays with the triangles.
Site OpenNode(Model& model, const std::string& name, Site site) {
    const glm::mat3 axes(site.transform);
    const glm::vec3 scale(std::copysign(glm::length(axes[0]), glm::determinant(axes)), glm::length(axes[1]),
                          glm::length(axes[2]));
    const glm::mat3 rotation(axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z);
    model.nodes.push_back({name, site.parent, site.transform[3], glm::quat_cast(rotation)});
    site.node = site.parent = static_cast<int>(model.nodes.size()) - 1;
    site.transform = glm::scale(glm::mat4(1), scale);
    return site;
}

// The transforms of all copies that `repeat` and `mirror` ask for.
std::vector<glm::mat4> Copies(const Recipe& part) {
    const Recipe repeat = part["repeat"];
    repeat.AllowKeys({"count", "at", "turn", "scale"});
    std::vector<glm::mat4> copies = {PlacementOf(part)};
    for (int count = repeat["count"].Integer(1); count > 1; --count) {
        copies.push_back(PlacementOf(repeat) * copies.back());
    }
    if (part["mirror"].Flag()) {
        for (size_t index = copies.size(); index-- > 0;) {
            copies.push_back(glm::scale(glm::mat4(1), {-1, 1, 1}) * copies[index]);
        }
    }
    return copies;
}

void AddPart(Model& model, const Recipe& part, const Site& outer, Kitchen& kitchen) {
    part.AllowKeys({"node", "model", "parts", "at", "turn", "scale", "mirror", "repeat", "color", "material", "fade",
                    "mottle", "two_sided"},
                   {"box",    "loft",      "lathe", "ball",  "rod",   "wing",    "prism", "plate",
                    "disc",   "sheet",     "taper", "lean",  "bevel", "profile", "axis",  "sides",
                    "radius", "thickness", "width", "rough", "faces", "caps",    "open"});
    const Style style = outer.style.With(part);
    Mesh shape = FinishedShape(part, style, kitchen);
    if (part["mottle"]) Mottle(shape, part["mottle"].Number());
    const std::vector<glm::mat4> copies = Copies(part);
    for (size_t copy = 0; copy < copies.size(); ++copy) {
        Site site{outer.node, outer.parent, outer.transform * copies[copy], style};
        const Recipe name = part["node"].Is(Recipe::Form::List) ? part["node"].At(copy) : part["node"];
        if (name) site = OpenNode(model, name.Word(), site);
        Append(model.nodes[site.node].mesh, shape, site.transform);
        for (const Recipe& inner : part["parts"].Items()) {
            AddPart(model, inner, site, kitchen);
        }
    }
}

}  // namespace

void AddParts(Model& model, int node, const Recipe& parts, const Style& style, Kitchen& kitchen) {
    for (const Recipe& part : parts.Items()) {
        AddPart(model, part, {.node = node, .parent = -1, .style = style}, kitchen);
    }
}

Mesh MakePart(const Recipe& part, Kitchen& kitchen) {
    Model model;
    model.nodes.emplace_back();
    AddPart(model, part, {.node = 0, .parent = -1}, kitchen);
    return model.Flatten();
}

}  // namespace vantorra::bake
