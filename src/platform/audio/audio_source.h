#pragma once

#include <vector>

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace vantorra {

// Plays sounds at its object. It keeps their time itself, so it behaves the same with and without a sound device.
// Disabling it stops them.
class AudioSource : public Component {
public:
    // One sound on its way. The mixer gives it a voice while it can be heard.
    struct Playback {
        int id = 0;
        Asset<Sound> sound;
        float volume = 1;
        float seconds = 0;
        bool isOneShot = false;
    };

    Asset<Sound> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;
    // A spatial source has a direction, is at full volume within `minDistance` and silent beyond `maxDistance`.
    bool isSpatial = true;
    float minDistance = 35;
    float maxDistance = 900;

    // Starts `clip` from its beginning.
    void Play();
    // Plays a sound on top of whatever is playing.
    void PlayOnce(Asset<Sound> sound, float volumeFactor = 1);
    void Stop() { _playbacks.clear(); }
    bool IsPlaying() const { return !_playbacks.empty(); }

    const std::vector<Playback>& Playbacks() const { return _playbacks; }
    // The share of the volume that reaches a listener there.
    float AudibilityAt(Vec3 listener) const;

    static const std::vector<AudioSource*>& Live();
    static void Describe(Type<AudioSource>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void Begin(Asset<Sound> sound, float volumeFactor, bool isOneShot);

    std::vector<Playback> _playbacks;
};

// The player's ears. Of several, the one enabled last hears.
class AudioListener : public Component {
public:
    static Ref<AudioListener> Current();

    // Holds every sound where it is. It lasts across scenes.
    static bool IsPaused() { return _isPaused; }
    static void SetPaused(bool isPaused) { _isPaused = isPaused; }
    static float Volume() { return _volume; }
    static void SetVolume(float volume) { _volume = volume; }

private:
    void OnEnable() override;
    void OnDisable() override;

    static inline bool _isPaused = false;
    static inline float _volume = 1;
};

}  // namespace vantorra
