#pragma once

#include "menu/screens/panel_base.h"

namespace vantorra {

// Sound, graphics, the two sign-ins and the links to the maker's site. Every change is stored at once.
class MainMenuUiSettingsBehaviour : public ReturningPanel {
public:
    static inline Ref<MainMenuUiSettingsBehaviour> Instance;

    Ref<ui::Text> gpButtonText;
    Ref<ui::Button> loginButton;
    Ref<ui::Text> fbButtonText;
    Ref<ui::Toggle> soundToogle;
    Ref<ui::Toggle> musicToogle;
    Ref<ui::Toggle> notificationsToogle;
    Ref<ui::Slider> volume;
    Ref<ui::Text> QualityText;
    Ref<ui::Text> VersionText;

    static bool SoundEnabled();
    static bool MusicEnabled();
    static bool NotificationsEnabled();
    static float Volume();
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetNotificationsEnabled(bool enabled);
    void SetVolume(float level);
    // One level up or down, round at the ends. The game goes back through the connection screen to apply it.
    void GameQuality(bool up);
    void SaveOptions();

    void ButtonFbSignIn();
    void ButonGpSignIn();
    void UpdateText();
    void OpenUrl(const std::string& url);
    void OpenUrlWithMassageBox(const std::string& url);

    static void Describe(Type<MainMenuUiSettingsBehaviour>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { SaveOptions(); }
    void ShowQuality();

    int CurrentQuality = 0;
};

}  // namespace vantorra
