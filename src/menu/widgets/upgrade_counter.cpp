/*
 * Shows one figure through two counters and an arrow. Both setters write to nextValue; they differ
 * in its colour and in whether currentValue and the arrow are visible.
 */
#include "menu/widgets/upgrade_counter.h"

#include "menu/widgets/text_counter_script.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/upgrades/upgrade_modification.h"

namespace vantorra {
namespace {

constexpr Color kImprovedColor{29 / 255.0F, 254 / 255.0F, 0, 1};

}  // namespace

REGISTER_COMPONENT(UpgradeCounter);

void UpgradeCounter::Describe(Type<UpgradeCounter>& type) {
    DESCRIBE_FIELDS(upgradeType, currentValue, nextValue, arrowImage);
}

void UpgradeCounter::SetUpgradeValues(int current, int next) {
    nextValue->SetColor(kImprovedColor);
    SwitchActive(arrowImage->Object(), true);
    SwitchActive(currentValue->Object(), true);
    currentValue->SetValue(current, false);
    nextValue->SetValue(next, false);
}

void UpgradeCounter::SetValue(int current) {
    nextValue->SetColor(colors::kWhite);
    // The single value goes to nextValue. After a preview of 5 to 8, SetValue(8) finds the goal
    // unchanged, so the number just turns white.
    nextValue->SetValue(current, false);
    SwitchActive(arrowImage->Object(), false);
    SwitchActive(currentValue->Object(), false);
}

}  // namespace vantorra
