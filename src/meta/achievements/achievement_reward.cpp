/*
 * Adds each reward in a list to the player's currencies and skips amounts below 1. The currency
 * behaviour is looked up before the loop, so its absence raises even for an empty list.
 */
#include "meta/achievements/achievement_reward.h"

#include "platform/scene/type.h"
#include "profile/economy/currency_behaviour.h"

namespace vantorra {

void AchievementReward::Describe(Type<AchievementReward>& type) {
    DESCRIBE_FIELDS(_currencyType, _currencyReward);
}

void PayAchievementRewards(const List<AchievementReward>& rewards) {
    const Ref<CurrencyBehaviour> currencies = CurrencyBehaviour::Instance;
    if (!currencies) throw NullReferenceError("No currency behaviour for get reward");
    for (const AchievementReward& reward : rewards) {
        if (reward._currencyReward >= 1) currencies->AddCurrency(reward._currencyType, reward._currencyReward);
    }
}

}  // namespace vantorra
