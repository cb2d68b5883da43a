#pragma once

#include <functional>

#include "platform/audio/audio_source.h"

namespace vantorra {

// The one road by which the game plays sounds. Each gets a short-lived emitter object of its own, with the player's
// sound switch and volume applied. It also loops one of the scene's music tracks.
class KS_AudioSys : public Component {
public:
    static inline Ref<KS_AudioSys> instance;

    float _soundVolume = 0.6F;
    float _soundTrackVolume = 1;
    bool _soundTrackEnable = false;
    List<Asset<Sound>> _soundTrack;
    Ref<AudioSource> _soundTrackCurrent;
    // Whether sounds come from where their emitter is. In the menus all are heard alike.
    bool isSpatial = true;

    // None while sound is off or suppressed, and without a clip. A looping source belongs to the caller.
    Ref<AudioSource> Play(Asset<Sound> clip, Ref<SceneObject> emitter, float volume = 1, float pitch = 1,
                          bool play = true, bool loop = false);

    void IgnoreAllSoundsFor(const std::function<void()>& callback);
    void IgnoreAllSounds() { ignoringAllSounds = true; }
    void StopIgnoringAllSounds() { ignoringAllSounds = false; }
    void EnableSoundTrack(bool state);
    void EnableSound(bool state);

    static void Describe(Type<KS_AudioSys>& type);

private:
    void OnCreate() override;
    void OnStart() override;

    bool ignoringAllSounds = false;
};

// Plays a sound once at the main camera, if there are a clip, a camera and an audio service.
Ref<AudioSource> PlayAtCamera(Asset<Sound> clip, float volume = 1, float pitch = 1);

}  // namespace vantorra
