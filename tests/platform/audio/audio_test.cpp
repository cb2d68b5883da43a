/*
 * Plays a generated one-second tone through a source and checks when it stops by game time, and
 * how loud each ear is in the mix. The mixer renders into a loopback, so loudness is read from the
 * samples themselves.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class AudioTest : public SceneTest {
protected:
    AudioTest() {
        Open("Ears: {AudioListener: {}}\nHorn: {AudioSource: {}}");
        source = Find<AudioSource>();
        Sound::Recording second{.sampleRate = 8000, .channels = 1};
        for (int i = 0; i < second.sampleRate; ++i) {
            second.samples.push_back(static_cast<int16_t>(12000 * std::sin(i * 0.3)));
        }
        source->clip = Sound::Create("horn", second);
    }

    // The peaks of the left and the right ear, once a change has settled.
    Vec2 Loudness() {
        mixer.Update();
        // The first tenth of a second is rendered and thrown away, so that the peaks measured next
        // do not include the old volume fading out.
        mixer.Listen(0.1F);
        const std::vector<float> stereo = mixer.Listen(0.05F);
        Vec2 peaks;
        for (size_t i = 0; i < stereo.size(); ++i) {
            // Samples alternate between the ears: even places are left, odd ones right.
            float& peak = peaks[static_cast<int>(i % 2)];
            peak = std::max(peak, std::abs(stereo[i]));
        }
        return peaks;
    }

    Mixer mixer{Mixer::Output::Loopback};
    Ref<AudioSource> source;
};

TEST_F(AudioTest, ASourceKeepsItsOwnTimeByPitchLoopAndPause) {
    // At double pitch the one-second clip lasts half a second. The two paused seconds do not
    // count, so it still plays after 0.45 and has ended after 0.55.
    source->pitch = 2;
    source->Play();
    AudioListener::SetPaused(true);
    RunFor(2);
    AudioListener::SetPaused(false);
    RunFor(0.45F);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.1F);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    RunFor(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TheMixFollowsPlaceDistanceAndPause) {
    source->loop = true;
    source->Play();
    const Vec2 near = Loudness();
    EXPECT_GT(near.x, 0.1F);

    source->Object().SetPosition({200, 0, 0});
    const Vec2 right = Loudness();
    EXPECT_GT(right.y, right.x * 1.5F);
    EXPECT_LT(right.y, near.y / 2);

    AudioListener::SetPaused(true);
    EXPECT_LT(Loudness().y, 0.001F);
    AudioListener::SetPaused(false);
    EXPECT_GT(Loudness().y, 0.01F);
    // Destroying the object must silence a looping source that was never stopped.
    Destroy(source->Object());
    Step();
    EXPECT_LT(Loudness().y, 0.001F);
}

}  // namespace
}  // namespace vantorra
