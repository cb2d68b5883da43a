#pragma once

#include <memory>

#include "meta/achievements/achievement_progress.h"
#include "meta/achievements/achievement_signals.h"

namespace vantorra::Achievements {

// Counts the game's signals against the achievement templates and keeps the progress, for the whole run. A challenge
// counts only while it sits in one of the challenge manager's slots.
class AchievementsManager : public Component {
public:
    static constexpr const char* PATH = "NewAchievements/";
    static constexpr const char* SAVESTRING = "newAchievements";

    static inline Ref<AchievementsManager> Instance;
    static Ref<AchievementsManager> GetInstance() { return Instance; }

    void CallSignal(const AchievementSignalBase& signal);

    const List<std::unique_ptr<AchievementBase>>& Achievements() const { return _achievements; }
    Ref<AchievementBase> GetOrCreateAchievement(Ref<AchievementTemplate> source);
    // Raises a null-reference error for an id that no loaded template has.
    Ref<AchievementBase> GetOrCreateAchievement(int templateId);
    // None for an unknown id.
    Ref<AchievementTemplate> FindTemplate(int templateId) const;
    // Those that may be drawn as daily challenges.
    List<Ref<AchievementTemplate>> GetChallengeList() const;
    void ClaimReward(int achievementId);

    bool IsNeedToSave() const;
    void Save();
    void Load();
    // Reads the progress and the challenge slots again. It runs whenever a cloud snapshot has replaced their keys.
    void ReloadAfterRestore();
    List<SimpledAchievementBase> GetAchievementsInDictonary() const;

    static void Describe(Type<AchievementsManager>& type);

private:
    void OnCreate() override;
    void OnStart() override;

    void Initialize();
    Ref<AchievementBase> FindRecord(int id) const;
    void LoadRecord(const SimpledAchievementBase& stored);

    List<Ref<AchievementTemplate>> templateList;
    List<std::unique_ptr<AchievementBase>> _achievements;
    // Progress on templates that this version lacks. It is written back as it was read.
    List<SimpledAchievementBase> _orphans;
    bool _hasStarted = false;
};

}  // namespace vantorra::Achievements
