#pragma once

#include "meta/achievements/achievement_reward.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class AchievementSystem;

// One achievement of the player-info screen. It mirrors a statistics counter, unlocks at its goal and pays once.
// (Achievements::AchievementBase is the progress record of the system that counts signals.)
class AchievementBase : public Component {
public:
    static constexpr const char* SAVE_STRING_REWARD = "ACHIEVEMENT_REWARD_";
    static constexpr const char* SAVE_STRING_LOCK = "ACHIEVEMENT_LOCK_";
    static constexpr const char* SAVE_STRING = "ACHIEVEMENT_";

    bool _isEnabled = true;
    // A term; "<n>" in its text stands for the goal.
    std::string _description;
    // Also the term of its name.
    std::string _id;
    ui::Sprite _icon;
    List<AchievementReward> Rewards;
    bool _getInfoFromStatTracker = false;
    std::string _statTrackerLabelID = "Kills";
    int _valueMax = 0;

    virtual void Initialize(vantorra::AchievementSystem& system);
    // Raises a null-reference error before Initialize.
    Ref<vantorra::AchievementSystem> AchievementSystem() const;

    const std::string& GetID() const { return _id; }
    std::string Name() const { return GetLocalizedName(); }
    std::string GetLocalizedName() const;
    std::string Description() const { return GetLocalizedDescription(); }
    virtual std::string GetLocalizedDescription() const;

    int Value() const { return _value; }
    // Clamps it to the goal, stores it, and unlocks when the goal is reached.
    void SetValue(int value);
    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked);
    // 0 to 1.
    float Procent() const;
    bool IsReachDestiny() const { return _value >= _valueMax; }

    void Load();
    void LoadUnlockStatus();
    void LoadValuesFromStatTracker();
    void Save() const;
    void SaveLockStatus() const;
    void DeleteLastSavedData() const;

    void OnStatTrackerValueUpdated(int newValue) { SetValue(newValue); }
    void OnAttempAddReward();
    void AddRewardToPlayer();

    static void Describe(Type<AchievementBase>& type);

protected:
    virtual void OnValueChanged();
    virtual void OnLockedChanged(bool newValue);
    virtual void OnUnlocked() {}
    virtual void OnLocked() {}

private:
    void RequireText(const std::string& term) const;

    Ref<vantorra::AchievementSystem> _achievementSystem;
    int _value = 0;
    bool _rewardReciwed = false;
    bool _isInitialized = false;
    bool _unlocked = false;
};

// An achievement for a number of kills.
class AchievementKills : public AchievementBase {
public:
    static void Describe(Type<AchievementKills>& type);
};

}  // namespace vantorra
