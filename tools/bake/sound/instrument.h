#pragma once

#include <string>

#include "bake/recipe/recipe.h"
#include "bake/sound/signal.h"

namespace vantorra::bake {

// One layer of a synthesised sound: an oscillator or noise through filters and an envelope. A pair of values
// [from, to] glides over the length of the note.
class Instrument {
public:
    explicit Instrument(const Recipe& layer);

    // One note, held for `seconds` and then released, at `transpose` times the instrument's own pitch.
    Signal Play(float seconds, float transpose, uint32_t seed) const;

private:
    enum class Wave { Sine, Triangle, Saw, Square, Noise };

    float Oscillate(double phase, float step) const;
    float Envelope(float time, float held) const;
    float Pulse(float time) const;

    Wave _wave = Wave::Sine;
    glm::vec2 _pitch;
    glm::vec2 _lowPass;
    glm::vec2 _highPass;
    glm::vec3 _pulse;  // beats a second, sharpness, depth
    float _glide;
    float _detune;
    float _resonance;
    float _attack;
    float _decay;
    float _release;
    float _gain;
};

// The frequency of a note such as "A4" or "F#2"; 0 when it is none.
float FrequencyOf(const std::string& note);

}  // namespace vantorra::bake
