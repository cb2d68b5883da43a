#pragma once

#include "platform/ui/pointer.h"

namespace vantorra {

// Reports clicks on the button or toggle of its object.
class AnalyticsButton : public Component, public ui::PointerListener {
public:
    // Left empty, it becomes the control's label.
    std::string _buttonAnalyticsName;

    void OnPointerClick(const ui::PointerEvent& event) override;
    static void Describe(Type<AnalyticsButton>& type);

private:
    void OnCreate() override;
    bool HasControl() const;
};

}  // namespace vantorra
