/*
 * Derives numbers, points and rotations from a single 64-bit state that Next advances and
 * scrambles. Each draw moves that state, so adding or reordering calls changes what follows for
 * the same seed.
 */
#include "platform/math/random.h"

namespace vantorra {

// SplitMix64.
std::uint64_t RandomSource::Next() {
    std::uint64_t mixed = _state += 0x9E3779B97F4A7C15ULL;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBULL;
    return mixed ^ mixed >> 31;
}

int RandomSource::Range(int bottom, int top) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (top <= bottom) return bottom;
    // The difference can exceed int: from -2000000000 to 2000000000 it is 4000000000.
    const auto count = static_cast<std::uint64_t>(std::int64_t{top} - bottom);
    return static_cast<int>(bottom + static_cast<std::int64_t>(Next() % count));
}

float RandomSource::Range(float bottom, float top) {
    return bottom + (top - bottom) * Fraction();
}

float RandomSource::Fraction() {
    constexpr int kMantissaBits = 24;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(Next() >> (64 - kMantissaBits)) / (1 << kMantissaBits);
}

Vec2 RandomSource::InsideUnitCircle() {
    const float angle = Range(0.0F, 2 * math::kPi);
    // The root spreads points evenly by area; a plain fraction would crowd them at the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Fraction());
}

Vec3 RandomSource::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Fraction());
}

Vec3 RandomSource::OnUnitSphere() {
    const float height = Range(-1.0F, 1.0F);
    const float angle = Range(0.0F, 2 * math::kPi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomSource::Rotation() {
    const Quat facing = math::LookRotation(OnUnitSphere());
    return facing * math::AngleAxis(Range(0.0F, 360.0F), math::kForward);
}

RandomSource& Random() {
    static RandomSource shared;
    return shared;
}

}  // namespace vantorra
