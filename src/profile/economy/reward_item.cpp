/*
 * Makes earned copies of reward templates and works out what each line of a reward comes to, with
 * its multiplier and count.
 */
#include "profile/economy/reward_item.h"

#include "platform/scene/type.h"
#include "platform/text/localization.h"

namespace vantorra {

void RewardItem::Describe(Type<RewardItem>& type) {
    DESCRIBE_FIELDS(_name, _icon, _rewardCount, _EarningMoney, _displayMultiplayer);
}

RewardItem RewardItem::FromTemplate(const RewardItem& rewardTemplate) {
    RewardItem reward = rewardTemplate;
    reward._rewardMultiplayer = 1;
    reward._level = 1;
    return reward;
}

std::string RewardItem::GetDisplayName() const {
    return text::Translate(_name);
}

int RewardItem::GetRewardValue(CurrencyType currency) const {
    // The product loses its fraction: 15 at a multiplier of 1.5 gives 22. A currency that the
    // reward does not list gives 0.
    return math::TruncateToInt(_rewardMultiplayer * static_cast<float>(FindCost(_EarningMoney, currency).value_or(0)));
}

List<CurrencyCost> RewardItem::GetEarningsWithMultiplayer() const {
    List<CurrencyCost> earnings;
    for (const CurrencyCost& earning : _EarningMoney) {
        // The fraction is dropped before the count applies, so 15 at 1.5 with a count of 3 gives
        // 66, not 67.
        earnings.Add({earning.Type, GetRewardValue(earning.Type) * _rewardCount});
    }
    return earnings;
}

}  // namespace vantorra
