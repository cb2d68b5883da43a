#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// The options of the older settings screen, which the weapons and the battle camera also read. They are saved on
// demand and loaded again after every scene load. They share no key with `Settings`.
class KS_Settings : public Component {
public:
    static inline Ref<KS_Settings> instance;

    bool _guncontrolEnable = true;
    bool _blurEnable = false;
    bool _fxEnable = true;
    bool _shakeEnable = true;
    bool _soundEnable = true;
    bool _voicesEnable = true;
    bool _soundTrackEnable = true;
    bool _introEnable = true;
    std::string _graphicSettings = "High";
    std::string _graphicPostFxSettings = "High";
    // What the pickers call the high, the medium and the low preset.
    List<std::string> GraphicsPresetsLabel;
    bool _fullscreenMode = false;
    // Something has changed since the last save.
    bool traggerOption = false;

    bool GetSoundState() const { return _soundEnable; }
    bool GetMusicState() const { return _soundTrackEnable; }
    bool GetVoiceState() const { return _voicesEnable; }
    bool GetGunControlState() const { return _guncontrolEnable; }
    bool GetBlurState() const { return _blurEnable; }
    bool GetFxState() const { return _fxEnable; }
    bool GetShakeControlState() const { return _shakeEnable; }
    bool GetIntroState() const { return _introEnable; }
    const std::string& GetGraphicsPresetChange() const { return _graphicSettings; }
    const std::string& GetPostFxPresetChange() const { return _graphicPostFxSettings; }

    void ChangeSoundState(bool state);
    void ChangeMusicState(bool state);
    void ChangeVoiceState(bool state) { Change(_voicesEnable, state); }
    void ChangeGunControlState(bool state) { Change(_guncontrolEnable, state); }
    void ChangeBlurState(bool state) { Change(_blurEnable, state); }
    void ChangeFxState(bool state) { Change(_fxEnable, state); }
    void ChangeShakeControlState(bool state) { Change(_shakeEnable, state); }
    void ChangeIntroState(bool state) { Change(_introEnable, state); }
    void OnGraphicsPresetChange(const std::string& label);
    void OnPostFxPresetChange(const std::string& label);
    void UseGraphicSettings();

    void TriggerOption() { MarkChanged(true); }
    void OffTriggers() { MarkChanged(false); }
    void SaveOptrions();
    void LoadSavedPrefs();
    void ToggleFullScreen();
    static Ref<SceneObject> SceneView_GetObject(std::string_view name);

    static void Describe(Type<KS_Settings>& type);

    // What the folders above do as an option changes, each set by its own: the older settings screen shows its save
    // button while something is unsaved, and the sound system follows the music switch.
    static inline void (*showUnsaved)(bool unsaved) = nullptr;
    static inline void (*enableSoundTrack)(bool enabled) = nullptr;

private:
    void OnStart() override;
    void OnSceneLoaded(int buildIndex) override;
    void OnFrame() override;

    void Change(bool& option, bool state);
    void MarkChanged(bool changed);
    std::string PresetOf(std::string_view label, std::string_view fallback) const;
};

}  // namespace vantorra
