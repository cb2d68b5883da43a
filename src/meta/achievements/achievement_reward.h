#pragma once

#include "core/currency.h"
#include "platform/scene/component.h"

namespace vantorra {

struct AchievementReward {
    CurrencyType _currencyType = CurrencyType::SOFT;
    int _currencyReward = 1;

    static void Describe(Type<AchievementReward>& type);
};

// Entries below 1 pay nothing. Raises a null-reference error when there are no currencies to pay into.
void PayAchievementRewards(const List<AchievementReward>& rewards);

}  // namespace vantorra
