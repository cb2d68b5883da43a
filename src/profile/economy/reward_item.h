#pragma once

#include "platform/ui/sprite.h"
#include "profile/economy/currency_offer.h"

namespace vantorra {

// What the reward screen needs to know of one of its lines.
class IRewardItem {
public:
    virtual ~IRewardItem() = default;

    virtual std::string GetName() const = 0;
    virtual std::string GetDisplayName() const = 0;
    virtual bool DisplayMultiplayer() const = 0;
    virtual ui::Sprite GetIcon() const = 0;
    virtual int GetRewardCount() const = 0;
    virtual float GetRewardMultiplayer() const = 0;
    virtual int GetLevel() const = 0;
    virtual const List<CurrencyCost>& GetEarnings() const = 0;
    virtual List<CurrencyCost> GetEarningsWithMultiplayer() const = 0;
};

// A reward: a template in the tracker's list, or an earned copy of one.
class RewardItem : public IRewardItem {
public:
    // Also the term of its display name.
    std::string _name;
    ui::Sprite _icon;
    int _rewardCount = 0;
    List<CurrencyCost> _EarningMoney;
    bool _displayMultiplayer = false;
    float _rewardMultiplayer = 1;
    int _level = 1;

    RewardItem() = default;
    RewardItem(std::string name, int count) : _name(std::move(name)), _rewardCount(count) {}
    // A copy whose multiplier and level are 1.
    static RewardItem FromTemplate(const RewardItem& rewardTemplate);

    std::string GetName() const override { return _name; }
    std::string GetDisplayName() const override;
    bool DisplayMultiplayer() const override { return _displayMultiplayer; }
    ui::Sprite GetIcon() const override { return _icon; }
    int GetRewardCount() const override { return _rewardCount; }
    float GetRewardMultiplayer() const override { return _rewardMultiplayer; }
    int GetLevel() const override { return _level; }
    const List<CurrencyCost>& GetEarnings() const override { return _EarningMoney; }
    // Also times the count.
    List<CurrencyCost> GetEarningsWithMultiplayer() const override;

    void IncermentCount(int count) { _rewardCount += count; }
    void SetRewardMultiplayer(float multiplier) { _rewardMultiplayer = multiplier; }
    void SetLevel(int level) { _level = level; }
    // With this reward's multiplier, but without boosters.
    int GetRewardValue(CurrencyType currency) const;

    static void Describe(Type<RewardItem>& type);
};

}  // namespace vantorra
