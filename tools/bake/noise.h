#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace vantorra::bake {

constexpr float kPi = 3.14159265358979F;
constexpr float kTurn = 2 * kPi;
constexpr uint64_t kHashSeed = 14695981039346656037ULL;

uint64_t Hash(std::string_view bytes, uint64_t hash = kHashSeed);

// A random sequence that is the same with every compiler and standard library.
class Random {
public:
    explicit Random(uint32_t seed) : _state(seed) {}

    float Unit();
    float Signed() { return Unit() * 2 - 1; }
    float Between(glm::vec2 range) { return glm::mix(range.x, range.y, Unit()); }

private:
    uint32_t _state;
};

// A fixed random number in 0..1 for each point of a lattice.
float Lattice(int x, int y, uint32_t seed);

// Smooth noise in about -1..1 with features one unit apart. With a period it tiles.
float Noise(glm::vec2 point, uint32_t seed, glm::ivec2 period = {});
float FractalNoise(glm::vec2 point, int octaves, uint32_t seed, glm::ivec2 period = {});

// Noise in 0..1 with sharp crests, like a mountain range.
float RidgedNoise(glm::vec2 point, int octaves, uint32_t seed);

}  // namespace vantorra::bake
