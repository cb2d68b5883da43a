#pragma once

#include "platform/render/layer_set.h"
#include "platform/render/renderer.h"

namespace vantorra {

struct DynamicShadowsData {
    Asset<Texture> shadowTexture;
    Mat4 viewProjMatrix;
};

// Draws the outline of the local player's aircraft, as seen along this object's forward axis, into a small picture
// that the scenery shows as its shadow. At low quality there is none.
class DynamicShadowsCreator : public Component {
public:
    int shadowResolution = 1024;
    LayerSet layerMask;
    Texture::TargetFormat format{.hasDepth = false, .isSmooth = false};
    Asset<Shader> shadowMapShader;
    Ref<SceneObject> shadowCamTarget;
    int cameraSize = 4;

    DynamicShadowsData GetShadowData();
    // For after the values were edited: raises an error that names a bad one, or applies them.
    void Validate();

    static void Describe(Type<DynamicShadowsCreator>& type);

private:
    void OnStart() override;
    void OnAfterFrame() override;
    void OnDestroy() override;
    void MakeTexture();
    void SetUpCamera();
    void PlaceCamera();

    int antialiasSamples = 1;
    int renderXframe = 2;
    Asset<Texture> shadowTexture;
    Ref<SceneObject> shadowCamera;
    Ref<Camera> shadowCameraComponent;
};

// Lets the renderers on and below its object receive the shadow.
class SetShadows : public DrawingHook {
public:
    // The scene's own, unless content names one.
    Ref<DynamicShadowsCreator> shadowsCamera;

    void BeforeDrawing() override;
    static void Describe(Type<SetShadows>& type);

private:
    void OnStart() override;

    List<Asset<Material>> _materials;
};

}  // namespace vantorra
