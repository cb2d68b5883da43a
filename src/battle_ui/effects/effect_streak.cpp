/*
 * Scales and turns engine flames and drives their particles by the current thrust. Other code sets
 * the force, stage and roll, which are only stored; OnPhysicsStep turns them into one level and
 * applies it to the flames and emitters. Null entries in the flame and emitter lists are skipped.
 */
#include "battle_ui/effects/effect_streak.h"

#include "core/helpers/utilities.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kLevelPerForceSecond = 25;
constexpr float kStagesPerLevel = 1.5F;
constexpr float kFlameStretch = 1.4F;
constexpr float kLevelsPerSpeed = 3;

void DestroyAll(const List<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        Destroy(object);
    }
}

}  // namespace

REGISTER_COMPONENT(EffectStreak);

void EffectStreak::Describe(Type<EffectStreak>& type) {
    DESCRIBE_FIELDS(Fx, Distort, EngineParticles, _force, useEngineRoll, useScale, _useColorControl);
    DESCRIBE_PROPERTIES(_vehicleForce, curStag);
}

void EffectStreak::SetEngineRoll(float x, float y) {
    engineRollX = x;
    engineRollY = y;
}

void EffectStreak::ChangeStage(int stage, bool /*useParent*/) {
    curStag = stage;
}

void EffectStreak::SetSereakActive(bool state) {
    for (const Ref<SceneObject>& flame : Fx) {
        if (flame) flame->SetActive(state);
    }
}

// Takes only the flare children off the flames, which stay, but removes the distortion objects
// entirely.
void EffectStreak::DestroyLens() {
    for (const Ref<SceneObject>& flame : Fx) {
        if (!flame) continue;
        for (const Ref<SceneObject>& child : flame->Children()) {
            if (child->Get<LensFlare>()) Destroy(child);
        }
    }
    DestroyAll(Distort);
}

void EffectStreak::DestroyFx() {
    DestroyAll(Fx);
    DestroyAll(Distort);
}

void EffectStreak::OnStart() {
    if (Utilities::IsMainMenu()) {
        for (const Ref<ParticleEmitter>& particles : EngineParticles) {
            if (particles) particles->Object().SetActive(false);
        }
    }
    if (EngineParticles.empty() || !EngineParticles.front()) return;
    // The first emitter's speed and color serve as the base for all emitters, so the others' own
    // values are replaced once they are driven.
    _defaultParticleSpeed = EngineParticles.front()->startSpeed;
    _defaultColor = EngineParticles.front()->startColor;
}

void EffectStreak::OnPhysicsStep() {
    // A force of 2 over a step of 0.02 seconds gives 1, and stage 3 adds 2, so the level is 3. The
    // flame is then scaled by (3, 3, 4.2) times the vehicle force.
    const float level = _force * kLevelPerForceSecond * time::Delta() + static_cast<float>(curStag) / kStagesPerLevel;
    for (const Ref<SceneObject>& flame : Fx) {
        if (!flame) continue;
        if (useScale) flame->SetLocalScale(Vec3(level, level, level * kFlameStretch) * _vehicleForce);
        if (useEngineRoll) flame->SetLocalEuler({engineRollX, engineRollY, 0});
        DriveParticles(level);
    }
}

void EffectStreak::DriveParticles(float level) {
    for (const Ref<ParticleEmitter>& particles : EngineParticles) {
        if (!particles) continue;
        // A base speed of 5 at level 3 gives 10. Working from the stored base, not the current
        // speed, keeps repeated calls from adding up.
        particles->startSpeed = _defaultParticleSpeed + _defaultParticleSpeed * level / kLevelsPerSpeed;
        if (_useColorControl) particles->startColor = _defaultColor * level;
    }
}

}  // namespace vantorra
