/*
 * Turns a recipe into a finished mono signal and packs such a signal as WAV bytes. MakeSound takes
 * raw samples from Speak or from Synthesise, which hands the layers one by one to a Track, then
 * applies any drive and reverb, the fade and the level, in that order. A Track's mix has its full
 * length from the start, so layers add to it but never lengthen it. Sums may pass 1 on the way,
 * because the level is set last.
 */
#include "bake/sound/make_sound.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bake/sound/instrument.h"
#include "bake/sound/speech.h"

namespace vantorra::bake {
namespace {

constexpr float kLoopOverlap = 0.1F;
constexpr float kFadeOut = 0.03F;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty() && word != "|") words.push_back(word);
    }
    return words;
}

// The sound being mixed. In a loop, whatever runs over the end comes in again at the beginning.
class Track {
public:
    Track(float seconds, bool loop) : _seconds(seconds), _loop(loop), _mix(SamplesIn(seconds)) {}

    Signal& Mix() { return _mix; }

    void AddLayer(const Recipe& layer) {
        layer.AllowKeys({"start", "length", "notes", "step", "until", "layers"},
                        {"wave", "pitch", "glide", "detune", "lowpass", "highpass", "resonance", "pulse", "attack",
                         "decay", "release", "gain"});
        ++_seed;
        if (layer["layers"]) {
            for (const Recipe& inner : layer["layers"].Items()) {
                AddLayer(inner);
            }
        } else if (layer["notes"]) {
            AddMelody(layer);
        } else if (_loop && !layer["length"]) {
            AddDrone(Instrument(layer));
        } else {
            const float start = layer["start"].Number();
            Add(Instrument(layer).Play(layer["length"].Number(_seconds - start), 1, _seed), start);
        }
    }

private:
    void Add(const Signal& signal, float start) {
        size_t index = SamplesIn(start);
        for (const float sample : signal) {
            if (index >= _mix.size() && !_loop) return;
            // In a looped mix of 32000 samples, sample 32100 lands on 100.
            _mix[index++ % _mix.size()] += sample;
        }
    }

    // Plays a little longer than the loop and fades that surplus over the beginning, which leaves no seam.
    void AddDrone(const Instrument& instrument) {
        Signal signal = instrument.Play(_seconds + kLoopOverlap, 1, _seed);
        // Rounding can make the two lengths together one sample longer than the signal played for
        // their sum, so the blend stops one sample early.
        const size_t overlap = std::min(SamplesIn(kLoopOverlap) - 1, _mix.size());
        for (size_t index = 0; index < overlap; ++index) {
            // At index 0 this is wholly the sample that follows the loop's last one, so the jump
            // back is smooth; the instrument's own opening then takes over.
            signal[index] = glm::mix(signal[_mix.size() + index], signal[index], static_cast<float>(index) / overlap);
        }
        signal.resize(_mix.size());
        Add(signal, 0);
    }

    // One word a step: notes joined by "+", "x" for the instrument's own pitch, "-" to hold, "." to rest. The pattern
    // repeats until the time `until`.
    void AddMelody(const Recipe& layer) {
        const Instrument instrument(layer);
        const std::vector<std::string> words = Split(layer["notes"].Word(), ' ');
        const float step = layer.Required("step").Number();
        if (words.empty() || step <= 0) layer.Fail("a melody needs notes and a step above 0");
        const float start = layer["start"].Number();
        // Four words at a step of 0.5 make 4 steps; with `until` 3 seconds after the start they
        // make 6, and the first two words come again. An `until` before the start gives none.
        const auto steps = static_cast<size_t>(
            std::max(0.0F, std::round((layer["until"].Number(start + step * words.size()) - start) / step)));
        std::map<std::pair<std::string, size_t>, Signal> played;
        for (size_t index = 0; index < steps; ++index) {
            const std::string& word = words[index % words.size()];
            if (word == "." || word == "-") continue;
            size_t held = 1;
            // In "A4 - - C5" the A4 is held for 3 steps. The look ahead wraps, so a "-" that opens
            // the pattern prolongs a note that ends the round before.
            while (index + held < steps && words[(index + held) % words.size()] == "-") {
                ++held;
            }
            for (const std::string& note : Split(word, '+')) {
                // The frequency multiplies the instrument's pitch, so a pitch of 2 sounds an
                // octave above the written note.
                const float transpose = note == "x" ? 1 : FrequencyOf(note);
                if (transpose <= 0) layer.Fail("'" + note + "' is not a note");
                // A note is synthesised once for each length it is held, then mixed in again from
                // here.
                Signal& signal = played[{note, held}];
                if (signal.empty()) signal = instrument.Play(layer["length"].Number(step * held), transpose, _seed);
                Add(signal, start + step * index);
            }
        }
    }

    float _seconds;
    bool _loop;
    Signal _mix;
    uint32_t _seed = 0;
};

Signal Synthesise(const Recipe& recipe) {
    const float seconds = recipe.Required("length").Number();
    // Counted in samples, as a tiny length above 0 can still round to an empty mix, which Add
    // could not wrap around.
    if (SamplesIn(seconds) == 0) recipe.Fail("the length must be above 0");
    Track track(seconds, recipe["loop"].Flag());
    for (const Recipe& layer : recipe.Required("layers").Items()) {
        track.AddLayer(layer);
    }
    return std::move(track.Mix());
}

void FadeOut(Signal& signal, size_t samples) {
    samples = std::min(samples, signal.size());
    for (size_t fromEnd = 0; fromEnd < samples; ++fromEnd) {
        signal[signal.size() - 1 - fromEnd] *= static_cast<float>(fromEnd) / samples;
    }
}

// Lowest byte first, as WAV wants it: 300 in two bytes is 44, 1. A negative sample arrives wrapped
// to 32 bits, and its low two bytes are still its 16-bit form.
void AppendNumber(std::string& bytes, uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte) {
        bytes.push_back(static_cast<char>(value >> (8 * byte)));
    }
}

}  // namespace

Signal MakeSound(const Recipe& recipe, const Cookbook& cookbook) {
    recipe.AllowKeys({"say", "voice", "length", "loop", "layers", "drive", "reverb", "level"});
    const bool loop = recipe["loop"].Flag();
    Signal signal = recipe["say"] ? Speak(recipe["say"].Word(), cookbook.Find("shared", recipe.Required("voice")))
                                  : Synthesise(recipe);
    if (recipe["drive"]) Saturate(signal, recipe["drive"].Number());
    if (recipe["reverb"]) AddReverb(signal, recipe["reverb"].Number(), loop);
    // Reverb does not lengthen the signal, so its tail would be cut off; the last third fades
    // instead. A loop keeps its end, or each round would dip.
    if (!loop) FadeOut(signal, recipe["reverb"] ? signal.size() / 3 : SamplesIn(kFadeOut));
    Normalise(signal, recipe["level"].Number(0.85F));
    return signal;
}

std::string EncodeWav(const Signal& signal) {
    constexpr uint32_t kSampleSize = 2;
    const uint32_t dataSize = signal.size() * kSampleSize;
    std::string wav = "RIFF";
    // Besides the samples, 4 bytes of "WAVE", 24 of the format chunk and 8 of the data chunk's
    // head follow this field.
    AppendNumber(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    AppendNumber(wav, 16, 4);  // size of this chunk
    AppendNumber(wav, 1, 2);   // plain samples
    AppendNumber(wav, 1, 2);   // channels
    AppendNumber(wav, kSampleRate, 4);
    AppendNumber(wav, kSampleRate * kSampleSize, 4);
    AppendNumber(wav, kSampleSize, 2);
    AppendNumber(wav, kSampleSize * 8, 2);
    wav += "data";
    AppendNumber(wav, dataSize, 4);
    for (const float sample : signal) {
        AppendNumber(wav, std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767), kSampleSize);
    }
    return wav;
}

}  // namespace vantorra::bake
