#pragma once

#include "platform/render/renderer.h"

namespace vantorra {

// Runs the day: a dome that fades between four paintings, slowly turning clouds, a sun and a moon that orbit the
// viewer, and the scene's shade and haze to match.
class MobileSkySystem : public Component {
public:
    Ref<SceneObject> Target;
    float scaleFactor = 1000;
    float dayInterval = 1800;
    // 0 is midnight and 0.5 the middle of the day.
    float time = 0.4F;

    Asset<Texture> morningSky;
    Asset<Texture> afternoonSky;
    Asset<Texture> eveningSky;
    Asset<Texture> nightSky;
    Ref<SceneObject> clearSkyMesh;

    // Whether shade and haze are read from the paintings, at these heights, or from the gradients over the day.
    bool useSkyForEffects = false;
    float pixelCorrect = 0.5F;
    float ambientCorrect = 0.6F;
    Asset<Texture> customAmbientLight;
    Asset<Texture> customFogColor;
    Asset<Texture> customCloudsTint;
    // Whether the shade also tints the mesh of the grass.
    bool affectTerrain = false;
    Ref<MeshRenderer> grass;

    List<Asset<Texture>> clouds;
    Ref<SceneObject> cloudsMesh;
    float cloudsSpeed = 0.333F;

    Asset<Texture> sunColorGradient;
    Ref<SceneObject> sunBillboard;
    Ref<SceneObject> sunDirectLight;
    Vec3 sunStartAngles{-90, 270, 0};
    Ref<SceneObject> moonBillboard;
    Ref<SceneObject> moonDirectLight;
    Vec3 moonStartAngles{90, 0, 0};

    static void Describe(Type<MobileSkySystem>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void PlaceBody(SceneObject& light, SceneObject& billboard, Vec3& startAngles);
    void AdvanceDay();
    void BlendPaintings();
    void ColorClouds(Color tint);
    void SwitchLight(SceneObject& light, const SceneObject& billboard) const;

    Color lerpedColor = colors::kGrey;
    Color aLerpedColor = colors::kGrey;
    int day = 1;
    int cloud = 0;
    Ref<MeshRenderer> sr;
    Ref<MeshRenderer> cr;
};

}  // namespace vantorra
