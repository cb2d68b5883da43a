/*
 * Passes the player's options through to persistent storage, from one instance that the whole
 * program shares. Sound and quality are also kept in memory after the first read, while the other
 * stored options are fetched at every call.
 */
#include "core/options/settings.h"

#include "core/player_prefs_extended.h"
#include "platform/render/screen.h"
#include "platform/store/store.h"

namespace vantorra {
namespace {

constexpr const char* kSoundKey = "sound_enabled";
constexpr const char* kMusicKey = "music_enabled";
constexpr const char* kNotificationsKey = "notif_enabled";
constexpr const char* kVolumeKey = "volume";
constexpr const char* kControlTypeKey = "control_type";
constexpr const char* kInvertControlsKey = "invert_controls";

// The three switches are stored the wrong way round, so that an absent key means "on".
bool ReadSwitch(const char* key) {
    return store::GetInt(key) == 0;
}

void WriteSwitch(const char* key, bool enabled) {
    store::SetInt(key, enabled ? 0 : 1);
}

}  // namespace

Settings& Settings::Instance() {
    // Built on the first call, and only once even if several threads ask together.
    static Settings instance;
    return instance;
}

bool Settings::SoundEnabled() {
    // Needs a flag of its own, since both true and false are valid cached answers.
    if (!SoundEnabledIsCashed) {
        CachedSoundEnabled = ReadSwitch(kSoundKey);
        SoundEnabledIsCashed = true;
    }
    return CachedSoundEnabled;
}

void Settings::SetSoundEnabled(bool enabled) {
    WriteSwitch(kSoundKey, enabled);
    // The flag can stay unset here: the first read then finds the value just written.
    CachedSoundEnabled = enabled;
}

bool Settings::MusicEnabled() const {
    return ReadSwitch(kMusicKey);
}

void Settings::SetMusicEnabled(bool enabled) {
    WriteSwitch(kMusicKey, enabled);
}

bool Settings::NotificationsEnabled() const {
    return ReadSwitch(kNotificationsKey);
}

void Settings::SetNotificationsEnabled(bool enabled) {
    WriteSwitch(kNotificationsKey, enabled);
}

float Settings::Volume() const {
    return store::GetFloat(kVolumeKey, 1);
}

void Settings::SetVolume(float volume) {
    store::SetFloat(kVolumeKey, volume);
}

int Settings::Quality() {
    if (quality == kNotRead) {
        // The first read also sets the renderer's level; later ones only return the number. The
        // namespace is spelled out because inside this class `Quality` means the method.
        quality = store::GetInt(AllOptionsKey::Quality, vantorra::Quality::kMedium);
        vantorra::Quality::SetLevel(quality);
    }
    return quality;
}

void Settings::SetQuality(int level) {
    // The level must not be kNotRead, or the next Quality() would go back to the store.
    quality = level;
    store::SetInt(AllOptionsKey::Quality, level);
    vantorra::Quality::SetLevel(level);
}

Settings::ControlTypeEnum Settings::ControlType() const {
    // The stored number is the position in the enum, so reordering ControlTypeEnum would change
    // what players have saved.
    return static_cast<ControlTypeEnum>(PlayerPrefsExtended::GetInt(kControlTypeKey));
}

void Settings::SetControlType(ControlTypeEnum controlType) {
    PlayerPrefsExtended::SetInt(kControlTypeKey, static_cast<int>(controlType));
}

bool Settings::InvertControls() const {
    return PlayerPrefsExtended::GetBool(kInvertControlsKey);
}

void Settings::SetInvertControls(bool inverted) {
    PlayerPrefsExtended::SetBool(kInvertControlsKey, inverted);
}

}  // namespace vantorra
