#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class ParticleEmitter;
class Trail;

// Clears a pooled effect's particles when it goes back to the pool.
class PoolParticleSfx : public Component {
    void OnCreate() override;
    void OnReturnedToPool() override;

    Vec3 startScale;
    Ref<ParticleEmitter> particle;
    float startSize = 0;
};

// Keeps a reused trail from drawing a streak from where it was last used.
class PoolTrailFix : public Component {
public:
    // Empties the trail, and gives it back its length a frame later through a routine on `instance`.
    void Reset(Ref<Trail> emptied, Ref<Component> instance);

private:
    void OnCreate() override;
    void OnTakenFromPool() override { Reset(trail, this); }

    Ref<Trail> trail;
    float _trailTime = 0;
};

}  // namespace vantorra
