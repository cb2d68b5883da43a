/*
 * Renders a shadow picture with a hidden camera and feeds it, with the matrix that maps the world
 * into it, to the materials that show it. SetShadows asks for both before drawing, and the first
 * such request makes the texture and the camera. Until then OnAfterFrame has nothing to render.
 * The quality level is asked anew at each step, and at low quality no data is made or passed on.
 */
#include "battle_ui/sky/dynamic_shadows.h"

#include "core/options/settings.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sea.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr std::string_view kShadowsOff = "DYNAMIC_SHADOWS_OFF";
constexpr int kLargestResolution = 2048;
constexpr int kHighSize = 1024;
constexpr int kMediumSize = 512;
constexpr int kHighSamples = 4;
// The camera stands this far before its target and sees as far beyond it.
constexpr float kCameraDistance = 10;

int QualityLevel() {
    return Settings::Instance().Quality();
}

}  // namespace

REGISTER_COMPONENT(DynamicShadowsCreator);
REGISTER_COMPONENT(SetShadows);

void DynamicShadowsCreator::Describe(Type<DynamicShadowsCreator>& type) {
    DESCRIBE_FIELDS(shadowResolution, layerMask, shadowMapShader, shadowCamTarget, cameraSize);
    DESCRIBE_OPERATIONS(Validate);
}

void DynamicShadowsCreator::OnStart() {
    const bool hasShadows = QualityLevel() > Quality::kLow;
    SetEnabled(hasShadows);
    log::Info(fmt::format("Enabling Keyword \"{}\"", hasShadows ? Shader::kShadowsOn : kShadowsOff));
    // The two keywords are set as opposites, so exactly one of them is on after this.
    Shader::SetKeyword(Shader::kShadowsOn, hasShadows);
    Shader::SetKeyword(kShadowsOff, !hasShadows);
}

DynamicShadowsData DynamicShadowsCreator::GetShadowData() {
    if (QualityLevel() <= Quality::kLow) return {};
    // The texture has to exist before SetUpCamera runs, because the camera takes it as its target
    // there.
    if (!shadowTexture) MakeTexture();
    if (!shadowCamera) {
        shadowCamera = CreateObject("ShadowCamera");
        shadowCameraComponent = shadowCamera->Add<Camera>();
        SetUpCamera();
    }
    // The matrix comes from the camera's present pose. That pose changes together with a new
    // picture in OnAfterFrame, so on frames without a render the matrix still fits the older
    // picture.
    return {shadowTexture, shadowCameraComponent->ProjectionMatrix() * shadowCameraComponent->ViewMatrix()};
}

void DynamicShadowsCreator::Validate() {
    if (shadowResolution < 1 || shadowResolution > kLargestResolution) {
        throw Error(Object().Name() + "'s shadow resolution must be between 1 and 2048 inclusive");
    }
    if (!shadowMapShader) throw Error(Object().Name() + "'s shadow map shader must be non null");
    // Only what has been made already is made again. A new texture replaces the old one, so the
    // camera must be set up after it to draw into the new one.
    if (shadowTexture) MakeTexture();
    if (shadowCamera) SetUpCamera();
}

void DynamicShadowsCreator::OnAfterFrame() {
    if (!shadowTexture || !shadowCamera) return;
    if (QualityLevel() == Quality::kHigh) renderXframe = 1;
    // With renderXframe at 2 the picture is drawn on frames 0, 2, 4 and so on; high quality sets
    // it to 1, which draws on every frame.
    if (time::FrameCount() % renderXframe != 0) return;
    PlaceCamera();
    shadowCameraComponent->Render();
}

void DynamicShadowsCreator::OnDestroy() {
    shadowTexture = {};
    DestroyAtOnce(shadowCamera);
}

void DynamicShadowsCreator::MakeTexture() {
    const bool isHigh = QualityLevel() == Quality::kHigh;
    if (isHigh) antialiasSamples = kHighSamples;
    format.samples = antialiasSamples;
    const int size = isHigh ? kHighSize : kMediumSize;
    shadowTexture = Texture::CreateTarget(size, size, format, "ShadowOnStaticObjs");
}

void DynamicShadowsCreator::SetUpCamera() {
    Camera& camera = *shadowCameraComponent;
    // The camera stays disabled so that it draws only when OnAfterFrame calls Render.
    camera.SetEnabled(false);
    camera.background = colors::kBlack;
    camera.isOrthographic = true;
    // This is half the height of the view, so a cameraSize of 4 covers 8 units from top to bottom.
    camera.orthographicHalfHeight = static_cast<float>(cameraSize);
    camera.nearPlane = 0;
    camera.farPlane = 2 * kCameraDistance;
    camera.target = shadowTexture;
    camera.layers = layerMask;
    camera.replacementShader = shadowMapShader;
    PlaceCamera();
}

void DynamicShadowsCreator::PlaceCamera() {
    if (!shadowCamTarget) return;
    // The rotation must be set first, because Forward on the next line depends on it. With a
    // target at height 5 and a forward axis straight down, the camera lands at height 15 and its
    // far plane of 20 reaches down to -5.
    shadowCamera->SetRotation(Object().Rotation());
    shadowCamera->SetPosition(shadowCamTarget->Position() - shadowCamera->Forward() * kCameraDistance);
}

void SetShadows::Describe(Type<SetShadows>& type) {
    DESCRIBE_FIELDS(shadowsCamera);
}

void SetShadows::OnStart() {
    if (!shadowsCamera) shadowsCamera = Find<DynamicShadowsCreator>();
    if (const Ref<Sea> sea = Get<Sea>()) _materials.Add(sea->GetMaterial());
    // Inactive children are included, because the list is gathered only once and they may be
    // switched on later.
    for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>(Include::Inactive)) {
        for (const Asset<Material>& material : renderer->materials) {
            // Renderers often share a material, and the check keeps it in the list once. Leaving
            // out empty slots here lets BeforeDrawing use the entries of this loop without a test.
            if (material && !_materials.Contains(material)) _materials.Add(material);
        }
    }
}

void SetShadows::BeforeDrawing() {
    if (QualityLevel() <= Quality::kLow || !shadowsCamera) return;
    const DynamicShadowsData shadow = shadowsCamera->GetShadowData();
    for (const Asset<Material>& material : _materials) {
        material->SetMatrix("_ShadowsViewProjMat", shadow.viewProjMatrix);
        material->SetTexture("_ShadowsTex", shadow.shadowTexture);
    }
}

}  // namespace vantorra
