/*
 * Switches a camera and its audio listener together, and lets the camera drift while it is on.
 * OnStart stores the rest pose, and OnFrame works out each pose from that and the clock, so the
 * drift never adds up.
 */
#include "battle_ui/cameras/observer_camera.h"

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(ObserverCamera);

void ObserverCamera::Describe(Type<ObserverCamera>& type) {
    DESCRIBE_FIELDS(ObserverType, AnimationTriggerName, CameraDreif);
    DESCRIBE_OPERATIONS(StartObserve, StopObserve);
    DESCRIBE_PROPERTIES(Enabled);
}

void ObserverCamera::SetCameraEnabled(bool enabled) {
    _enabled = enabled;
    // GetCamera fills _camera on first use, so it has to run before the member is touched.
    if (GetCamera()) _camera->SetEnabled(enabled);
    if (GetAudioListener()) _audioListener->SetEnabled(enabled);
}

Ref<Camera> ObserverCamera::GetCamera() {
    if (!_camera) _camera = Get<Camera>();
    return _camera;
}

Ref<AudioListener> ObserverCamera::GetAudioListener() {
    if (!_audioListener) _audioListener = Get<AudioListener>();
    return _audioListener;
}

void ObserverCamera::OnStart() {
    DefaultPosition = Object().Position();
    DefaultRotation = Object().Euler();
}

void ObserverCamera::OnFrame() {
    if (!_enabled || !CameraDreif) return;
    const float now = time::Now();
    // Three unequal periods, about 12.6, 18.8 and 25.1 s, keep the motion from looking like a
    // plain loop.
    const Vec3 waves(std::cos(now / 2) / 3, std::sin(now / 3), std::sin(now / 4));
    Object().SetPosition(DefaultPosition + Vec3(waves.x, waves.y / 2, waves.z));
    Object().SetEuler(DefaultRotation + waves);
}

}  // namespace vantorra
