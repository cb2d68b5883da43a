/*
 * Keeps the list of playbacks of each audio source and moves their time on after every frame. It
 * makes no sound itself: the mixer reads the live sources, their playbacks and the current
 * listener, and gives voices to what it finds. Enabling and disabling keep the shared lists of
 * live sources and listeners up to date.
 */
#include "platform/audio/audio_source.h"

#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Plain pointers, valid because a component enters on enable and leaves on disable.
std::vector<AudioSource*> liveSources;
std::vector<AudioListener*> liveListeners;
int playbacksBegun = 0;

}  // namespace

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

void AudioSource::Describe(Type<AudioSource>& type) {
    DESCRIBE_FIELDS(clip, volume, pitch, loop, mute, playOnEnable, isSpatial, minDistance, maxDistance);
    DESCRIBE_OPERATIONS(Play, Stop);
    DESCRIBE_PROPERTIES(IsPlaying);
}

const std::vector<AudioSource*>& AudioSource::Live() {
    return liveSources;
}

void AudioSource::Play() {
    // Only the earlier run of the clip is dropped; one-shots play on.
    std::erase_if(_playbacks, [](const Playback& playback) { return !playback.isOneShot; });
    Begin(clip, 1, false);
}

void AudioSource::PlayOnce(Asset<Sound> sound, float volumeFactor) {
    Begin(std::move(sound), volumeFactor, true);
}

float AudioSource::AudibilityAt(Vec3 listener) const {
    if (!isSpatial) return 1;
    const float distance = math::Distance(Object().Position(), listener);
    if (distance <= minDistance) return 1;
    // With distances of 35 and 900, a listener at 467.5 gets 35 / 467.5, about 0.075, times 0.5
    // for being halfway to silence: about 0.037.
    return minDistance / distance * math::InverseLerp(maxDistance, minDistance, distance);
}

void AudioSource::Begin(Asset<Sound> sound, float volumeFactor, bool isOneShot) {
    // The number is shared by all sources, so it identifies a playback to the mixer across frames.
    if (sound && IsLive()) _playbacks.push_back({++playbacksBegun, std::move(sound), volumeFactor, 0, isOneShot});
}

void AudioSource::OnEnable() {
    liveSources.push_back(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    std::erase(liveSources, this);
    Stop();
}

// A finished sound stays for one more frame, so that the mixer sees even the shortest click.
void AudioSource::OnAfterFrame() {
    if (AudioListener::IsPaused()) {
        // What is fired during a pause would otherwise pile up and all sound at once afterwards.
        std::erase_if(_playbacks, [](const Playback& playback) { return playback.isOneShot && playback.seconds == 0; });
        return;
    }
    std::erase_if(_playbacks, [&](const Playback& playback) {
        return playback.seconds >= playback.sound->Length() && (playback.isOneShot || !loop);
    });
    for (Playback& playback : _playbacks) {
        // A loop counts on past its length, and the mixer wraps the time when it needs a position.
        // A negative pitch holds the time still.
        playback.seconds += time::RealDelta() * std::max(pitch, 0.0F);
    }
}

Ref<AudioListener> AudioListener::Current() {
    return liveListeners.empty() ? nullptr : liveListeners.back();
}

void AudioListener::OnEnable() {
    liveListeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(liveListeners, this);
}

}  // namespace vantorra
