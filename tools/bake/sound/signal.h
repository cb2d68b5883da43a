#pragma once

#include <vector>

namespace vantorra::bake {

constexpr int kSampleRate = 32000;

// Mono samples in -1..1.
using Signal = std::vector<float>;

inline size_t SamplesIn(float seconds) {
    return seconds > 0 ? static_cast<size_t>(static_cast<double>(seconds) * kSampleRate + 0.5) : 0;
}

// A two-pole filter that stays stable while its cut-off sweeps.
class Filter {
public:
    explicit Filter(float cutoff, float resonance = 0.7F) : _damping(1 / resonance) { Tune(cutoff); }

    void Tune(float cutoff);
    float LowPass(float input);
    float HighPass(float input);

private:
    float _damping;
    float _rate = 0;
    float _gain = 0;
    float _band = 0;
    float _bandState = 0;
    float _lowState = 0;
};

void Normalise(Signal& signal, float peak);

// Rounds off the peaks, which makes a sound denser and louder.
void Saturate(Signal& signal, float drive);

// In a loop the tail of the end rings on into the beginning.
void AddReverb(Signal& signal, float amount, bool loop);

}  // namespace vantorra::bake
