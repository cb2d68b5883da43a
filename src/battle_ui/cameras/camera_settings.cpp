#include "battle_ui/cameras/camera_settings.h"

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

void CameraAspect::Describe(Type<CameraAspect>& type) {
    DESCRIBE_FIELDS(originalWidth, originalHeight);
}

void CameraAspect::OnAfterFrame() {
    if (!Screen::IsFullScreen()) return;
    Get<Camera>()->fixedAspect = static_cast<float>(originalWidth) / static_cast<float>(originalHeight);
}

void CameraCullSettings::OnStart() {
    Camera& camera = *Get<Camera>();
    camera.cullDistances = {};
    camera.cullDistances[kDetailLayer] = kDetailDistance;
    camera.cullDistances[kPropLayer] = kPropDistance;
}

}  // namespace vantorra
