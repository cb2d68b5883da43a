/*
 * Keeps the first instance created as the shared one, and fetches player 0's action map on each
 * call.
 */
#include "battle_ui/input/remap_input_helper.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(RemapInputHelper);

void RemapInputHelper::OnCreate() {
    if (!Instance) Instance = this;
}

const input::ActionMap& RemapInputHelper::Player() const {
    return *input::ActionMap::OfPlayer(0);
}

}  // namespace vantorra
