/*
 * Works out what a camera draws: live renderers on its layers submit meshes and sprites, and what
 * survives culling becomes items that are then sorted by stage and distance. The constructor does
 * all of this, in an order that matters: the view and the light come first, since culling and
 * sprite colours read them, and the replacement material is there before any renderer submits.
 * While a renderer submits, its cull distance and its claim to a sprite item sit in members.
 * Shadows are caught along the way, before items merge.
 */
#include "platform/render/draw_queue.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/screen.h"

namespace vantorra {
namespace {

constexpr std::string_view kShadowTexture = "_ShadowsTex";
constexpr std::string_view kShadowMatrix = "_ShadowsViewProjMat";
// A mesh that would be smaller than this on the screen is left out.
constexpr float kSmallestPixels = 2;
// Smoke is lit from all sides, so it takes part of the sun wherever it is seen from.
constexpr float kSunOnSmoke = 0.65F;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

// Measures to the nearest point of the box, so it is 0 for a camera inside it.
float DistanceTo(const Bounds& box, Vec3 point) {
    return glm::distance(glm::clamp(point, box.min, box.max), point);
}

bool IsInSky(Shader::Stage stage) {
    return stage == Shader::Stage::Sky || stage == Shader::Stage::SkyDisc || stage == Shader::Stage::Clouds;
}

// A shadow camera's picture spans -1..1, and what is behind its middle depth lies beyond the caster.
bool TouchesShadow(const Bounds& inShadowSpace) {
    const auto& [low, high] = inShadowSpace;
    return low.x < 1 && high.x > -1 && low.y < 1 && high.y > -1 && high.z > 0;
}

}  // namespace

// The first three members are built from one another, so their order in the struct matters. The
// columns of the inverted view matrix are the camera's axes and its place in the world.
View::View(const Camera& camera)
    : view(camera.ViewMatrix()), viewProjection(camera.ProjectionMatrix() * view), frustum(viewProjection) {
    const Mat4 pose = glm::inverse(view);
    right = pose[0];
    up = pose[1];
    forward = pose[2];
    eye = pose[3];
    farPlane = camera.farPlane;
    heightInPixels = camera.PixelSize().y;
    // With a field of view of 60 degrees and 1080 pixels this is 1.155 / 1080, about 0.00107, so
    // at a distance of 100 a pixel covers about 0.107 units.
    if (!camera.isOrthographic) pixelSize = 2 * std::tan(camera.fieldOfView * math::kDegToRad / 2) / heightInPixels;
}

// Without a live Atmosphere the defaults of Lighting stay. Of the lights that are not points, the
// one with the longest colour vector becomes the sun, and the others are dropped.
Lighting Lighting::OfScene() {
    Lighting lighting;
    if (const Atmosphere* air = Atmosphere::Current.Get(); air && air->IsLive()) {
        lighting.skyAmbient = Rgb(air->ambient);
        lighting.groundAmbient = Rgb(air->ground);
        lighting.fogColor = Rgb(air->fogColor);
        lighting.fogStart = air->fogStart;
        lighting.fogEnd = air->fogEnd;
    }
    for (const Light* light : Light::Live()) {
        // The intensity counts in the choice of the sun: white at 0.5 has a length of 0.87 and
        // loses to white at 1, with 1.73.
        const Vec3 color = Rgb(light->color) * light->intensity;
        if (light->intensity <= 0) continue;
        if (light->kind == LightKind::Point) {
            if (light->range > 0) lighting.lamps.push_back({light->Object().Position(), light->range, color});
        } else if (glm::length(color) > glm::length(lighting.sunColor)) {
            lighting.sunColor = color;
            lighting.towardSun = -light->Object().Forward();
        }
    }
    return lighting;
}

DrawQueue::DrawQueue(const Camera& camera)
    : _camera(camera),
      _view(camera),
      _lighting(Lighting::OfScene()),
      _smokeLight(_lighting.skyAmbient + _lighting.sunColor * kSunOnSmoke),
      _hasShadows(!camera.replacementShader && Shader::IsKeywordOn(Shader::kShadowsOn)) {
    if (camera.replacementShader) _replacement = Material::Create(camera.replacementShader->name);
    Collect();
    Sort();
}

void DrawQueue::Collect() {
    for (Renderer* renderer : Renderer::Live()) {
        const int layer = renderer->Object().Layer();
        if (!_camera.layers.Has(layer)) continue;
        if (_replacement && !dynamic_cast<MeshRenderer*>(renderer)) continue;
        // A layer whose distance is 0 has no limit.
        _cullDistance = _camera.cullDistances[layer] > 0 ? _camera.cullDistances[layer] : INFINITY;
        _spriteOwner = renderer;
        renderer->Submit(*this);
    }
}

// Near solids come first, so that the pixels behind them are never shaded. Veils need the opposite order.
void DrawQueue::Sort() {
    // The order of the stages in their enum is the order of drawing. The sort is stable, so items
    // of equal distance stay as they were submitted.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.stage != b.stage) return a.stage < b.stage;
        return a.stage == Shader::Stage::Veil ? a.distance > b.distance : a.distance < b.distance;
    });
}

bool DrawQueue::Draws(const Material& material) const {
    const Shader::Stage stage = material.GetShader().stage;
    // What receives the shadow does not cast it, or a floor would darken itself.
    if (_replacement) return stage == Shader::Stage::Solid && !material.Has(kShadowTexture);
    if (stage == Shader::Stage::Clouds && Quality::Level() == Quality::kLow) return false;
    // A camera whose background has an alpha of 0 gets no sky.
    return !IsInSky(stage) || _camera.background.a > 0;
}

bool DrawQueue::IsVisible(const Bounds& bounds) const {
    if (!_view.frustum.Touches(bounds)) return false;
    const float distance = DistanceTo(bounds, _view.eye);
    // The size is the box's diagonal. With a pixelSize of 0.001 and a distance of 500, it must be
    // longer than 500 * 0.001 * 2 = 1. For an orthographic camera the right side is 0, so nothing
    // with a size is too small.
    return distance <= _cullDistance && glm::length(bounds.Size()) > distance * _view.pixelSize * kSmallestPixels;
}

void DrawQueue::AddMesh(const Mesh& mesh, std::span<const Asset<Material>> materials, const Mat4& matrix,
                        const Bounds& bounds) {
    // The sky is drawn on the far plane wherever its meshes are.
    const bool isSky = !materials.empty() && materials.front() && IsInSky(materials.front()->GetShader().stage);
    if (!isSky && !IsVisible(bounds)) return;

    // The clusters of one call share this matrix. Items refer to it by index, because the vector
    // may move its contents as it grows.
    _matrices.push_back(matrix);
    const std::vector<Mesh::Cluster>& clusters = mesh.Clusters();
    for (const Mesh::Cluster& cluster : clusters) {
        // A part beyond the end of the materials gets none and is not drawn.
        const Material* material = cluster.part < std::ssize(materials) ? materials[cluster.part].Get() : nullptr;
        if (!material || !Draws(*material)) continue;
        // A mesh of one cluster has passed IsVisible with these very bounds, so they are neither
        // worked out nor tested again.
        const Bounds box = clusters.size() == 1 ? bounds : Transformed(cluster.bounds, matrix);
        if (clusters.size() > 1 && !isSky && !_view.frustum.Touches(box)) continue;

        const Shader::Stage stage = material->GetShader().stage;
        const bool isVeil = stage == Shader::Stage::Veil;
        // Solids sort by their nearest point and veils by their centre. The stage stays that of
        // the mesh's own material even when the replacement is drawn.
        const Item item{.stage = stage,
                        .distance = isVeil ? glm::distance(box.Center(), _view.eye) : DistanceTo(box, _view.eye),
                        .mesh = &mesh,
                        .material = _replacement ? _replacement.Get() : material,
                        .matrix = static_cast<int>(_matrices.size()) - 1,
                        .first = cluster.firstIndex,
                        .count = cluster.indexCount,
                        .firstVertex = cluster.firstVertex,
                        .vertexCount = cluster.vertexCount,
                        .bounds = box};
        // This comes before joining, so that a cluster far from the shadow is turned away by its
        // own box and its triangles are not looked through.
        if (_hasShadows && stage <= Shader::Stage::Water) CatchShadow(item);
        if (!JoinsLast(item)) _items.push_back(item);
    }
}

// A draw call costs a software driver about as much as a few hundred triangles. So a cluster that follows the last
// one drawn of its mesh, in its indices and its vertices, joins it, unless a lamp has to be chosen for it.
bool DrawQueue::JoinsLast(const Item& item) {
    if (_items.empty() || item.stage == Shader::Stage::Veil) return false;
    Item& last = _items.back();
    // A last run of indices 0 to 299 is followed by a cluster whose first index is 300. The matrix
    // index differs from one AddMesh call to the next, so two objects never join. A vertexCount of
    // 0 means that the reach is unknown, and no range could be built on it.
    const bool follows = last.mesh == item.mesh && last.matrix == item.matrix && last.material == item.material &&
                         last.first + last.count == item.first && last.vertexCount > 0 &&
                         last.firstVertex + last.vertexCount == item.firstVertex;
    if (!follows) return false;
    const Bounds joined{glm::min(last.bounds.min, item.bounds.min), glm::max(last.bounds.max, item.bounds.max)};
    for (const Lighting::Lamp& lamp : _lighting.lamps) {
        if (DistanceTo(joined, lamp.position) < lamp.range) return false;
    }
    // The nearest distance of the two keeps the joined item sorted by its nearest point.
    last.distance = std::min(last.distance, item.distance);
    last.count += item.count;
    last.vertexCount += item.vertexCount;
    last.bounds = joined;
    return true;
}

// Reading the shadow for every pixel of a landscape would cost a third of the frame. Instead, the handful of triangles
// under it are drawn a second time.
void DrawQueue::CatchShadow(const Item& item) {
    // A material without this matrix receives no shadow; get_if then answers null.
    const Mat4* toShadow = std::get_if<Mat4>(item.material->Find(kShadowMatrix));
    if (!toShadow || !TouchesShadow(Transformed(item.bounds, *toShadow))) return;

    _shadow.material = item.material;
    const Mat4& toWorld = Matrix(item);
    const Mat4 meshToShadow = *toShadow * toWorld;
    const std::vector<uint32_t>& indices = item.mesh->ClusteredIndices();
    const std::vector<uint32_t>& vertices = item.mesh->ClusteredVertices();
    for (int i = item.first; i < item.first + item.count; i += 3) {
        const auto corner = [&](int k, const Mat4& matrix) {
            return Vec3(matrix * Vec4(item.mesh->positions[vertices[indices[i + k]]], 1));
        };
        const Vec3 a = corner(0, meshToShadow);
        const Vec3 b = corner(1, meshToShadow);
        const Vec3 c = corner(2, meshToShadow);
        // In the shadow camera's space, triangles wound this way are turned toward the light. The
        // others would show the shadow on their far side.
        const bool facesLight = glm::cross(b - a, c - a).z < 0;
        if (!facesLight || !TouchesShadow({glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))})) continue;
        for (int k = 0; k < 3; ++k) {
            _shadow.corners.push_back({corner(k, toWorld)});
        }
    }
}

void DrawQueue::AddSprite(const std::array<SpriteVertex, 4>& corners, float glow) {
    // The first corner stands for the whole sprite.
    if (glm::distance(corners[0].position, _view.eye) > _cullDistance) return;

    // The first sprite that is near enough opens the renderer's item and uses up the claim; later
    // ones are added to that item. A renderer must not add a mesh between its sprites, or the
    // count below would go to the mesh.
    if (const Renderer* owner = std::exchange(_spriteOwner, nullptr)) {
        // Veils are drawn from far to near, so a smaller distance puts the glowing sprite later
        // and on top.
        const float distance = glm::distance(owner->Object().Position(), _view.eye) - glow;
        _items.push_back({.distance = distance, .first = static_cast<int>(_spriteCorners.size())});
    }
    _spriteCorners.insert(_spriteCorners.end(), corners.begin(), corners.end());
    _items.back().count += static_cast<int>(corners.size());
}

Pixel DrawQueue::SpriteColor(Color color, float glow) const {
    const float alpha = math::Clamp01(color.a);
    // From a glow of 0.25 on, the scene's light no longer tints the colour. The result is
    // premultiplied, and the glow lowers the alpha alone: an alpha of 0.8 at a glow of 0.5 scales
    // the colour by 0.8 but covers just 0.4 of what lies behind.
    const Vec3 light = glm::min(Rgb(color) * glm::mix(_smokeLight, math::kOne, std::min(glow * 4, 1.0F)), 1.0F) * alpha;
    return ToPixel({light.r, light.g, light.b, alpha * (1 - glow)});
}

}  // namespace vantorra
