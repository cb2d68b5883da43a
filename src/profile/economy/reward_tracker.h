#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "profile/economy/reward_item.h"

namespace vantorra {
class CurrencyBehaviour;

// Pays rewards at the moment when they are earned, and remembers them for the reward screen. It lasts for the whole
// run, on the object that carries the currencies.
class RewardTracker : public Component {
public:
    using Reward = std::shared_ptr<RewardItem>;

    static constexpr const char* REWARD_KILL = "Kill";
    static constexpr const char* REWARD_LANDING = "Landing";

    static inline Ref<RewardTracker> Instance;

    List<RewardItem> _rewardReferenceList;
    float _moneyFromKillLvlMult = 1.2F;
    // Of the last battle.
    int playerKills = 0;
    int playerDeaths = 0;

    // Null for an unknown name; the three below raise a null-reference error instead.
    const RewardItem* GetRewardTemplateByName(std::string_view name) const;
    Reward AddReward(std::string_view name, float multiplier, bool earnRewardNow);
    Reward AddReward(std::string_view name, int exp, int soft, int hard, bool earnRewardNow);
    // Neither recorded nor paid.
    Reward AddRewardForBot(std::string_view name, float multiplier) const;
    // Pays it, with the booster and the double-amount flag. Each level that it reaches raises the matchmaking level.
    void EarnReward(const Reward& reward);

    void StartTracking();
    void StopTracking() { _lastExpiriences = 0; }
    // The experience at the start of the battle.
    int GetLastExpiriences() const { return _lastExpiriences; }
    List<Reward>& GetTrackedRewards() { return _earnedRewardList; }
    bool AnyRewardsRecived() const { return !_earnedRewardList.empty(); }
    void ClearAllEarnedRewards();
    Ref<vantorra::CurrencyBehaviour> CurrencyBehaviour();

    static void Describe(Type<RewardTracker>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnSceneLoaded(int buildIndex) override;

    Reward CopyTemplate(std::string_view name) const;
    Reward Record(Reward reward, bool earnRewardNow);
    void CountLevelsReached(int experienceBefore) const;
    void ReadBattleScore();

    List<Reward> _earnedRewardList;
    int _lastExpiriences = 0;
    Ref<vantorra::CurrencyBehaviour> _currencyBehaviour;
};

}  // namespace vantorra
