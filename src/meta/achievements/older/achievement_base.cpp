/*
 * Keeps one achievement's value in the player preferences, unlocks it at the goal and pays its
 * reward. Initialize loads the state once, either from its own key or from a statistics counter
 * that it then follows. Later changes run through SetValue, which clamps and stores the value;
 * reaching the goal leads on through SetUnlocked to the payout. The keys are prefixes joined to
 * the id, so ids have to be unique.
 */
#include "meta/achievements/older/achievement_base.h"

#include "core/player_prefs_extended.h"
#include "meta/achievements/older/achievement_system.h"
#include "meta/statistics/statistic_tracker.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra {

REGISTER_COMPONENT(AchievementBase);
REGISTER_COMPONENT(AchievementKills);

void AchievementBase::Describe(Type<AchievementBase>& type) {
    DESCRIBE_FIELDS(_isEnabled, _description, _id, _icon, Rewards, _getInfoFromStatTracker, _statTrackerLabelID,
                    _valueMax);
    DESCRIBE_PROPERTIES(_value, _unlocked);
}

void AchievementKills::Describe(Type<AchievementKills>& type) {
    type.Base<AchievementBase>();
}

// The flag is set last, so if Load raises, a later call tries again.
void AchievementBase::Initialize(vantorra::AchievementSystem& system) {
    if (_isInitialized) return;
    _achievementSystem = system;
    Load();
    _isInitialized = true;
}

Ref<AchievementSystem> AchievementBase::AchievementSystem() const {
    if (!_achievementSystem) throw NullReferenceError("No skill system founded!");
    return _achievementSystem;
}

void AchievementBase::RequireText(const std::string& term) const {
    if (term.empty()) throw NullReferenceError("No description for skill: " + _id);
}

std::string AchievementBase::GetLocalizedName() const {
    RequireText(_id);
    return text::Translate(_id);
}

std::string AchievementBase::GetLocalizedDescription() const {
    RequireText(_description);
    return strings::Replace(text::Translate(_description), "<n>", fmt::format("<color=white>{}</color>", _valueMax));
}

// The lower bound of 1 avoids a division by zero. A value of 3 with a goal of 4 gives 0.75, and a
// goal of 0 gives 0.
float AchievementBase::Procent() const {
    return 1 / static_cast<float>(std::max(_valueMax, 1)) * static_cast<float>(_value);
}

void AchievementBase::SetValue(int value) {
    _value = math::Clamp(value, 0, _valueMax);
    Save();
    OnValueChanged();
}

// This only ever unlocks: a value that falls below the goal again does not lock the achievement.
void AchievementBase::OnValueChanged() {
    if (IsReachDestiny()) SetUnlocked(true);
}

void AchievementBase::SetUnlocked(bool unlocked) {
    // Updates that arrive after the goal is reached stop here, so the unlock steps run once per
    // change.
    if (unlocked == _unlocked) return;
    _unlocked = unlocked;
    OnLockedChanged(unlocked);
}

void AchievementBase::OnLockedChanged(bool newValue) {
    if (!newValue) {
        OnLocked();
        return;
    }
    // The payout comes before the hook, so an override of OnUnlocked runs after the reward was
    // handled.
    OnAttempAddReward();
    OnUnlocked();
}

void AchievementBase::OnAttempAddReward() {
    // The member holds what Load found. The key also covers a payout made since then, because
    // AddRewardToPlayer writes the key and not the member.
    if (!_rewardReciwed && !PlayerPrefsExtended::HasKey(SAVE_STRING_REWARD + _id)) AddRewardToPlayer();
}

void AchievementBase::AddRewardToPlayer() {
    // Paying comes first: if it raises, the key is not written and the reward does not count as
    // paid.
    PayAchievementRewards(Rewards);
    PlayerPrefsExtended::SetBool(SAVE_STRING_REWARD + _id, true);
}

// The value must be in place before LoadUnlockStatus, which compares it with the goal.
void AchievementBase::Load() {
    _rewardReciwed = PlayerPrefsExtended::GetBool(SAVE_STRING_REWARD + _id);
    if (_getInfoFromStatTracker) {
        LoadValuesFromStatTracker();
    } else {
        _value = math::Clamp(PlayerPrefsExtended::GetInt(SAVE_STRING + _id), 0, _valueMax);
    }
    LoadUnlockStatus();
}

void AchievementBase::LoadValuesFromStatTracker() {
    if (!StatisticTracker::Instance) throw NullReferenceError("No statistic tracker");
    StatisticLabel* counter = StatisticTracker::Instance->GetLabel(_statTrackerLabelID);
    if (counter == nullptr) throw NullReferenceError("No label from stat tracker: " + _statTrackerLabelID);
    // A counter of 250 with a goal of 100 gives 100. Later updates come in through SetValue, which
    // clamps them in the same way.
    _value = math::Clamp(counter->_value, 0, _valueMax);
    counter->SusbcribeOnUpdates(this, [this](int newValue) { OnStatTrackerValueUpdated(newValue); });
}

void AchievementBase::LoadUnlockStatus() {
    if (IsReachDestiny() && !PlayerPrefsExtended::GetBool(SAVE_STRING_LOCK + _id)) SaveLockStatus();
    // The state follows from the value and the goal, not from the stored lock: a value of 10 loads
    // as locked once the goal is raised to 20. Setting the member directly means that loading pays
    // nothing.
    _unlocked = IsReachDestiny();
}

void AchievementBase::Save() const {
    SaveLockStatus();
    PlayerPrefsExtended::SetInt(SAVE_STRING + _id, _value);
}

void AchievementBase::SaveLockStatus() const {
    PlayerPrefsExtended::SetBool(SAVE_STRING_LOCK + _id, _unlocked);
}

// Only the stored keys go; the value and flags in memory stay until the next Load.
void AchievementBase::DeleteLastSavedData() const {
    for (const char* prefix : {SAVE_STRING_LOCK, SAVE_STRING, SAVE_STRING_REWARD}) {
        PlayerPrefsExtended::DeleteKey(prefix + _id);
    }
}

}  // namespace vantorra
