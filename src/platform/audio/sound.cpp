/*
 * Finds sounds by name, shares them through a cache and reads their WAV files only when the
 * samples or the length are first asked for. Whatever the file's sample format, the result is
 * 16-bit samples in one or two channels at the file's own rate.
 */
#include "platform/audio/sound.h"

#include <SDL.h>

#include <cstring>
#include <map>

#include "platform/base/log.h"
#include "platform/content/node.h"

namespace vantorra {
namespace {

std::optional<Sound::Recording> ReadWave(const std::string& path) {
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 byteCount = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &bytes, &byteCount)) return std::nullopt;
    // Frees SDL's bytes on each way out below.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(bytes, SDL_FreeWAV);

    // Mono stays mono and anything wider becomes stereo, since the mixer has buffer formats for
    // these two only.
    const Uint8 channels = std::min<Uint8>(format.channels, 2);
    SDL_AudioCVT conversion{};
    const int plan = SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, channels,
                                       format.freq);
    if (plan < 0 || byteCount == 0) return std::nullopt;

    // SDL converts in place, so the buffer must hold the largest intermediate size. For 1000 bytes
    // of 8-bit sound and a factor of 2 that is 1000 samples, plus one for an odd byte.
    Sound::Recording recording{format.freq, channels,
                               std::vector<int16_t>(size_t{byteCount} * conversion.len_mult / 2 + 1)};
    std::memcpy(recording.samples.data(), bytes, byteCount);
    conversion.buf = reinterpret_cast<Uint8*>(recording.samples.data());
    conversion.len = static_cast<int>(byteCount);
    if (SDL_ConvertAudio(&conversion) != 0) return std::nullopt;
    // Cuts the buffer down to what the conversion really produced.
    recording.samples.resize(conversion.len_cvt / sizeof(int16_t));
    return recording;
}

}  // namespace

Asset<Sound> Sound::Find(std::string_view name) {
    // The cache holds each sound once itself, so a count above one means that somebody else uses
    // it.
    static content::AssetCache<Asset<Sound>> known([](const Asset<Sound>& sound) { return sound.HoldCount() > 1; });
    if (const Asset<Sound>* found = known.Find(name)) return *found;

    const std::string file = content::FindAssetFile("sounds", name);
    if (file.empty()) return {};
    const Asset<Sound> sound = Create(std::string(name), {});
    sound->_unreadFile = file;
    return known.Add(std::string(name), sound);
}

Asset<Sound> Sound::Load(const content::Node& node) {
    if (node.IsNull()) return {};
    const Asset<Sound> sound = Find(node.Text());
    if (!sound) node.Fail(fmt::format("there is no sound '{}'", node.Text()));
    return sound;
}

Asset<Sound> Sound::Create(std::string name, Recording recording) {
    auto sound = std::make_shared<Sound>();
    sound->_name = std::move(name);
    sound->_recording = std::move(recording);
    return sound;
}

float Sound::Length() const {
    const Recording& recording = GetRecording();
    // Samples count per channel: 88200 of them in stereo at 22050 Hz last 2 seconds. The empty
    // recording has a rate of 0 and so a length of 0.
    const int samplesPerSecond = recording.sampleRate * recording.channels;
    return samplesPerSecond > 0 ? static_cast<float>(recording.samples.size()) / static_cast<float>(samplesPerSecond)
                                : 0;
}

const Sound::Recording& Sound::GetRecording() const {
    if (_unreadFile.empty()) return _recording;

    std::optional<Recording> recording = ReadWave(_unreadFile);
    if (recording) {
        _recording = std::move(*recording);
    } else {
        log::Fault(fmt::format("{} is not a readable WAV file", _unreadFile));
    }
    // Cleared after a failure too, so a bad file is reported once and the sound then stays empty.
    _unreadFile.clear();
    return _recording;
}

}  // namespace vantorra
