/*
 * Gives OpenAL voices to the loudest playbacks of the scene. Each update gathers what the listener
 * can hear, sorts it by gain, and has the device match its voices to that list by playback number.
 * Volume and panning are worked out here, and OpenAL only gets the results. The output is a real
 * sound device or a loopback that is rendered on request.
 */
#include "platform/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "platform/audio/audio_source.h"

namespace vantorra {
namespace {

constexpr size_t kMostVoices = 48;
constexpr int kLoopbackRate = 22050;
constexpr float kFaintestGain = 0.002F;
// A sound that gets its voice within this time of its start plays from its beginning, and keeps its attack.
constexpr float kJustStartedSeconds = 0.1F;
// What is this near comes from the middle, so that the player's own engine does not swing from ear to ear.
constexpr float kFullPanDistance = 60;

// The sound libraries complain on the terminal about every kind of device that they do not find.
class MutedTerminal {
public:
    // The copy of the descriptor keeps the real terminal reachable, so that the destructor can put
    // it back at the end of the scope.
    MutedTerminal() : _terminal(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        if (_terminal >= 0) dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    MutedTerminal(const MutedTerminal&) = delete;
    MutedTerminal& operator=(const MutedTerminal&) = delete;
    ~MutedTerminal() {
        dup2(_terminal, STDERR_FILENO);
        close(_terminal);
    }

private:
    int _terminal;
};

// A playback as the listener hears it.
struct Heard {
    const AudioSource::Playback* playback = nullptr;
    float gain = 0;
    float pitch = 1;
    float pan = 0;
    bool loops = false;
};

// The result points into the sources' own playback lists, so it must be used before those change.
// Mixer::Update hands it straight to the device.
std::vector<Heard> LoudestPlaybacks() {
    std::vector<Heard> all;
    if (AudioListener::IsPaused()) return all;
    const Ref<AudioListener> listener = AudioListener::Current();
    for (const AudioSource* source : AudioSource::Live()) {
        // OpenAL takes only positive pitches, and a playback's time stands still at zero or below.
        if (source->mute || !source->IsPlaying() || source->pitch <= 0) continue;
        float gain = math::Clamp01(source->volume) * AudioListener::Volume();
        float pan = 0;
        if (listener && source->isSpatial) {
            const SceneObject& ears = listener->Object();
            const Vec3 offset = ears.DirectionToLocal(source->Object().Position() - ears.Position());
            gain *= source->AudibilityAt(ears.Position());
            // The side share of the direction, from -1 to 1. A source 30 units to the right gives
            // 30 / 60 = 0.5, and one 600 to the right gives 1.
            pan = offset.x / std::max(math::Length(offset), kFullPanDistance);
        }
        for (const AudioSource::Playback& playback : source->Playbacks()) {
            const Heard heard{&playback, gain * playback.volume, source->pitch, pan,
                              source->loop && !playback.isOneShot};
            // A sound without length, such as one whose file could not be read, gets no voice;
            // Prepare would otherwise divide by zero in its fmod.
            if (heard.gain >= kFaintestGain && playback.sound->Length() > 0) all.push_back(heard);
        }
    }
    // Stable, so that equally loud playbacks keep their order and the cut below does not swap them
    // from frame to frame.
    std::stable_sort(all.begin(), all.end(), [](const Heard& a, const Heard& b) { return a.gain > b.gain; });
    all.resize(std::min(all.size(), kMostVoices));
    return all;
}

}  // namespace

class Mixer::Device {
public:
    struct Voice {
        ALuint source = 0;
        Asset<Sound> sound;
    };

    Device(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
        alcMakeContextCurrent(_context);
        // The gain already contains the distance, so OpenAL must not weaken it again.
        alDistanceModel(AL_NONE);
    }

    ~Device() {
        // The voices go first, because OpenAL refuses to delete a buffer that a source still uses.
        // All of this needs the context, which is therefore destroyed last.
        Follow({});
        for (const auto& [sound, buffer] : _buffers) {
            alDeleteBuffers(1, &buffer.first);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    void Follow(const std::vector<Heard>& playbacks) {
        std::map<int, Voice> kept;
        for (const Heard& heard : playbacks) {
            // Taking the known voices out leaves in _voices just those that are no longer wanted,
            // which the loop below deletes.
            auto known = _voices.extract(heard.playback->id);
            const Voice voice = known ? known.mapped() : Prepare(*heard.playback);
            Steer(voice, heard);
            // Only a new voice is started, as playing a source again would restart it. It is
            // steered first, so that it begins with the right gain.
            if (!known) alSourcePlay(voice.source);
            kept.emplace(heard.playback->id, voice);
        }
        for (const auto& [id, voice] : _voices) {
            alDeleteSources(1, &voice.source);
        }
        // Replacing the map releases the old voices' hold on their sounds, so it has to come
        // before the buffers are checked.
        _voices = std::move(kept);
        // A voice holds its sound, so a sound that has gone plays nowhere.
        std::erase_if(_buffers, [](const auto& entry) {
            const auto& [buffer, sound] = entry.second;
            if (!sound.expired()) return false;
            alDeleteBuffers(1, &buffer);
            return true;
        });
    }

    void Render(std::vector<float>& stereo) {
        // The call counts frames, and a frame is two floats, left and right.
        alcRenderSamplesSOFT(_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    }

    const std::map<int, Voice>& Voices() const { return _voices; }

private:
    ALuint BufferOf(const Asset<Sound>& sound) {
        // The weak pointer lets the sound go when nobody else holds it. The 0 is a placeholder
        // until the buffer is generated below.
        const auto [entry, isNew] = _buffers.try_emplace(sound.Get(), 0, sound.Watch());
        ALuint& buffer = entry->second.first;
        if (!isNew) return buffer;
        const Sound::Recording& recording = sound->GetRecording();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, recording.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, recording.samples.data(),
                     static_cast<ALsizei>(recording.samples.size() * sizeof(int16_t)), recording.sampleRate);
        return buffer;
    }

    Voice Prepare(const AudioSource::Playback& playback) {
        Voice voice{.sound = playback.sound};
        alGenSources(1, &voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferOf(playback.sound)));
        // Positions are relative to the listener, so the listener's own place in OpenAL never has
        // to be set.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (playback.seconds > kJustStartedSeconds) {
            // A loop of 3 seconds that has run for 7.5 is picked up at 1.5.
            alSourcef(voice.source, AL_SEC_OFFSET, std::fmod(playback.seconds, playback.sound->Length()));
        }
        return voice;
    }

    static void Steer(const Voice& voice, const Heard& heard) {
        alSourcef(voice.source, AL_GAIN, heard.gain);
        alSourcef(voice.source, AL_PITCH, heard.pitch);
        alSourcei(voice.source, AL_LOOPING, heard.loops);
        // Always one unit in front, moved sideways by the pan: 0 is the middle and 1 is 45 degrees
        // to the right. A sound from behind is placed in front too.
        alSource3f(voice.source, AL_POSITION, heard.pan, 0, -1);
    }

    ALCdevice* _device;
    ALCcontext* _context;
    // By playback.
    std::map<int, Voice> _voices;
    // The driver's copies of the sounds, dropped with them. A sound's address is not reused while a weak pointer to
    // it lives.
    std::map<const Sound*, std::pair<ALuint, std::weak_ptr<Sound>>> _buffers;
};

Mixer::Mixer(Output output) {
    const MutedTerminal muted;
    // A loopback has no hardware to take a format from. The float stereo chosen here is what
    // Render writes into its vector.
    static constexpr ALCint kLoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                                 ALC_STEREO_SOFT,
                                                 ALC_FORMAT_TYPE_SOFT,
                                                 ALC_FLOAT_SOFT,
                                                 ALC_FREQUENCY,
                                                 kLoopbackRate,
                                                 0};
    _isLoopback = output == Output::Loopback;
    ALCdevice* device = _isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, _isLoopback ? kLoopbackFormat : nullptr) : nullptr;
    if (context) {
        _device = std::make_unique<Device>(device, context);
        return;
    }
    if (device) alcCloseDevice(device);
    log::Warning("There is no sound device; the game is silent.");
}

// Defined here, where Device is a complete type, as the unique_ptr needs it for deletion.
Mixer::~Mixer() = default;

void Mixer::Update() {
    if (_device) _device->Follow(LoudestPlaybacks());
}

std::vector<float> Mixer::Listen(float seconds) {
    // Half a second gives 11025 frames, so 22050 floats. They stay zero without a loopback device,
    // and negative time gives none.
    std::vector<float> stereo(static_cast<size_t>(std::max(seconds, 0.0F) * kLoopbackRate) * 2);
    if (_device && _isLoopback) _device->Render(stereo);
    return stereo;
}

std::vector<std::string> Mixer::Audible() const {
    std::vector<std::string> names;
    if (!_device) return names;
    // In the order in which the playbacks began; a sound with two voices is listed twice.
    for (const auto& [id, voice] : _device->Voices()) {
        names.push_back(voice.sound->Name());
    }
    return names;
}

}  // namespace vantorra
