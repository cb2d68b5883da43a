#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {

// One lifetime counter.
class StatisticLabel {
public:
    static constexpr const char* STATISTIC_TRACKER_PREFIX = "STATISTIC.";

    std::string _name;
    int _value = 0;

    // `action` hears of every addition for as long as `owner` lives.
    void SusbcribeOnUpdates(const Referable* owner, std::function<void(int)> action);
    void Increment(int add, bool save);
    void Save() const;
    void Load();

    static void Describe(Type<StatisticLabel>& type);

private:
    Event<int> OnValueChange;
};

// The player's lifetime counters by name, for the whole run.
class StatisticTracker : public Component {
public:
    static constexpr const char* KILL_STAT = "Kills";
    static constexpr const char* AI_KILL_STAT = "KillsAI";
    static constexpr const char* DEATH_STAT = "Deaths";
    static constexpr const char* DEATH_STAT_PRIMARY = "WeaponPrimaryKills";
    static constexpr const char* DEATH_STAT_SECONDARY = "WeaponSecondaryKills";
    static constexpr const char* DEATH_STAT_SHIPSCPECIAL = "WeaponShipSpecialKills";
    static constexpr const char* LAUNCHED_MISSILES_STAT = "LaunchedMissiles";
    static constexpr const char* SURVIVAL_STAT = "Survival";

    static inline Ref<StatisticTracker> Instance;

    List<StatisticLabel> StatsLabel;
    bool _saveStatsOnChange = true;

    // Null for an unknown name.
    StatisticLabel* GetLabel(std::string_view fieldName);
    // Does nothing for an unknown name.
    void AddStatisticValue(std::string_view key, int value);
    ValueTable GetStatsInDictonary() const;

    static void Describe(Type<StatisticTracker>& type);

private:
    void OnCreate() override;
    void DropDuplicateLabels();
};

}  // namespace vantorra
