#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {
class KS_Item;

// The prices of an upgrade, and its steps on one ship. An upgrade is known by the name of its object.
class UpgradeItem : public Component {
public:
    struct UpgradeLevelBuy {
        int softCost = 0;
        int hardCost = 0;
        // Only scales the price of finishing at once.
        float timeToUpgrade = 0;

        static void Describe(Type<UpgradeLevelBuy>& type);
    };

    // Row n prices the step from level n. Levels start at 1.
    List<UpgradeLevelBuy> upgradeLevels;

    Ref<vantorra::KS_Item> KS_Item() const;
    const std::string& UpgradeName() const { return Object().Name(); }

    int CurrentUpgradeLevel(std::string_view shipId) const;
    // Null at the top level.
    const UpgradeLevelBuy* GetCurrentUpgrade(std::string_view shipId) const;
    int CurrentSoftCost(std::string_view shipId) const;
    // The price of finishing at once, which falls with the time left.
    int CurrentHardCost(std::string_view shipId) const;
    int CurrentUpgradeChance(std::string_view /*shipId*/) const { return kChancePercent; }
    // Zero unless it is running.
    Duration GetTimeLeft(std::string_view shipId) const;
    // True unless it is running.
    bool UpgradeAvaliable(std::string_view shipId) const;

    void StartUpgrade(const std::string& shipId);
    // Adds the level and presents it.
    void CompleteUpgrade(std::string shipId);

    static void Describe(Type<UpgradeItem>& type);

private:
    static constexpr int kChancePercent = 100;

    void RefreshShop() const;
};

}  // namespace vantorra
