#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace vantorra {

// A small generator that gives the same numbers for the same seed on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : _state(seed) {}

    std::uint64_t Next();
    // Excludes `top`; an empty range gives `bottom`.
    int Range(int bottom, int top);
    float Range(float bottom, float top);
    // In 0..1.
    float Fraction();
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    std::uint64_t _state;
};

// The game's shared source: Random().Range(0, 3). What only decorates the picture keeps a source of its own, so that a
// seeded run plays the same with and without drawing.
RandomSource& Random();

}  // namespace vantorra
