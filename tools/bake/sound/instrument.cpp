/*
 * Synthesises one note at a time from the settings of a recipe layer. Play sends an oscillator or
 * noise through a low-pass and then a high-pass filter and multiplies the result by the envelope.
 * Phase, filters and random numbers are local to Play, so one Instrument can play many notes
 * without one affecting the next. FrequencyOf stands apart and turns note names into hertz.
 */
#include "bake/sound/instrument.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bake/noise.h"

namespace vantorra::bake {
namespace {

// Pitch, filters and envelope are worked out once for this many samples.
constexpr size_t kControlBlock = 16;

// Moves by equal ratios, as the ear hears pitch: halfway from 100 to 400 is 200. Equal ends return
// early, so a constant 0 does not become 0 / 0.
float Glide(glm::vec2 range, float share) {
    return range.x == range.y ? range.x : range.x * std::pow(range.y / range.x, share);
}

// A sawtooth with its jump rounded over one sample, which keeps high notes from aliasing.
float Sawtooth(float phase, float step) {
    // `step` is the part of a turn that one sample covers. Right after the jump the value is -1 +
    // 1 and right before it 1 - 1, so both sides meet at 0.
    const float sinceJump = phase / step;
    const float untilJump = (1 - phase) / step;
    const float raw = 2 * phase - 1;
    if (sinceJump < 1) return raw + (1 - sinceJump) * (1 - sinceJump);
    if (untilJump < 1) return raw - (1 - untilJump) * (1 - untilJump);
    return raw;
}

}  // namespace

Instrument::Instrument(const Recipe& layer)
    : _pitch(layer["pitch"].Vec2({1, 1})),
      _lowPass(layer["lowpass"].Vec2(glm::vec2(kSampleRate))),
      _highPass(layer["highpass"].Vec2({15, 15})),
      _pulse(layer["pulse"].Vec3({0, 4, 1})),
      _glide(layer["glide"].Number()),
      _detune(layer["detune"].Number()),
      _resonance(layer["resonance"].Number(0.7F)),
      _attack(layer["attack"].Number(0.002F)),
      _decay(layer["decay"].Number()),
      _release(layer["release"].Number(0.01F)),
      _gain(layer["gain"].Number(1)) {
    constexpr std::array kNames = {"sine", "triangle", "saw", "square", "noise"};
    const auto name = std::find(kNames.begin(), kNames.end(), layer.Required("wave").Word());
    if (name == kNames.end()) layer.Fail("unknown wave");
    // The position in kNames becomes the Wave value, so the names must stay in the order of that
    // enum.
    _wave = static_cast<Wave>(name - kNames.begin());
}

float Instrument::Oscillate(double phase, float step) const {
    const auto turn = static_cast<float>(phase - std::floor(phase));
    switch (_wave) {
        case Wave::Triangle: return 1 - 4 * std::abs(turn - 0.5F);
        case Wave::Saw: return Sawtooth(turn, step);
        // Two sawtooths half a turn apart leave a square: -0.5 - 0.5 = -1 at a quarter turn and
        // 0.5 + 0.5 = 1 at three quarters.
        case Wave::Square: return Sawtooth(turn, step) - Sawtooth(glm::fract(turn + 0.5F), step);
        default: return std::sin(kTurn * turn);
    }
}

// Each beat strikes quickly and dies away, like the slap of a rotor blade.
float Instrument::Pulse(float time) const {
    if (_pulse.x <= 0) return 1;
    const float beat = glm::fract(time * _pulse.x);
    // The slap rises over the first sixteenth of a beat. _pulse holds beats per second, the
    // steepness of the fall and the share of the effect.
    const float slap = std::min(1.0F, beat * 16) * std::pow(1 - beat, _pulse.y);
    return glm::mix(1.0F, slap, _pulse.z);
}

float Instrument::Envelope(float time, float held) const {
    const float rise = _attack > 0 ? std::min(1.0F, time / _attack) : 1;
    const float fall = _decay > 0 ? std::exp(-std::max(0.0F, time - _attack) / _decay) : 1;
    // Stays at 1 until `held` and reaches 0 after _release. Envelope squares it, so halfway
    // through the release the level is a quarter.
    const float released = std::clamp(1 - (time - held) / _release, 0.0F, 1.0F);
    return _gain * rise * fall * released * released * Pulse(time);
}

Signal Instrument::Play(float seconds, float transpose, uint32_t seed) const {
    Signal signal(SamplesIn(seconds + _release));
    Random random(seed * 104729);
    Filter lowPass(_lowPass.x, _resonance);
    Filter highPass(_highPass.x);
    double phase = 0;
    for (size_t first = 0; first < signal.size(); first += kControlBlock) {
        const float time = static_cast<float>(first) / kSampleRate;
        // Without a glide time the glide lasts the whole note. The cap at 1 holds the final pitch
        // and filters during the release.
        const float share = std::min(1.0F, time / (_glide > 0 ? _glide : seconds));
        const float step = Glide(_pitch, share) * transpose / kSampleRate;
        lowPass.Tune(Glide(_lowPass, share));
        highPass.Tune(Glide(_highPass, share));
        const float level = Envelope(time, seconds);
        // Loudness runs from this level to the next within the block, so the envelope has no steps
        // that would be heard as clicks.
        const float nextLevel = Envelope(time + static_cast<float>(kControlBlock) / kSampleRate, seconds);
        for (size_t index = first; index < std::min(signal.size(), first + kControlBlock); ++index) {
            float sample = _wave == Wave::Noise ? random.Signed() : Oscillate(phase, step);
            if (_detune > 0) sample = (sample + Oscillate(phase * (1 + _detune) + 0.3, step)) / 2;
            // The phase is left unwrapped, because the detuned copy multiplies it and would jump
            // at each wrap. Oscillate takes the fraction itself.
            phase += step;
            const float loudness = glm::mix(level, nextLevel, static_cast<float>(index - first) / kControlBlock);
            signal[index] = highPass.HighPass(lowPass.LowPass(sample)) * loudness;
        }
    }
    return signal;
}

float FrequencyOf(const std::string& note) {
    // The position of a letter in the string is its distance from C in semitones: D is 2, F is 5,
    // A is 9. An empty note looks up '?', which is not found.
    const size_t letter = std::string_view("C D EF G A B").find(note.empty() ? '?' : note.front());
    if (letter == std::string_view::npos || note.size() < 2 || !std::isdigit(note.back())) return 0;
    const int accidental = (note[1] == '#') - (note[1] == 'b');
    // "C#5" gives 0 + 1 - 9 + 12 = 4 semitones above A4, which is about 554 Hz. The octave is the
    // single last digit.
    const int fromA4 = static_cast<int>(letter) + accidental - 9 + 12 * (note.back() - '4');
    return 440 * std::exp2(fromA4 / 12.0F);
}

}  // namespace vantorra::bake
