/*
 * Configures cameras through three components that share no state. CameraAspect sets the aspect
 * again after every full-screen frame, CameraCullSettings sets draw distances per layer once, and
 * KS_GraphicsSettingsCamera applies quality and the shake option at start.
 */
#include "battle_ui/cameras/camera_settings.h"

#include "battle_ui/cameras/camera_control.h"
#include "core/options/ks_settings.h"
#include "core/options/settings.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr int kDetailLayer = 11;
constexpr float kDetailDistance = 80;
constexpr int kPropLayer = 12;
constexpr float kPropDistance = 700;

}  // namespace

REGISTER_COMPONENT(CameraAspect);
REGISTER_COMPONENT(CameraCullSettings);
REGISTER_COMPONENT(KS_GraphicsSettingsCamera);

void CameraAspect::Describe(Type<CameraAspect>& type) {
    DESCRIBE_FIELDS(originalWidth, originalHeight);
}

void CameraAspect::OnAfterFrame() {
    if (!Screen::IsFullScreen()) return;
    // The casts keep the fraction: 827 / 490 is about 1.69, where integer division would give 1.
    Get<Camera>()->fixedAspect = static_cast<float>(originalWidth) / static_cast<float>(originalHeight);
}

void CameraCullSettings::OnStart() {
    Camera& camera = *Get<Camera>();
    // Resets all layers first, so that no distance set earlier survives beside the two below.
    camera.cullDistances = {};
    camera.cullDistances[kDetailLayer] = kDetailDistance;
    camera.cullDistances[kPropLayer] = kPropDistance;
}

void KS_GraphicsSettingsCamera::OnStart() {
    const Ref<KS_Settings> settings = KS_Settings::instance;
    // Without settings, neither the quality level nor the shake option is touched.
    if (!settings) return;
    settings->UseGraphicSettings();
    // The older preset stays at "High" for most players, and must not undo the quality that they have chosen.
    Quality::SetLevel(Settings::Instance().Quality());
    if (const Ref<CameraControl> control = Camera::Main()->Get<CameraControl>()) {
        control->SetEnableShake(settings->_shakeEnable);
    }
}

}  // namespace vantorra
