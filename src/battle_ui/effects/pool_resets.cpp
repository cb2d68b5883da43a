#include "battle_ui/effects/pool_resets.h"

#include "platform/render/particle_emitter.h"
#include "platform/render/trail.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

Routine RestoreNextFrame(Ref<Trail> trail, float seconds) {
    co_await NextFrame();
    if (trail) trail->time = seconds;
}

}  // namespace

REGISTER_COMPONENT(PoolParticleSfx);
REGISTER_COMPONENT(PoolTrailFix);

void PoolParticleSfx::OnCreate() {
    startScale = Object().LocalScale();
    particle = Get<ParticleEmitter>();
    startSize = particle->startSize;
}

void PoolParticleSfx::OnReturnedToPool() {
    particle->Clear();
    particle->SetPlaybackTime(0);
}

// The length is read only here: on a second spawn within one frame the trail's own is still 0.
void PoolTrailFix::OnCreate() {
    trail = Get<Trail>();
    _trailTime = trail->time;
}

void PoolTrailFix::Reset(Ref<Trail> emptied, Ref<Component> instance) {
    const float seconds = emptied == trail ? _trailTime : emptied->time;
    emptied->time = 0;
    emptied->Clear();
    instance->StartRoutine(RestoreNextFrame(emptied, seconds));
}

}  // namespace vantorra
