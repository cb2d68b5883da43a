#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/base/list.h"
#include "platform/render/frustum.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/sprite_shapes.h"

namespace vantorra {
class Camera;
class Renderer;

// Where a camera stands and what it takes in.
struct View {
    explicit View(const Camera& camera);

    Mat4 view;
    Mat4 viewProjection;
    Frustum frustum;
    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    float farPlane = 0;
    float heightInPixels = 0;
    // How large a pixel is at a distance of 1; 0 for an orthographic camera.
    float pixelSize = 0;
};

// The scene's light at this moment.
struct Lighting {
    struct Lamp {
        Vec3 position;
        float range = 0;
        Vec3 color;
    };

    static Lighting OfScene();

    Vec3 towardSun = math::kUp;
    Vec3 sunColor;
    Vec3 skyAmbient{0.6F};
    Vec3 groundAmbient{0.4F};
    Vec3 fogColor;
    float fogStart = 0;
    float fogEnd = 0;
    std::vector<Lamp> lamps;
};

// All that one camera sees in one frame, culled and in drawing order. It holds plain pointers, and must be drawn before
// the scene changes.
class DrawQueue {
public:
    // A run of a mesh's clustered indices or, without a mesh, of the sprites' corners.
    struct Item {
        Shader::Stage stage = Shader::Stage::Veil;
        float distance = 0;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        int matrix = 0;
        int first = 0;
        int count = 0;
        // The run of the mesh's clustered vertices that the indices reach; none for a speck that may reach any.
        int firstVertex = 0;
        int vertexCount = 0;
        Bounds bounds;
    };
    // The triangles, in world space, on which the shadow falls.
    struct Shadow {
        const Material* material = nullptr;
        std::vector<SpriteVertex> corners;
    };

    explicit DrawQueue(const Camera& camera);

    // For renderers.
    const View& GetView() const { return _view; }
    const Lighting& GetLighting() const { return _lighting; }
    void AddMesh(const Mesh& mesh, std::span<const Asset<Material>> materials, const Mat4& matrix,
                 const Bounds& bounds);
    // A renderer's sprites are sorted as one, by its object. Of two in one place, the one that glows more lies in
    // front.
    void AddSprite(const std::array<SpriteVertex, 4>& corners, float glow);
    // A sprite's colour: lit like smoke at a `glow` of 0, and pure added light at 1.
    Pixel SpriteColor(Color color, float glow) const;

    // For whoever draws.
    const std::vector<Item>& Items() const { return _items; }
    const Mat4& Matrix(const Item& item) const { return _matrices[item.matrix]; }
    const std::vector<SpriteVertex>& SpriteCorners() const { return _spriteCorners; }
    const Shadow& GetShadow() const { return _shadow; }

private:
    void Collect();
    void Sort();
    bool JoinsLast(const Item& item);
    bool Draws(const Material& material) const;
    bool IsVisible(const Bounds& bounds) const;
    void CatchShadow(const Item& item);

    const Camera& _camera;
    View _view;
    Lighting _lighting;
    Vec3 _smokeLight;
    Asset<Material> _replacement;
    bool _hasShadows = false;
    float _cullDistance = 0;
    // The renderer being submitted, until its first sprite.
    const Renderer* _spriteOwner = nullptr;

    std::vector<Item> _items;
    std::vector<Mat4> _matrices;
    std::vector<SpriteVertex> _spriteCorners;
    Shadow _shadow;
};

}  // namespace vantorra
