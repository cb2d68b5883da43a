/*
 * Filters samples one at a time and reshapes whole signals in place. A Filter carries its state
 * from sample to sample, so each stream needs its own. Saturate leans on Normalise to give its
 * curve a known peak.
 */
#include "bake/sound/signal.h"

#include <algorithm>
#include <cmath>

#include "bake/noise.h"

namespace vantorra::bake {

void Filter::Tune(float cutoff) {
    // The tangent runs to infinity at half the sample rate, so the cut-off stops at 0.48 of the
    // rate, 15360 Hz.
    _rate = std::tan(kPi * std::min(cutoff / kSampleRate, 0.48F));
    _gain = 1 / (1 + _rate * (_rate + _damping));
}

float Filter::LowPass(float input) {
    _band = _gain * (_bandState + _rate * (input - _lowState));
    const float low = _lowState + _rate * _band;
    _bandState = 2 * _band - _bandState;
    _lowState = 2 * low - _lowState;
    return low;
}

float Filter::HighPass(float input) {
    // Comes first because it also sets `_band`.
    const float low = LowPass(input);
    return input - _damping * _band - low;
}

void Normalise(Signal& signal, float peak) {
    float loudest = 1e-6F;
    for (const float sample : signal) {
        loudest = std::max(loudest, std::abs(sample));
    }
    for (float& sample : signal) {
        sample *= peak / loudest;
    }
}

void Saturate(Signal& signal, float drive) {
    Normalise(signal, drive);
    for (float& sample : signal) {
        sample = std::tanh(sample);
    }
}

void AddReverb(Signal& signal, float amount, bool loop) {
    constexpr float kFeedback = 0.8F;
    constexpr float kBrightness = 0.45F;
    const Signal dry = signal;
    // In a loop each delay line first hears up to the last 4 seconds, unmixed, so the tail already
    // rings at the first sample. A 10-second loop starts reading at second 6.
    const size_t leadIn = loop ? std::min(dry.size(), SamplesIn(4)) : 0;
    for (const size_t delay : {1117, 1361, 1663, 1949, 2273, 2677}) {
        Signal line(delay);
        float dulled = 0;
        for (size_t step = 0, slot = 0; step < leadIn + dry.size(); ++step, slot = (slot + 1) % delay) {
            const size_t index = step < leadIn ? dry.size() - leadIn + step : step - leadIn;
            dulled += (line[slot] - dulled) * kBrightness;
            line[slot] = dry[index] + dulled * kFeedback;
            if (step >= leadIn) signal[index] += dulled * amount / 3;
        }
    }
}

}  // namespace vantorra::bake
