#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class StatisticTracker;

enum class StatisticFieldType { STANDART, KD };
DESCRIBE_ENUM(StatisticFieldType, STANDART, KD);

// Shows one lifetime counter, or the ratio of kills to deaths.
class StatisticField : public Component {
public:
    StatisticFieldType _type = StatisticFieldType::STANDART;
    std::string _statisticTrackerParametr;
    Ref<ui::Text> _valueText;

    void Initialization(Ref<StatisticTracker> statisticTracked);

    static void Describe(Type<StatisticField>& type);

private:
    void ShowRatio(int kills, int deaths);
};

}  // namespace vantorra
