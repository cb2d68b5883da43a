#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class ParticleEmitter;

// An aircraft's exhaust flames and engine particles, which grow and tilt with the engine.
class EffectStreak : public Component {
public:
    List<Ref<SceneObject>> Fx;
    List<Ref<SceneObject>> Distort;
    List<Ref<ParticleEmitter>> EngineParticles;
    float _force = 1;
    bool useEngineRoll = true;
    bool useScale = true;
    bool _useColorControl = true;

    void SetEngineRoll(float x, float y);
    void ChangeStage(int stage, bool useParent = false);
    void SetForces(float force) { _vehicleForce = force; }
    void SetSereakActive(bool state);
    // Tells of a hard manoeuvre, which does not show in the exhaust.
    void UseOverheavy() {}
    void DestroyLens();
    void DestroyFx();

    static void Describe(Type<EffectStreak>& type);

private:
    void OnStart() override;
    void OnPhysicsStep() override;
    void DriveParticles(float level);

    float _vehicleForce = 0;
    int curStag = 0;
    float engineRollX = 0;
    float engineRollY = 0;
    float _defaultParticleSpeed = 0;
    Color _defaultColor;
};

}  // namespace vantorra
