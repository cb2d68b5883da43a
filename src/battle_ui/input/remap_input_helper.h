#pragma once

#include "platform/input/input.h"
#include "platform/scene/component.h"

namespace vantorra {

// Hands out the first player's named gamepad actions and axes.
class RemapInputHelper : public Component {
public:
    static inline Ref<RemapInputHelper> Instance;

    const input::ActionMap& Player() const;

private:
    void OnCreate() override;
};

}  // namespace vantorra
