/*
 * Registers a component whose onShown event is raised each time it is enabled.
 */
#include "menu/widgets/when_shown.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(WhenShown);

void WhenShown::Describe(Type<WhenShown>& type) {
    DESCRIBE_FIELDS(onShown);
}

}  // namespace vantorra
