/*
 * Derives repeatable random numbers by scrambling the bits of integers, for a stepped sequence,
 * for lattice points and for the gradients of smooth noise. FractalNoise and RidgedNoise sum
 * octaves of Noise, each with a seed one higher than the last.
 */
#include "bake/noise.h"

#include <cmath>

namespace vantorra::bake {
namespace {

constexpr uint32_t kGoldenStep = 0x9E3779B9;

uint32_t Scramble(uint32_t value) {
    value = (value ^ (value >> 16)) * 0x7FEB352D;
    value = (value ^ (value >> 15)) * 0x846CA68B;
    return value ^ (value >> 16);
}

float ToUnit(uint32_t bits) {
    // Keeps 24 bits, as many as a float holds exactly, so the result never rounds up to 1.
    return static_cast<float>(bits >> 8) / (1 << 24);
}

uint32_t LatticeBits(int x, int y, uint32_t seed) {
    return Scramble(static_cast<uint32_t>(x) * 0x8DA6B343 + static_cast<uint32_t>(y) * 0xD8163841 + seed * kGoldenStep);
}

int Wrap(int value, int period) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 with period
    // 4 becomes 3.
    return period > 0 ? (value % period + period) % period : value;
}

}  // namespace

uint64_t Hash(std::string_view bytes, uint64_t hash) {
    constexpr uint64_t kPrime = 1099511628211ULL;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<uint8_t>(byte)) * kPrime;
    }
    return (hash ^ bytes.size()) * kPrime;
}

float Random::Unit() {
    _state += kGoldenStep;
    return ToUnit(Scramble(_state));
}

float Lattice(int x, int y, uint32_t seed) {
    return ToUnit(LatticeBits(x, y, seed));
}

float Noise(glm::vec2 point, uint32_t seed, glm::ivec2 period) {
    const glm::ivec2 cell = glm::floor(point);
    const glm::vec2 inside = point - glm::vec2(cell);
    const auto slope = [&](int x, int y) {
        const uint32_t bits = LatticeBits(Wrap(cell.x + x, period.x), Wrap(cell.y + y, period.y), seed);
        // Each half of the bits gives one component of the gradient, from -1 to 1.
        const glm::vec2 gradient = glm::vec2(bits & 0xFFFF, bits >> 16) / 32767.5F - 1.0F;
        return glm::dot(gradient, inside - glm::vec2(x, y));
    };
    // This curve is flat at both ends, which hides the borders between cells.
    const glm::vec2 blend = inside * inside * (3.0F - 2.0F * inside);
    return 2 *
           glm::mix(glm::mix(slope(0, 0), slope(1, 0), blend.x), glm::mix(slope(0, 1), slope(1, 1), blend.x), blend.y);
}

float FractalNoise(glm::vec2 point, int octaves, uint32_t seed, glm::ivec2 period) {
    float sum = 0;
    float weight = 0.7F;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * Noise(point, seed + octave, period);
        point *= 2;
        // The period has to double along with the point, or the finer octaves would not tile over
        // the same area.
        period *= 2;
        weight *= 0.5F;
    }
    return sum;
}

float RidgedNoise(glm::vec2 point, int octaves, uint32_t seed) {
    float sum = 0;
    float total = 0;
    float weight = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        const float crest = 1 - std::min(1.0F, std::abs(Noise(point, seed + octave)));
        sum += weight * crest * crest;
        total += weight;
        // The uneven factor and the shift keep the lattices of the octaves from lining up.
        point = point * 2.1F + 17.3F;
        weight *= 0.45F;
    }
    // Dividing by the summed weights keeps the result in 0..1 for any positive number of octaves.
    return sum / total;
}

}  // namespace vantorra::bake
