#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {
namespace Achievements {
class AchievementBase;
class AchievementTemplate;
}  // namespace Achievements

struct ChallengeSlot {
    int id = 0;
    int levelRequire = 0;
    // Unless it is 0, the id of the template that the slot always holds.
    int forcedAchId = 0;
    Ref<Achievements::AchievementBase> currentAchievement;

    bool CanBeClaimed() const;
    static void Describe(Type<ChallengeSlot>& type);
};

// Deals the daily challenges into slots that open with the player's level, and deals anew once a day by the trusted
// clock. The achievements manager counts and pays them. It lasts for the whole run; a copy that a later scene brings
// makes it look at the player's level again.
class ChallengeManager : public Component {
public:
    static constexpr const char* LAST_CHALLENGE_TIME = "LastChallengeTime";
    static constexpr const char* SAVESTRING = "Challenges";

    static inline Ref<ChallengeManager> Instance;
    static Ref<ChallengeManager> GetInstance() { return Instance; }

    List<ChallengeSlot> slots;
    // For a player who has not been in a battle yet.
    Ref<Achievements::AchievementTemplate> starterChallengeForPVPBattles;

    // Fills that slot, or without one all that are open.
    void Generate(ChallengeSlot* targetSlot = nullptr);
    void ForceReset() { Generate(); }
    void CheckExp();
    // Fills the slots that have opened and replaces the starter. Tells whether there were any.
    bool CheckLevelUp(int level);

    // Null for an unknown id.
    ChallengeSlot* FindSlot(int slotId);
    bool IsActiveChallenge(const Achievements::AchievementTemplate& challenge) const;
    // Those not yet claimed, and those of them that can be claimed.
    int GetActiveChallenges() const;
    int GetCompletedChallenges() const;
    // Whether to point the challenges out to the player. It answers true only once for each piece of news.
    bool IsSomethingNew();
    // Whether no lower slot waits to be claimed.
    bool IsFirsForClame(int slotId) const;

    // Becomes the present when none is stored.
    DateTime LastRefrashTime();
    void SetLastRefrashTime(DateTime time);
    // The time until the next refresh, as in "07:05:59".
    std::string GetTimerString();

    void Save() const;
    void Load();
    // Forgets all it has read, and starts again from the settings store.
    void Reload();

    static void Describe(Type<ChallengeManager>& type);

private:
    using Pool = List<Ref<Achievements::AchievementTemplate>>;

    void OnCreate() override;
    void OnStart() override { _check = StartRoutine(Check()); }
    void OnFrame() override;

    Routine Check();
    void RefreshIfDue();
    Duration TimeUntilRefresh();
    Pool FreeChallenges() const;
    void DealFrom(Pool& pool, ChallengeSlot& slot);
    void RestartOrFill(ChallengeSlot& slot, int templateId);
    void Announce(const ChallengeSlot& slot);
    void LoadSlot(int slotId, int achId);

    RoutineHandle _check;
    DateTime _dateTimer;
    bool _isInitialized = false;
    DateTime lastRefrashTime;
    bool listRefreshed = false;
    bool firstShow = true;
    int lastAvailableRewards = 0;
};

}  // namespace vantorra
