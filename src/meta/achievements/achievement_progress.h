#pragma once

#include "platform/scene/component.h"

namespace vantorra::Achievements {
class AchievementTemplate;

// The stored form of an achievement's progress.
struct SimpledAchievementBase {
    int id = 0;
    int counter = 0;
    bool rewardTaked = false;
    int completeTimes = 0;

    // A missing member reads as 0 or false. Raises ValueError for one of the wrong kind.
    static SimpledAchievementBase FromTable(const ValueTable& table);
    ValueTable ToTable() const;
};

// The player's progress on one template. The manager owns it.
class AchievementBase : public Referable {
public:
    int id = 0;
    Ref<AchievementTemplate> Template;
    int counter = 0;
    bool rewardTaked = false;
    int completeTimes = 0;

    explicit AchievementBase(AchievementTemplate& source, const SimpledAchievementBase& stored = {});

    // True when this call reached the goal.
    bool RiseCounter(int add);
    // Starts afresh, but keeps `completeTimes`.
    void Clear();
    // Reached and paid.
    bool IsCompleted() const { return IsReached() && rewardTaked; }
    bool CanTakeReward() const { return IsReached() && !rewardTaked; }
    // Pays without asking CanTakeReward.
    void GiveReward() { AddRewardToPlayer(); }

    int GetCounter() const { return counter; }
    // As in "3/10".
    std::string GetShortStatus() const;
    std::string GetStatus() const;
    SimpledAchievementBase GetSimpledVersion() const { return {id, counter, rewardTaked, completeTimes}; }
    bool IsNeedToSave() const { return needToSave; }
    void Saved() { needToSave = false; }

private:
    bool IsReached() const;
    void OnCompleted();
    void AddRewardToPlayer();

    bool needToSave = false;
};

}  // namespace vantorra::Achievements
