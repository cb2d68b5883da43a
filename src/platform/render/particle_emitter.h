#pragma once

#include <vector>

#include "platform/math/curve.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_shapes.h"

namespace vantorra {

enum class ParticleFacing { Camera, Motion, Ground, Upright };
DESCRIBE_ENUM(ParticleFacing, Camera, Motion, Ground, Upright);

// Throws sprites along its object's forward axis. A particle's path is a formula of its age, so a frame costs only
// births and deaths until somebody looks.
class ParticleEmitter : public Renderer {
public:
    // Emission: `burst` particles at the start, and `rate` a second for `duration` seconds, or for ever if that is 0.
    bool playOnEnable = true;
    float delay = 0;
    int burst = 0;
    float rate = 0;
    float duration = 0;
    // Whether particles stay with the object instead of being left behind.
    bool follows = false;

    // Birth. `variety` is the share by which life, speed and size may fall short.
    float life = 1;
    float startSpeed = 0;
    float startSize = 1;
    Color startColor;
    float variety = 0.4F;
    float radius = 0;
    // Half the cone's angle; 180 is all round.
    float spread = 180;

    // Flight.
    float gravity = 0;
    float drag = 0;
    float spin = 0;

    // Look. `glow` runs from 0, smoke that takes the scene's light, to 1, light that is added.
    SpriteShape shape = SpriteShape::Glow;
    ParticleFacing facing = ParticleFacing::Camera;
    // The length over the width, for sprites that lie along their motion or stand upright.
    float stretch = 1;
    float glow = 0;
    Curve sizeOverLife;
    Gradient colorOverLife;

    void Play();
    // The particles in flight live on.
    void Stop() { _isEmitting = false; }
    void Clear() { _particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return _isEmitting; }
    bool IsStopped() const { return !_isEmitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float PlaybackTime() const { return _playbackTime; }
    void SetPlaybackTime(float seconds) { _playbackTime = seconds; }

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<ParticleEmitter>& type);

private:
    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        Color color;
        float birth = 0;
        float life = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void EmitSteadily(float step);
    void Spawn(Vec3 place, float age);
    void Draw(const Particle& particle, DrawQueue& queue) const;

    std::vector<Particle> _particles;
    bool _isEmitting = false;
    bool _hasBurst = false;
    bool _hasLastPlace = false;
    float _playbackTime = 0;
    float _clock = 0;
    float _owed = 0;
    Vec3 _lastPlace;
};

}  // namespace vantorra
