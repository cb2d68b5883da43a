#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
enum class CurrencyType;

// What a target outside the network pays the local pilot, once.
class KillReward : public Component {
public:
    int _level = 1;
    std::string _rewardName = "Kill";
    List<CurrencyType> _rewards;
    bool _rewardGeted = false;

    void AddReward();
    const List<CurrencyType>& GetRewardCosts() const { return _rewards; }

    static void Describe(Type<KillReward>& type);
};

}  // namespace vantorra
