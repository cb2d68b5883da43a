/*
 * Turns a click on a button or toggle into one "ClickButton" event that carries the control's
 * analytics name. OnCreate settles that name once, so a label that changes later has no effect on
 * what is reported.
 */
#include "services/analytics/analytics_button.h"

#include "platform/scene/type.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/analytics/analytics_behaviour.h"

namespace vantorra {

REGISTER_COMPONENT(AnalyticsButton);

void AnalyticsButton::Describe(Type<AnalyticsButton>& type) {
    DESCRIBE_FIELDS(_buttonAnalyticsName);
}

bool AnalyticsButton::HasControl() const {
    return Get<ui::Button>() || Get<ui::Toggle>();
}

void AnalyticsButton::OnCreate() {
    // A name set beforehand wins over the label. An object without a control keeps its empty name,
    // and a click on it then throws.
    if (!_buttonAnalyticsName.empty() || !HasControl()) return;
    if (const Ref<ui::Text> label = Object().GetInChildren<ui::Text>()) _buttonAnalyticsName = label->GetText();
}

void AnalyticsButton::OnPointerClick(const ui::PointerEvent& /*event*/) {
    if (_buttonAnalyticsName.empty()) throw NullReferenceError("No analytics name for button");
    if (!HasControl()) throw NullReferenceError("No button for analytics");
    // With no instance the click is dropped without an error. The event goes straight to AddEvent,
    // so it carries no "Version".
    if (const Ref<AnalyticsBehaviour> analytics = AnalyticsBehaviour::Instance) {
        analytics->AddEvent(AnalyticsBehaviour::ANALYTICS_CLICK_BUTTON_EVENT,
                            {{AnalyticsBehaviour::ANALYTICS_BUTTON_NAME_EVENT, _buttonAnalyticsName}});
    }
}

}  // namespace vantorra
