/*
 * Plays the game's sounds and its music. Each call of Play builds an object with a source of its
 * own, while the music keeps one lasting source that EnableSoundTrack starts and stops. The
 * component makes itself the shared instance on creation, and PlayAtCamera and the music switch of
 * the settings reach it through that.
 */
#include "battle_ui/audio/audio_sys.h"

#include "core/options/ks_settings.h"
#include "core/options/settings.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"

namespace vantorra {
namespace {

// The music's share of the player's volume: a setting of 0.8 gives 0.44.
constexpr float kMusicShare = 0.55F;

void EnableSoundTrack(bool enabled) {
    KS_AudioSys::instance->EnableSoundTrack(enabled);
}

// Exists for its side effect: the comma expression hooks the function into the settings during
// static initialization, then yields true. The function looks up the instance only when it is
// called.
const bool kFollowsTheMusicSwitch = (KS_Settings::enableSoundTrack = EnableSoundTrack, true);

}  // namespace

REGISTER_COMPONENT(KS_AudioSys);

void KS_AudioSys::Describe(Type<KS_AudioSys>& type) {
    DESCRIBE_FIELDS(_soundVolume, _soundTrack, _soundTrackCurrent, isSpatial);
    DESCRIBE_OPERATIONS(IgnoreAllSounds, StopIgnoringAllSounds, EnableSoundTrack, EnableSound);
    DESCRIBE_PROPERTIES(_soundTrackVolume, _soundTrackEnable);
}

void KS_AudioSys::OnCreate() {
    instance = this;
    // Must be set before OnStart, where EnableSoundTrack copies it to the source.
    _soundTrackVolume = Settings::Instance().Volume() * kMusicShare;
}

void KS_AudioSys::OnStart() {
    if (!_soundTrack.empty()) {
        _soundTrackCurrent->clip = _soundTrack[Random().Range(0, _soundTrack.Count())];
        _soundTrackCurrent->loop = true;
    }
    EnableSoundTrack(Settings::Instance().MusicEnabled());
}

Ref<AudioSource> KS_AudioSys::Play(Asset<Sound> clip, Ref<SceneObject> emitter, float volume, float pitch, bool play,
                                   bool loop) {
    if (!clip || !Settings::Instance().SoundEnabled() || ignoringAllSounds) return {};

    const Ref<SceneObject> object = CreateObject("Audio: " + clip->Name(), emitter);
    const Ref<AudioSource> source = object->Add<AudioSource>();
    source->clip = clip;
    // The three factors multiply: 0.6 here, a full volume of 1 from the caller and a setting of
    // 0.5 give 0.3.
    source->volume = _soundVolume * volume * Settings::Instance().Volume();
    source->pitch = pitch;
    source->loop = loop;
    // A panel of the interface has no place in the world.
    source->isSpatial = isSpatial && emitter && !emitter->GetInParents<ui::Canvas>();
    if (play) source->Play();
    if (!loop) Destroy(object, clip->Length());
    return source;
}

void KS_AudioSys::IgnoreAllSoundsFor(const std::function<void()>& callback) {
    IgnoreAllSounds();
    try {
        callback();
    } catch (...) {
        // Without this a throwing callback would leave the flag set, and later sounds would stay
        // silent.
        StopIgnoringAllSounds();
        throw;
    }
    StopIgnoringAllSounds();
}

void KS_AudioSys::EnableSoundTrack(bool state) {
    _soundTrackEnable = state;
    _soundTrackCurrent->volume = _soundTrackVolume;
    if (state) {
        _soundTrackCurrent->Play();
    } else {
        _soundTrackCurrent->Stop();
    }
}

void KS_AudioSys::EnableSound(bool state) {
    AudioListener::SetPaused(!state);
}

Ref<AudioSource> PlayAtCamera(Asset<Sound> clip, float volume, float pitch) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !KS_AudioSys::instance) return {};
    return KS_AudioSys::instance->Play(std::move(clip), camera->Object(), volume, pitch);
}

}  // namespace vantorra
