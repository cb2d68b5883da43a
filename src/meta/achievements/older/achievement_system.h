#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class AchievementBase;

// Holds the achievements of the player-info screen as its children, for the whole run.
class AchievementSystem : public Component {
public:
    static constexpr const char* PATH = "AchievementList/";

    static inline Ref<AchievementSystem> Instance;

    // In the order in which they are written.
    const List<Ref<AchievementBase>>& Achievements() const { return _achievements; }
    const List<Ref<AchievementBase>>& GetAchievementDictionary() const { return _achievements; }
    // None for an unknown id.
    Ref<AchievementBase> GetAchievement(std::string_view id) const;

    // For the cloud snapshot: the values by id. Restoring them also restores the counters that they mirror.
    ValueTable GetAchievementsInDictonary() const;
    void LoadAchivementsFromJson(std::string_view text);

private:
    void OnCreate() override;
    void OnStart() override { Initialize(); }
    void Initialize();

    List<Ref<AchievementBase>> _achievements;
};

}  // namespace vantorra
