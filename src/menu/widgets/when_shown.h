#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace vantorra {

// Lets content bind operations to the opening of a panel, however it comes to be opened.
class WhenShown : public Component {
public:
    Action<> onShown;

    static void Describe(Type<WhenShown>& type);

private:
    void OnEnable() override { onShown.Raise(); }
};

}  // namespace vantorra
