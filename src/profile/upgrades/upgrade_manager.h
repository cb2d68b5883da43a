#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "profile/upgrades/upgrade_modification.h"

namespace vantorra {
class UpgradeItem;

// Keeps the running upgrades, completes them in the main menu, and sums up what a ship's upgrades add to a figure.
// It lasts for the whole run.
class UpgradeManager : public Component {
public:
    struct UpgradeItemProgress {
        std::string shipId;
        Ref<UpgradeItem> item;
        // Unix seconds on the trusted clock.
        std::int64_t startTime = 0;
        // Its completion routine has started.
        bool completed = false;
    };

    static constexpr const char* MaxUpgradesKey = "upgrades.max";
    static constexpr const char* CurrentUpgradesKey = "current_upgrades";
    static constexpr int MaxUpgradeCount = 5;

    static inline Ref<UpgradeManager> Instance;

    // Every upgrade of the game.
    List<Ref<UpgradeModification>> modifications;
    List<UpgradeItemProgress> upgradesInProgress;
    bool UpgradeCompleteInProgress = false;

    // Whether one more may be started.
    bool UpgradeAvaliable() const { return upgradesInProgress.Count() < MaxUpgrateInProgress(); }
    int MaxUpgrateInProgress() const;
    void SetMaxUpgrateInProgress(int count);

    std::optional<UpgradeItemProgress> GetLastUpgrade() const;
    // The start time, or 0 when it is not running.
    std::int64_t CheckUpgrade(std::string_view shipId, const UpgradeItem& item) const;
    bool IsRunning(std::string_view shipId, const UpgradeItem& item) const { return IndexOf(shipId, item) >= 0; }
    // A new upgrade is also stored.
    void AddUpgrade(const std::string& shipId, UpgradeItem& item, std::int64_t time, bool newUpgrade);
    void RemoveUpgradeInProgress(std::string_view shipId, const UpgradeItem& item);
    void LoadUpgradesPrefs();

    float GetCurrentModification(ModitificationTypeEnum stat, float baseValue, std::string_view shipId,
                                 int levelDelta = 0) const;
    // How many steps have been made on the ship, over all upgrades.
    int CountUpgradeSteps(std::string_view shipId) const;

    static void Describe(Type<UpgradeManager>& type);

private:
    void OnCreate() override;
    void OnSceneLoaded(int /*buildIndex*/) override { LoadUpgradesPrefs(); }
    void OnFrame() override;

    int IndexOf(std::string_view shipId, const UpgradeItem& item) const;
    UpgradeItem& FindUpgrade(std::string_view name) const;
    void SaveUpgradesPrefs() const;
    void StartCompletion(UpgradeItemProgress upgrade);
    Routine Complete(UpgradeItemProgress upgrade);
};

}  // namespace vantorra
