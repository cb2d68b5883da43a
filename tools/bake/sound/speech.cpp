/*
 * Has espeak-ng speak a line and makes it sound like a radio. Speak captures the program's WAV
 * output through a pipe, brings it to the shared sample rate, saturates it, adds hiss and narrows
 * the band. The hiss comes after Saturate, which would otherwise raise it, and the filters come
 * last so that they shape hiss and words alike.
 */
#include "bake/sound/speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "bake/noise.h"

namespace vantorra::bake {
namespace {

constexpr size_t kWavHeaderSize = 44;
constexpr size_t kWavRateOffset = 24;
constexpr float kSquelchSeconds = 0.07F;

// Runs a program without a shell and returns what it printed.
std::string OutputOf(std::vector<std::string> arguments) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot open a pipe");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on the child's standard output stays open when the program starts; the two original
    // ends close by themselves.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, the read below would never meet the end of the
    // output.
    close(ends[1]);

    std::string output;
    char buffer[1 << 14];
    // Reads to the end before waiting, as a child stuck on a full pipe would never exit.
    for (ssize_t count = 0; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, count);
    }
    close(ends[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("cannot run " + arguments[0]);
    return output;
}

Signal DecodeAndResample(const std::string& wav) {
    if (wav.size() < kWavHeaderSize + 4) throw std::runtime_error("espeak-ng said nothing");
    uint32_t rate = 0;
    std::memcpy(&rate, wav.data() + kWavRateOffset, sizeof rate);
    std::vector<int16_t> samples((wav.size() - kWavHeaderSize) / sizeof(int16_t));
    std::memcpy(samples.data(), wav.data() + kWavHeaderSize, samples.size() * sizeof(int16_t));
    // One sample less is counted, so that `before + 1` stays inside: 22051 samples at 22050 Hz
    // give 32000, and the last of them blends samples 22049 and 22050.
    Signal signal((samples.size() - 1) * kSampleRate / rate);
    for (size_t index = 0; index < signal.size(); ++index) {
        const size_t before = index * rate / kSampleRate;
        const float share = static_cast<float>(index * rate % kSampleRate) / kSampleRate;
        signal[index] = glm::mix<float>(samples[before], samples[before + 1], share) / 32768;
    }
    return signal;
}

// Steady hiss under the words, and a burst of it where the microphone opens and closes.
void AddStatic(Signal& signal, float hiss) {
    const size_t squelch = SamplesIn(kSquelchSeconds);
    // Each end gains 0.14 seconds: the outer half carries the burst, the inner half only hiss.
    signal.insert(signal.begin(), squelch * 2, 0);
    signal.insert(signal.end(), squelch * 2, 0);
    Random random(signal.size());
    for (size_t index = 0; index < signal.size(); ++index) {
        const bool keyed = index < squelch || index + squelch >= signal.size();
        signal[index] += random.Signed() * hiss * (keyed ? 7 : 1);
    }
}

}  // namespace

Signal Speak(const std::string& text, const Recipe& voice) {
    voice.AllowKeys({"speaker", "speed", "pitch", "band", "drive", "hiss"});
    // The "--" keeps a text that begins with a dash from being taken for an option.
    Signal signal =
        DecodeAndResample(OutputOf({"espeak-ng", "--stdout", "-z", "-v", voice["speaker"].Word("en-us"), "-s",
                                    voice["speed"].Word("160"), "-p", voice["pitch"].Word("50"), "--", text}));
    Saturate(signal, voice["drive"].Number(2));
    AddStatic(signal, voice["hiss"].Number());
    const glm::vec2 band = voice["band"].Vec2({320, 3200});
    Filter highPass(band.x);
    Filter lowPass(band.y, 1.3F);
    for (float& sample : signal) {
        sample = lowPass.LowPass(highPass.HighPass(sample));
    }
    return signal;
}

}  // namespace vantorra::bake
