#pragma once

#include "core/currency.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

struct DailyReward {
    vantorra::CurrencyType CurrencyType = vantorra::CurrencyType::HARD;
    // Without one, the table's icon of the currency is shown.
    ui::Sprite Icon;
    int Count = 0;

    static void Describe(Type<DailyReward>& type);
};

// What each day of a streak pays. It sits on a template of its own.
class DailyRewardsScriptableObject : public Component {
public:
    struct Icons {
        CurrencyType currency = CurrencyType::SOFT;
        ui::Sprite sprite;

        static void Describe(Type<Icons>& type);
    };

    List<Icons> icons;
    List<DailyReward> RewardsByDays;

    ui::Sprite IconOf(const DailyReward& reward) const;

    static void Describe(Type<DailyRewardsScriptableObject>& type);
};

}  // namespace vantorra
