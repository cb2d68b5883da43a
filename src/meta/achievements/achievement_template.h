#pragma once

#include "meta/achievements/achievement_reward.h"
#include "meta/achievements/achievement_signals.h"

namespace vantorra::Achievements {

// What a designer says about one achievement or challenge: which signals count, how many are needed, and the reward.
class AchievementTemplate : public Component {
public:
    int id = 0;
    bool isEnabled = true;
    AchType type = AchType::statistic;
    // The KindName of its signal, in any letter case.
    std::string signalName;
    List<AchievementSingalParameters> parameters;
    int maxCounter = 0;
    List<AchievementReward> rewards;
    bool autoClaim = true;
    bool resetOnTimer = false;
    // Starts again from 0 once it has paid.
    bool reusable = false;

    bool IsChallenge() const { return type == AchType::challenge || type == AchType::fixedChallenge; }
    bool IsFor(std::string_view signalKind) const;
    std::string GetNameText() const;
    // The conditions in words; may be empty.
    std::string GetDescriptionText() const;

    static void Describe(Type<AchievementTemplate>& type);
};

}  // namespace vantorra::Achievements
