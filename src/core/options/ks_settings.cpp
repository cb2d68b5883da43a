/*
 * Keeps the options of the older settings screen in step with the store, the audio and the
 * renderer. A change updates its field, applies its effect where it has one, and raises the
 * unsaved mark; the store is written only by SaveOptrions, which then clears the mark. Each scene
 * load copies stored values back over the fields, so an unsaved change to an option that was
 * stored before is lost there. Loading only fills the fields; the quality level follows a preset
 * through OnGraphicsPresetChange, which UseGraphicSettings also calls.
 */
#include "core/options/ks_settings.h"

#include "core/options/settings.h"
#include "core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"

namespace vantorra {
namespace {

// Ties a store key to the member it fills.
struct StoredSwitch {
    const char* key;
    bool KS_Settings::*field;
};

// Loading and saving both walk this table, so a switch added here gets both. Renaming a key makes
// players fall back to the default, as their old entry is no longer found.
constexpr StoredSwitch kSwitches[] = {
    {"gunControl", &KS_Settings::_guncontrolEnable},
    {"sound", &KS_Settings::_soundEnable},
    {"soundtrack", &KS_Settings::_soundTrackEnable},
    {"blurfx", &KS_Settings::_blurEnable},
    {"voices", &KS_Settings::_voicesEnable},
    {"shake", &KS_Settings::_shakeEnable},
    {"fxes", &KS_Settings::_fxEnable},
    {"intro", &KS_Settings::_introEnable},
};
constexpr const char* kGraphicsKey = "graphics";
constexpr const char* kPostFxKey = "graphicsPost";

constexpr const char* kHigh = "High";
constexpr const char* kMedium = "Medium";
constexpr const char* kLow = "Low";

// Whatever is neither low nor medium counts as high, an empty text included.
int QualityLevelOf(std::string_view preset) {
    if (preset == kLow) return Quality::kLow;
    return preset == kMedium ? Quality::kMedium : Quality::kHigh;
}

// With no entry, or an empty one, the preset stays as it was.
void LoadPreset(const char* key, std::string& preset) {
    if (!store::Has(key)) return;
    const std::string stored = store::GetText(key);
    if (stored.empty()) {
        log::Error("Werong loaded setting data");
    } else {
        preset = stored;
    }
}

}  // namespace

REGISTER_COMPONENT(KS_Settings);

void KS_Settings::Describe(Type<KS_Settings>& type) {
    DESCRIBE_FIELDS(_guncontrolEnable, _blurEnable, _fxEnable, _shakeEnable, _soundEnable, _voicesEnable,
                    _soundTrackEnable, _introEnable, _graphicSettings, _graphicPostFxSettings, GraphicsPresetsLabel);
    DESCRIBE_OPERATIONS(ChangeSoundState, ChangeMusicState, ChangeVoiceState, ChangeGunControlState, ChangeBlurState,
                        ChangeFxState, ChangeShakeControlState, ChangeIntroState, OnGraphicsPresetChange,
                        OnPostFxPresetChange, UseGraphicSettings, SaveOptrions, OffTriggers, ToggleFullScreen,
                        LoadSavedPrefs);
}

void KS_Settings::OnStart() {
    // Reading the player's quality level hands it to the renderer, from the first scene on.
    if (PublishForTheRun(instance, *this)) Settings::Instance().Quality();
}

void KS_Settings::OnSceneLoaded(int /*buildIndex*/) {
    LoadSavedPrefs();
    log::Info("Setup settings post fx");
}

// Once a press: a held key would flip the screen at every frame.
void KS_Settings::OnFrame() {
    if (input::KeyPressed(input::Key::F8)) ToggleFullScreen();
}

void KS_Settings::ToggleFullScreen() {
    log::Info("Full Screen!");
    // From the screen itself, which the start options, the start settings and a popup change too.
    _fullscreenMode = !Screen::IsFullScreen();
    Screen::SetFullScreen(_fullscreenMode);
    log::Info("Changed: " + Value(_fullscreenMode).ToText());
}

Ref<SceneObject> KS_Settings::SceneView_GetObject(std::string_view name) {
    return FindObject(name);
}

void KS_Settings::LoadSavedPrefs() {
    // A key that was never saved leaves its field alone, so the defaults of the class hold until
    // the first save. Any number but 0 reads as on.
    for (const auto& [key, field] : kSwitches) {
        if (store::Has(key)) this->*field = store::GetInt(key) != 0;
    }
    LoadPreset(kGraphicsKey, _graphicSettings);
    LoadPreset(kPostFxKey, _graphicPostFxSettings);
}

void KS_Settings::SaveOptrions() {
    for (const auto& [key, field] : kSwitches) {
        store::SetInt(key, this->*field ? 1 : 0);
    }
    store::SetText(kGraphicsKey, PresetOf(_graphicSettings, ""));
    store::SetText(kPostFxKey, PresetOf(_graphicPostFxSettings, kHigh));
    OffTriggers();
}

void KS_Settings::MarkChanged(bool changed) {
    // Set before the call, so that a listener that looks at the flag already sees the new state.
    traggerOption = changed;
    if (showUnsaved != nullptr) showUnsaved(changed);
}

// Takes the member by reference, so the switches share one path. The mark is raised even when the
// new state equals the old one.
void KS_Settings::Change(bool& option, bool state) {
    option = state;
    TriggerOption();
}

void KS_Settings::ChangeSoundState(bool state) {
    // Heard at once, without waiting for a save. The option says "on" where the listener asks for
    // "paused", hence the negation.
    AudioListener::SetPaused(!state);
    Change(_soundEnable, state);
}

void KS_Settings::ChangeMusicState(bool state) {
    if (enableSoundTrack != nullptr) enableSoundTrack(state);
    Change(_soundTrackEnable, state);
}

// Turns a picker's label into the fixed preset name that is stored. It reads entries 0 to 2, so
// GraphicsPresetsLabel must hold at least three, ordered high, medium, low.
std::string KS_Settings::PresetOf(std::string_view label, std::string_view fallback) const {
    if (label == GraphicsPresetsLabel[2]) return kLow;
    if (label == GraphicsPresetsLabel[1]) return kMedium;
    if (label == GraphicsPresetsLabel[0]) return kHigh;
    return std::string(fallback);
}

void KS_Settings::OnGraphicsPresetChange(const std::string& label) {
    if (label.empty()) {
        log::Error("OnGraphicsPresetChange empty change state");
        return;
    }
    // With the labels "Best", "Normal" and "Fast", choosing "Normal" stores "Medium" here and sets
    // Quality::kMedium below. An unknown label falls back to high.
    _graphicSettings = PresetOf(label, kHigh);
    log::Info("Graphics Preset Change: " + _graphicSettings);
    Quality::SetLevel(QualityLevelOf(_graphicSettings));
    TriggerOption();
}

void KS_Settings::OnPostFxPresetChange(const std::string& label) {
    // Only the name is recorded; unlike the graphics preset, it sets no quality level.
    _graphicPostFxSettings = PresetOf(label, kHigh);
    log::Info("OnPostFxPresetChange Change: " + _graphicPostFxSettings);
    TriggerOption();
}

void KS_Settings::UseGraphicSettings() {
    log::Info(fmt::format("Use Graphics: {} / {}", _graphicSettings, _graphicPostFxSettings));
    OnGraphicsPresetChange(_graphicSettings);
    OnPostFxPresetChange(_graphicPostFxSettings);
    // Has to come last, because both handlers above raise the unsaved mark.
    OffTriggers();
}

}  // namespace vantorra
