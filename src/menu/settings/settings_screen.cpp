/*
 * Connects the settings widgets to the shared Settings object and runs the two sign-ins. OnCreate
 * sets up what lasts as long as the panel, while OnEnable refills the widgets on each opening. The
 * setters write straight through to Settings; quality alone is also held in CurrentQuality, which
 * SaveOptions writes back. A change of quality and a cloud sign-in both leave this scene for
 * another.
 */
#include "menu/settings/settings_screen.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "core/options/settings.h"
#include "menu/main_menu_hud.h"
#include "menu/menu_support.h"
#include "net/hangar.h"
#include "platform/audio/audio_source.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/device/device.h"
#include "platform/device/social_feed.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiSettingsBehaviour);

void MainMenuUiSettingsBehaviour::Describe(Type<MainMenuUiSettingsBehaviour>& type) {
    type.Base<ReturningPanel>();
    DESCRIBE_FIELDS(gpButtonText, loginButton, fbButtonText, soundToogle, musicToogle, notificationsToogle, volume,
                    QualityText, VersionText);
    DESCRIBE_OPERATIONS(SetSoundEnabled, SetMusicEnabled, SetNotificationsEnabled, SetVolume, GameQuality,
                        ButtonFbSignIn, ButonGpSignIn, OpenUrl, OpenUrlWithMassageBox);
}

void MainMenuUiSettingsBehaviour::OnCreate() {
    Instance = this;
    // Has to be read before ShowQuality, and before OnDisable can call SaveOptions, which would
    // otherwise store the initial 0 over the player's level.
    CurrentQuality = Settings::Instance().Quality();
    VersionText->SetText(application::Version());
    ShowQuality();
    // A login may complete after ButtonFbSignIn has returned, so the button texts are refreshed
    // from these events as well.
    device::SocialFeed::Get().loginCompleted.Add(this, [this](bool) { UpdateText(); });
    device::SocialFeed::Get().loggedOut.Add(this, [this] { UpdateText(); });
}

void MainMenuUiSettingsBehaviour::OnEnable() {
    soundToogle->ShowOn(SoundEnabled());
    musicToogle->ShowOn(MusicEnabled());
    notificationsToogle->ShowOn(NotificationsEnabled());
    volume->SetValue(Volume());
    UpdateText();
}

void MainMenuUiSettingsBehaviour::OnFrame() {
    // Copied every frame while the panel runs, so moving the slider is heard in the hangar's
    // ambience at once. Without a hangar or an ambience there is nothing to adjust.
    const Ref<AudioSource> ambience = Hangar::Instance ? Hangar::Instance->Ambience() : nullptr;
    if (ambience) ambience->volume = Volume();
}

bool MainMenuUiSettingsBehaviour::SoundEnabled() {
    return Settings::Instance().SoundEnabled();
}

void MainMenuUiSettingsBehaviour::SetSoundEnabled(bool enabled) {
    Settings::Instance().SetSoundEnabled(enabled);
}

bool MainMenuUiSettingsBehaviour::MusicEnabled() {
    return Settings::Instance().MusicEnabled();
}

void MainMenuUiSettingsBehaviour::SetMusicEnabled(bool enabled) {
    // The soundtrack is switched directly, as well as storing the choice, so the toggle takes
    // effect at once.
    KS_AudioSys::instance->EnableSoundTrack(enabled);
    Settings::Instance().SetMusicEnabled(enabled);
}

bool MainMenuUiSettingsBehaviour::NotificationsEnabled() {
    return Settings::Instance().NotificationsEnabled();
}

void MainMenuUiSettingsBehaviour::SetNotificationsEnabled(bool enabled) {
    Settings::Instance().SetNotificationsEnabled(enabled);
}

float MainMenuUiSettingsBehaviour::Volume() {
    return Settings::Instance().Volume();
}

void MainMenuUiSettingsBehaviour::SetVolume(float level) {
    Settings::Instance().SetVolume(level);
}

void MainMenuUiSettingsBehaviour::ShowQuality() {
    // Clamped because the level becomes an index into the names; a stored value out of range shows
    // the nearest level. CurrentQuality itself is not altered.
    const int level = math::Clamp(CurrentQuality, Quality::kLow, Quality::kHigh);
    QualityText->SetTerm(strings::UpperAscii(Quality::Names()[static_cast<std::size_t>(level)]));
}

void MainMenuUiSettingsBehaviour::GameQuality(bool up) {
    const int levels = static_cast<int>(Quality::Names().size());
    // Going down adds levels - 1 instead of subtracting 1, because % on a negative number would
    // give a negative level. With three levels, down from 0 gives (0 + 2) % 3 = 2, and up from 2
    // gives 0.
    CurrentQuality = (CurrentQuality + (up ? 1 : levels - 1)) % levels;
    ShowQuality();
    // The level and the force flag are both set before the load, so that they are in place when
    // the next scene starts.
    SaveOptions();
    Settings::Instance().SetForceApplyQuality(true);
    scenes::Load(Utilities::MainMenuPreloaderLevelName);
}

void MainMenuUiSettingsBehaviour::SaveOptions() {
    Settings::Instance().SetQuality(CurrentQuality);
}

void MainMenuUiSettingsBehaviour::UpdateText() {
    gpButtonText->SetTerm(CloudSaveManager::IsSignedIn() ? "SIGNED_IN_GOOGLE_PLAY" : "SIGN_IN_GOOGLE_PLAY");
    fbButtonText->SetTerm(device::SocialFeed::Get().IsLoggedIn() ? "FACEBOOK_SIGNED" : "FACEBOOK_SIGN_IN");
    // The login button is hidden on iOS and shown on other devices.
    loginButton->Object().SetActive(application::Device() != DeviceKind::Ios);
}

void MainMenuUiSettingsBehaviour::ButtonFbSignIn() {
    if (device::SocialFeed::Get().IsLoggedIn()) {
        // Nothing is signed out until the player agrees. The refresh at the end of the method does
        // not wait for that answer, so the callback makes its own.
        menu::Ask("Facebook", text::Translate("FACEBOOK_SIGN_OUT"), [this] {
            device::SocialFeed::Get().LogOut();
            UpdateText();
        });
    } else {
        device::SocialFeed::Get().LogIn();
    }
    UpdateText();
}

void MainMenuUiSettingsBehaviour::ButonGpSignIn() {
    if (!CloudSaveManager::IsSignedIn()) {
        // The road from the first scene offers the sign-in.
        MainMenuHud::firstLoading = true;
        // Prepared before the load, because the sign-in takes place on the way back from the first
        // scene and not on this panel.
        CloudSaveManager::ReopenCloudStep();
        scenes::Load(Utilities::FirstLevelName);
        return;
    }
    menu::Ask("Google Play", text::Translate("GOOGLE_PLAY_LODOUT"), [this] {
        // Set directly instead of through UpdateText, so the label does not depend on when
        // IsSignedIn changes.
        gpButtonText->SetTerm("SIGN_IN_GOOGLE_PLAY");
        CloudSaveManager::SignOut();
    });
}

void MainMenuUiSettingsBehaviour::OpenUrl(const std::string& url) {
    device::OpenAddress(menu::SiteAddress(url), WhileAlive([](const std::string& address) {
                            menu::Tell("", text::Translate("NO_BROWSER", address));
                        }));
}

void MainMenuUiSettingsBehaviour::OpenUrlWithMassageBox(const std::string& url) {
    // The callback keeps its own copy of url, as the caller's string may be gone by the time the
    // player answers.
    menu::Ask("", text::Translate("CONTINUE_TO_OPEN_LINK"), [this, url] { OpenUrl(url); });
}

}  // namespace vantorra
