#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace vantorra {
class Light;
class TimeOutDestroy;

// What a pooled explosion does besides showing: one random sound, a flickering light, and a shake and a contrast pulse
// for the chase camera while it is near.
class SceneSfxBase : public Component {
public:
    // How far it is heard and felt; 0 or less for everywhere.
    float _distance = 0;
    float _shakingForce = 3;
    float _constrastStr = 0.1F;
    float _lightInertionScale = 6;
    List<Asset<Sound>> _emissionSound;

    static void Describe(Type<SceneSfxBase>& type);

private:
    void OnTakenFromPool() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
    bool IsOutOfReach() const;

    Ref<Light> lights;
    Ref<TimeOutDestroy> timeOutDestroy;
};

// Shakes the chase camera once and sets its contrast, if the effect starts within `_shakeDistance` of it.
class Fx : public Component {
public:
    float _shakingForce = 0;
    // 0 or less: always the contrast, and no shake.
    float _shakeDistance = 0;

    static void Describe(Type<Fx>& type);

private:
    void OnStart() override;
};

// Fades an effect's light out, and plays its sound once on the effect's own source.
class FxController : public Component {
public:
    float FadeSpeed = 1;
    Asset<vantorra::Sound> Sound;

    static void Describe(Type<FxController>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Light> light;
};

}  // namespace vantorra
