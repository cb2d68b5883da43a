/*
 * Lets effects act on the scene around them through sound, light, and the shake and contrast of
 * the chase camera. SceneSfxBase picks its sound once per spawn, then drives its light and the
 * camera on each physics step. Fx touches the camera once at its start, and FxController looks
 * after one light and one sound of its own.
 */
#include "battle_ui/effects/effect_reactions.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/camera_control.h"
#include "battle_ui/effects/effect_lifetimes.h"
#include "core/options/settings.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kExplosionVolume = 0.2F;
constexpr float kContrastPerShake = 0.5F;
constexpr float kPitchSpread = 0.05F;

float DistanceToCamera(const SceneObject& object) {
    const Ref<Camera> camera = Camera::Main();
    // With no main camera the distance counts as 0, so every effect is taken to be near.
    return camera ? math::Distance(object.Position(), camera->Object().Position()) : 0;
}

}  // namespace

REGISTER_COMPONENT(SceneSfxBase);
REGISTER_COMPONENT(Fx);
REGISTER_COMPONENT(FxController);

void SceneSfxBase::Describe(Type<SceneSfxBase>& type) {
    DESCRIBE_FIELDS(_distance, _shakingForce, _constrastStr, _lightInertionScale, _emissionSound);
}

void SceneSfxBase::OnTakenFromPool() {
    // Both are fetched before the reach test, because the physics step drives the light even when
    // the sound is skipped.
    timeOutDestroy = Get<TimeOutDestroy>();
    lights = Get<Light>();
    if (IsOutOfReach() || _emissionSound.empty()) return;
    PlayAtCamera(_emissionSound[Random().Range(0, _emissionSound.Count())], kExplosionVolume);
}

// The same templates are also copied outright, for the deaths of turrets and boats.
void SceneSfxBase::OnStart() {
    // A plain copy gets its setup here; a pooled object has already had it, and a second call
    // would play another sound.
    if (!pool::IsTaken(Object())) OnTakenFromPool();
}

void SceneSfxBase::OnPhysicsStep() {
    if (lights) {
        const float lifeLeft = timeOutDestroy ? timeOutDestroy->GetProcent() : 1;
        // With a scale of 6, a random fraction of 0.5 and half the lifetime left, the intensity is
        // 1.5. Without a timer the flicker does not die down.
        lights->intensity = Random().Fraction() * _lightInertionScale * lifeLeft;
    }
    const Ref<CameraControl> camera = CameraControl::instance;
    // Reach is tested again on each step, so a camera that comes nearer later still feels the
    // effect.
    if (IsOutOfReach() || !camera) return;
    camera->Shake(_shakingForce, 0);
    camera->SetContrastStr(_shakingForce * kContrastPerShake);
    camera->SetContrastStr2(_constrastStr);
}

void SceneSfxBase::OnDestroy() {
    Object().SetParent({});
}

bool SceneSfxBase::IsOutOfReach() const {
    return _distance > 0 && DistanceToCamera(Object()) > _distance;
}

void Fx::Describe(Type<Fx>& type) {
    DESCRIBE_FIELDS(_shakingForce, _shakeDistance);
}

void Fx::OnStart() {
    const Ref<CameraControl> camera = CameraControl::instance;
    if (!camera) return;
    if (_shakeDistance > 0) {
        const float distance = DistanceToCamera(Object());
        // Beyond the limit the contrast is left alone too, not just the shake.
        if (distance > _shakeDistance) return;
        camera->Shake(distance / _shakeDistance, 0);
    }
    camera->SetContrastStr(_shakingForce);
}

void FxController::Describe(Type<FxController>& type) {
    DESCRIBE_FIELDS(FadeSpeed, Sound);
}

void FxController::OnStart() {
    light = Get<Light>();
    if (!Sound) return;
    const Ref<AudioSource> source = Get<AudioSource>() ? Get<AudioSource>() : Object().Add<AudioSource>();
    // A pitch between 0.95 and 1.05 keeps repeated effects from sounding identical.
    source->pitch = Random().Range(1 - kPitchSpread, 1 + kPitchSpread);
    if (Settings::Instance().SoundEnabled()) source->PlayOnce(Sound);
}

void FxController::OnFrame() {
    // The floor at 0 keeps the intensity from turning negative once the light is out.
    if (light) light->intensity = std::max(light->intensity - FadeSpeed * time::Delta(), 0.0F);
}

}  // namespace vantorra
