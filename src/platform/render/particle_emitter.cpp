/*
 * Emits sprites and draws them by formula: a particle keeps only its state at birth, and Draw
 * works out its place, size and colour from its age on `_clock`. OnAfterFrame advances that clock,
 * drops the particles whose life is over, and then adds the burst and the steady stream through
 * Spawn. Submit reads the particles without changing them, so several views can draw the same
 * state. Play restarts the emission but leaves particles in flight alone, while disabling the
 * component removes them.
 */
#include "platform/render/particle_emitter.h"

#include "platform/math/random.h"
#include "platform/render/draw_queue.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr int kMostParticles = 400;
// An emitter that moves further in one frame was put there, and leaves nothing on the way.
constexpr float kLongestMove = 40;
// A sprite fades out as it grows between these shares of the screen's height: it would blind, and be slow to draw.
constexpr float kFadeFromScreenShare = 0.17F;
constexpr float kGoneAtScreenShare = 0.55F;
// What lies on the ground hides nothing, and may grow this many times larger.
constexpr float kGroundAllowance = 4;
constexpr float kSmallestPixels = 1.2F;

RandomSource scatter;

Vec3 DirectionInCone(float halfAngle) {
    // An even draw of the forward part, rather than of the angle, spreads directions evenly over
    // the cone's cap instead of crowding them at its axis. A half angle of 180 gives -1 to 1, the
    // whole sphere.
    const float forward = scatter.Range(std::cos(halfAngle * math::kDegToRad), 1.0F);
    const float around = scatter.Range(0.0F, 2 * math::kPi);
    // Rounding could take the difference just below 0, and the root would then be NaN.
    const float sideways = std::sqrt(std::max(1 - forward * forward, 0.0F));
    return {std::cos(around) * sideways, std::sin(around) * sideways, forward};
}

}  // namespace

REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(Type<ParticleEmitter>& type) {
    DESCRIBE_FIELDS(playOnEnable, delay, burst, rate, duration, follows);
    DESCRIBE_FIELDS(life, startSpeed, startSize, startColor, variety, radius, spread, gravity, drag, spin);
    DESCRIBE_FIELDS(shape, facing, stretch, glow, sizeOverLife, colorOverLife);
    DESCRIBE_OPERATIONS(Play, Stop, Clear, Emit);
    DESCRIBE_PROPERTIES(ParticleCount, IsPlaying);
}

void ParticleEmitter::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Renderer::OnDisable();
    Stop();
    Clear();
}

void ParticleEmitter::Play() {
    _isEmitting = true;
    _hasBurst = false;
    // Otherwise an emitter that is played again elsewhere could spread its first births along the
    // way from the old place.
    _hasLastPlace = false;
    _playbackTime = 0;
    _owed = 0;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn(Object().Position(), 0);
    }
}

// After the frame, so that an effect can be placed after it was activated.
void ParticleEmitter::OnAfterFrame() {
    if (!_isEmitting && _particles.empty()) return;
    const float step = time::Delta();
    // Births are measured on this clock, so it may go back to 0 only while there are no particles.
    // Doing so keeps it small, and a float precise.
    _clock = _particles.empty() ? 0 : _clock + step;
    // This comes before the births, to make room under the limit in Spawn.
    std::erase_if(_particles, [&](const Particle& particle) { return _clock - particle.birth >= particle.life; });
    if (!_isEmitting) return;

    _playbackTime += step;
    if (_playbackTime < delay) return;
    if (!std::exchange(_hasBurst, true)) Emit(burst);
    if (rate > 0) EmitSteadily(step);
    // With no rate, emission ends right after the burst. With a delay of 1 and a duration of 3, it
    // ends once the playback time reaches 4.
    _isEmitting = rate > 0 && (duration <= 0 || _playbackTime < delay + duration);
}

// Births are spread over the frame's way, or a fast emitter would leave clumps.
void ParticleEmitter::EmitSteadily(float step) {
    const Vec3 place = Object().Position();
    if (!std::exchange(_hasLastPlace, true) || glm::distance(place, _lastPlace) > kLongestMove) _lastPlace = place;

    const float due = rate * step * (Quality::Level() == Quality::kLow ? 0.6F : 1);
    // With 2.5 due and 0.5 carried over, three are born, at 0.8, 0.4 and 0 of the way back to the
    // last place, and each is as old as that share of the step. Less than 1 is left afterwards, so
    // a step of 0 never gets to the division by `due`. Births that Spawn turns down are paid off
    // too, and are not made up for later.
    for (_owed += due; _owed >= 1; _owed -= 1) {
        const float earlier = (_owed - 1) / due;
        Spawn(math::Lerp(place, _lastPlace, earlier), earlier * step);
    }
    _lastPlace = place;
}

void ParticleEmitter::Spawn(Vec3 place, float age) {
    if (ParticleCount() >= kMostParticles || startColor.a <= 0) return;
    // With a variety of 0.4, a value of 10 comes out between 6 and 10.
    const auto varied = [&](float value) { return value * (1 - variety * scatter.Fraction()); };
    // Particles that follow get the object's scale in Draw, so applying it here as well would
    // count it twice.
    const float scale = follows ? 1 : std::abs(Object().Scale().x);
    const Vec3 offset = radius > 0 ? scatter.InsideUnitSphere() * radius * scale : math::kZero;
    const Vec3 velocity = DirectionInCone(spread) * varied(startSpeed) * scale;

    // Shapes that are lit from above keep roughly upright.
    const bool hasTop = shape == SpriteShape::Puff || shape == SpriteShape::Billow;
    // Origin and velocity are in the object's space if the particle follows, and in the world's if
    // not; Draw relies on the same distinction. A birth in the past makes the particle start some
    // way along its path.
    _particles.push_back({.origin = follows ? offset : place + offset,
                          .velocity = follows ? velocity : Object().Rotation() * velocity,
                          .color = startColor,
                          .birth = _clock - age,
                          .life = varied(life),
                          .size = varied(startSize) * scale,
                          .angle = scatter.Range(-1.0F, 1.0F) * (hasTop ? 0.5F : math::kPi),
                          .spin = scatter.Range(-spin, spin) * math::kDegToRad});
}

void ParticleEmitter::Submit(DrawQueue& queue) {
    for (const Particle& particle : _particles) {
        Draw(particle, queue);
    }
}

void ParticleEmitter::Draw(const Particle& particle, DrawQueue& queue) const {
    const View& view = queue.GetView();
    const float age = _clock - particle.birth;
    const float lived = age / particle.life;
    // Drag makes the speed decay exponentially, and the way covered is the integral of that. With
    // a drag of 2 at age 0.5, about 0.37 of the speed is left and the way is 0.32 times the
    // velocity, not 0.5. Without drag the formula would divide by 0, so the plain age is used.
    const float speedLeft = drag > 0 ? std::exp(-drag * age) : 1;
    Vec3 center = particle.origin + particle.velocity * (drag > 0 ? (1 - speedLeft) / drag : age);
    Vec3 velocity = particle.velocity * speedLeft;
    float size = particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(lived));
    if (follows) {
        center = Object().PointToWorld(center);
        velocity = Object().DirectionToWorld(velocity);
        size *= std::abs(Object().Scale().x);
    }
    // Applied after the change to world space, so that particles fall straight down however the
    // object is turned. Drag does not slow this part.
    center.y -= gravity * age * age / 2;
    velocity.y -= gravity * age;
    if (size <= 0 || !view.frustum.Touches(center, size * stretch)) return;

    Color color = particle.color * colorOverLife.Evaluate(lived);
    if (view.pixelSize > 0) {
        const float pixels = size / (glm::distance(center, view.eye) * view.pixelSize);
        if (pixels < kSmallestPixels) return;
        const float share = pixels / view.heightInPixels / (facing == ParticleFacing::Ground ? kGroundAllowance : 1);
        // The bounds are given from high to low, so clarity falls as the share grows: at 0.36,
        // half way, it is 0.5, which leaves a quarter of the alpha.
        const float clarity = math::InverseLerp(kGoneAtScreenShare, kFadeFromScreenShare, share);
        color.a *= clarity * clarity;
    }
    if (color.a <= 0) return;

    Vec3 right;
    Vec3 up;
    if (facing == ParticleFacing::Motion || facing == ParticleFacing::Upright) {
        const Vec3 along = facing == ParticleFacing::Motion ? math::Normalize(velocity) : math::kUp;
        // At right angles to both the axis and the line of sight, so the sprite turns about its
        // axis to show the eye its full width.
        right = math::Normalize(glm::cross(along, center - view.eye));
        up = along * stretch;
        // Raises the center by half the length, so that the lower edge stands at the particle's
        // place.
        if (facing == ParticleFacing::Upright) center += up * size / 2.0F;
    } else {
        const bool isFlat = facing == ParticleFacing::Ground;
        const Vec3 first = isFlat ? math::kRight : view.right;
        const Vec3 second = isFlat ? math::kForward : view.up;
        const float angle = particle.angle + particle.spin * age;
        right = first * std::cos(angle) + second * std::sin(angle);
        up = second * std::cos(angle) - first * std::sin(angle);
    }
    queue.AddSprite(SpriteCorners(shape, center, right * size / 2.0F, up * size / 2.0F, queue.SpriteColor(color, glow)),
                    glow);
}

}  // namespace vantorra
