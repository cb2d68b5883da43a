/*
 * Loads the named counters at creation, adds to them and keeps them in the preferences. An
 * addition finds its label by name, changes the value, tells the subscribers and then saves if
 * _saveStatsOnChange is set; otherwise the new value stays in memory until Save. The name is also
 * part of the storage key, so renaming a counter starts a new one.
 */
#include "meta/statistics/statistic_tracker.h"

#include <set>

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "platform/scene/type.h"

namespace vantorra {

void StatisticLabel::Describe(Type<StatisticLabel>& type) {
    DESCRIBE_FIELDS(_name);
}

void StatisticLabel::SusbcribeOnUpdates(const Referable* owner, std::function<void(int)> action) {
    OnValueChange.Add(owner, std::move(action));
}

void StatisticLabel::Increment(int add, bool save) {
    // The sum is formed in double, where two ints cannot overflow.
    _value = math::TruncateToInt(static_cast<double>(_value) + add);
    OnValueChange.Raise(_value);
    if (save) Save();
}

void StatisticLabel::Save() const {
    PlayerPrefsExtended::SetInt(STATISTIC_TRACKER_PREFIX + _name, _value);
}

void StatisticLabel::Load() {
    // With nothing stored yet, the label keeps the value it already has.
    _value = PlayerPrefsExtended::GetInt(STATISTIC_TRACKER_PREFIX + _name, _value);
}

REGISTER_COMPONENT(StatisticTracker);

void StatisticTracker::Describe(Type<StatisticTracker>& type) {
    type.Order(-100);
    DESCRIBE_FIELDS(StatsLabel, _saveStatsOnChange);
    DESCRIBE_OPERATIONS(AddStatisticValue);
    DESCRIBE_PROPERTIES(GetStatsInDictonary);
}

void StatisticTracker::OnCreate() {
    if (!PublishForTheRun(Instance, *this)) return;
    // Duplicates go before loading, since labels with the same name would share one stored value.
    DropDuplicateLabels();
    for (StatisticLabel& label : StatsLabel) {
        label.Load();
    }
}

void StatisticTracker::DropDuplicateLabels() {
    std::set<std::string> names;
    StatsLabel.RemoveIf([&names](const StatisticLabel& label) {
        // The insertion fails for a name already seen, so the first label of that name stays.
        const bool isDuplicate = !names.insert(label._name).second;
        if (isDuplicate) log::Fault(fmt::format("the counter \"{}\" is listed twice", label._name));
        return isDuplicate;
    });
}

StatisticLabel* StatisticTracker::GetLabel(std::string_view fieldName) {
    for (StatisticLabel& label : StatsLabel) {
        if (label._name == fieldName) return &label;
    }
    return nullptr;
}

void StatisticTracker::AddStatisticValue(std::string_view key, int value) {
    if (StatisticLabel* label = GetLabel(key)) label->Increment(value, _saveStatsOnChange);
}

ValueTable StatisticTracker::GetStatsInDictonary() const {
    ValueTable values;
    for (const StatisticLabel& label : StatsLabel) {
        values[label._name] = label._value;
    }
    return values;
}

}  // namespace vantorra
