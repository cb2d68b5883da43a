// Commands that listen to the real mix, through a loopback device.
#include "drive/driver.h"
#include "platform/audio/mixer.h"
#include "platform/base/strings.h"

namespace vantorra::drive {
namespace {

// Applies when "expect mix" gets no SECONDS; "expect sound" falls back to 2 seconds instead.
constexpr float kListeningSeconds = 0.5F;
// Between the two limits neither wish is met: a peak of 0.005 is too quiet for "loud" and too
// strong for "silent".
constexpr float kLoudPeak = 0.01F;
// The mixer dithers, so even its silence is not all zeros.
constexpr float kSilentPeak = 0.0005F;

// Updates the mixer once and takes one frame of samples, so a caller has to run it once per frame.
// Samples swing to both sides of zero, hence the absolute value.
float PeakOfFrame(Mixer& mixer) {
    mixer.Update();
    float peak = 0;
    for (const float sample : mixer.Listen(Game::kFrameSeconds)) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void ExpectSound(Driver& driver, const Words& words) {
    Mixer mixer(Mixer::Output::Loopback);
    const auto isInMix = [&] {
        // Runs ahead of Audible(), so the names are read after this frame's update. A listed name
        // alone is not enough; the frame must also carry signal.
        const bool isSilent = PeakOfFrame(mixer) <= kSilentPeak;
        const std::vector<std::string> names = mixer.Audible();
        return !isSilent && std::any_of(names.begin(), names.end(),
                                        [&](const std::string& name) { return name.starts_with(words.Text(0)); });
    };
    if (!driver.RunUntil(isInMix, words.NumberOr(1, 2))) Fail("the mix holds: " + strings::Join(mixer.Audible(), ", "));
}

void ExpectMix(Driver& driver, const Words& words) {
    const bool wantsLoud = words.Text(0) == "loud";
    if (!wantsLoud && words.Text(0) != "silent") Fail("the mix is either loud or silent");
    Mixer mixer(Mixer::Output::Loopback);
    // For "silent" the test is turned round: it looks for a frame that breaks the silence. "loud"
    // can thus end at its first loud frame, while "silent" passes only if the time runs out
    // without one.
    const auto sounds = [&] { return PeakOfFrame(mixer) > (wantsLoud ? kLoudPeak : kSilentPeak); };
    if (driver.RunUntil(sounds, words.NumberOr(1, kListeningSeconds)) != wantsLoud) {
        Fail("the mix holds: " + strings::Join(mixer.Audible(), ", "));
    }
}

const bool kAdded = AddCommands({
    {"expect sound", "NAME [SECONDS]: waits until a sound whose name starts so is heard", ExpectSound},
    {"expect mix", "loud|silent [SECONDS]: listens for that long", ExpectMix},
});

}  // namespace
}  // namespace vantorra::drive
