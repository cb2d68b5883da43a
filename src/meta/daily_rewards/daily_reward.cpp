/*
 * Describes the daily rewards and their icons to the scene system, and finds the icon to show for
 * a reward.
 */
#include "meta/daily_rewards/daily_reward.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(DailyRewardsScriptableObject);

void DailyReward::Describe(Type<DailyReward>& type) {
    DESCRIBE_FIELDS(CurrencyType, Icon, Count);
}

void DailyRewardsScriptableObject::Icons::Describe(Type<Icons>& type) {
    DESCRIBE_FIELDS(currency, sprite);
}

void DailyRewardsScriptableObject::Describe(Type<DailyRewardsScriptableObject>& type) {
    DESCRIBE_FIELDS(icons, RewardsByDays);
}

ui::Sprite DailyRewardsScriptableObject::IconOf(const DailyReward& reward) const {
    // A reward's own icon wins over the shared one for its currency; among shared icons the first
    // match counts.
    if (reward.Icon) return reward.Icon;
    for (const Icons& icon : icons) {
        if (icon.currency == reward.CurrencyType) return icon.sprite;
    }
    throw NullReferenceError("the daily rewards have no icon for " + ToString(reward.CurrencyType));
}

}  // namespace vantorra
