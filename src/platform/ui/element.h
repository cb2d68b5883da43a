#pragma once

#include "platform/scene/component.h"

namespace vantorra::ui {

// The base of the components that the toolkit looks for as it walks a canvas. An object has one of each role at most.
class Element : public Component {
public:
    enum class Role { Canvas, Box, Layout, Graphic, Group, Mask, Control };

    virtual Role GetRole() const = 0;
};

}  // namespace vantorra::ui
