#pragma once

#include <array>
#include <vector>

#include "platform/render/layer_set.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace vantorra {

// Looks along its object's forward axis. Of the enabled cameras without a target, the one of the highest `order`
// draws the screen.
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearPlane = 0.5F;
    float farPlane = 6000;
    bool isOrthographic = false;
    float orthographicHalfHeight = 5;
    // 0 follows the screen or the target.
    float fixedAspect = 0;
    int order = 0;
    LayerSet layers;
    // How far the objects of each layer are drawn; 0 is the far plane.
    std::array<float, LayerSet::kLayerCount> cullDistances{};
    // Shows wherever nothing is drawn. Without alpha the camera also leaves out the sky, for cut-out pictures.
    Color background = colors::kBlack;
    // 1 leaves the picture as it is.
    float contrast = 1;
    // Moves and turns the view without moving the object, for shakes.
    Vec3 viewOffset;
    Vec3 viewTurn;
    Asset<Texture> target;
    // Draws every solid mesh in place of its own material.
    Asset<Shader> replacementShader;

    // The enabled camera tagged "MainCamera".
    static Ref<Camera> Main();
    // The one that draws the screen: the main camera, unless a spectator's has taken over.
    static Ref<Camera> Showing();
    static const std::vector<Camera*>& Live();

    float Aspect() const;
    Vec2 PixelSize() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Screen points are pixels from the bottom left and viewport points run 0..1. Their z is the depth in front of the
    // camera, negative behind it.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Ray ScreenToRay(Vec2 point) const;
    bool CanSee(const Bounds& bounds) const;

    // Draws once into `target`, also while the camera is disabled.
    void Render();
    // The camera's picture alone, without the interface, at any size; black without a window.
    Image Photograph(int width, int height, bool keepAlpha = false);

    static void Describe(Type<Camera>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vantorra
