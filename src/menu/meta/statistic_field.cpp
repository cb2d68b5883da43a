/*
 * Writes a player statistic into a text, once for each call of Initialization. A plain field shows
 * the counter it names; a KD field works out kills per death and colours it.
 */
#include "menu/meta/statistic_field.h"

#include "meta/statistics/statistic_tracker.h"
#include "platform/base/strings.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr std::size_t kRatioLength = 4;

// An unknown counter throws instead of showing a false zero.
int ValueOf(StatisticTracker& tracker, std::string_view name) {
    const StatisticLabel* counter = tracker.GetLabel(name);
    if (counter == nullptr) throw NullReferenceError("stats is broken");
    return counter->_value;
}

}  // namespace

REGISTER_COMPONENT(StatisticField);

void StatisticField::Describe(Type<StatisticField>& type) {
    DESCRIBE_FIELDS(_type, _statisticTrackerParametr, _valueText);
}

void StatisticField::Initialization(Ref<StatisticTracker> statisticTracked) {
    // With no tracker, or no counter name in a plain field, the text stays as it was.
    if (!statisticTracked) return;
    StatisticTracker& tracker = *statisticTracked;
    if (_type == StatisticFieldType::KD) {
        ShowRatio(ValueOf(tracker, StatisticTracker::KILL_STAT), ValueOf(tracker, StatisticTracker::DEATH_STAT));
    } else if (!_statisticTrackerParametr.empty()) {
        _valueText->SetText(std::to_string(ValueOf(tracker, _statisticTrackerParametr)));
    }
}

void StatisticField::ShowRatio(int kills, int deaths) {
    // No deaths count as one, so 7 kills and 0 deaths give 7 and not a division by zero.
    const float ratio = static_cast<float>(kills) / static_cast<float>(std::max(deaths, 1));
    // An even ratio of exactly 1 is green.
    _valueText->color = ratio >= 1 ? colors::kGreen : colors::kRed;
    // Cut, not rounded: a ratio of 2 to 3 reads 0.66.
    _valueText->SetText(strings::FromFloat(ratio).substr(0, kRatioLength));
}

}  // namespace vantorra
