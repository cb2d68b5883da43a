#pragma once

#include "platform/base/enum_names.h"

namespace vantorra {

// Keys of the settings store that several systems share.
struct AllOptionsKey {
    static constexpr const char* Quality = "QualityLevel";
    static constexpr const char* DisableForcedAds = "DisableForcedAds";
    static constexpr const char* DoubleAmount = "DoubleAmount";
};

// The player's options. Each is stored as soon as it is set.
class Settings {
public:
    enum class ControlTypeEnum { Touch, Acceleration, Gamepad };

    static Settings& Instance();

    bool SoundEnabled();
    void SetSoundEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    bool NotificationsEnabled() const;
    void SetNotificationsEnabled(bool enabled);
    float Volume() const;
    void SetVolume(float volume);

    // The renderer follows it.
    int Quality();
    void SetQuality(int level);

    ControlTypeEnum ControlType() const;
    void SetControlType(ControlTypeEnum controlType);
    bool InvertControls() const;
    void SetInvertControls(bool inverted);

    // These two last only for the run.
    bool ForceApplyQuality() const { return _ForceApplyQuality; }
    void SetForceApplyQuality(bool force) { _ForceApplyQuality = force; }
    int AdsTimerTick() const { return _AdsTimerTick; }
    void SetAdsTimerTick(int tick) { _AdsTimerTick = tick; }

private:
    static constexpr int kNotRead = -1;

    bool _ForceApplyQuality = false;
    int _AdsTimerTick = 0;
    bool SoundEnabledIsCashed = false;
    bool CachedSoundEnabled = false;
    int quality = kNotRead;
};

DESCRIBE_ENUM(Settings::ControlTypeEnum, Touch, Acceleration, Gamepad);

}  // namespace vantorra
