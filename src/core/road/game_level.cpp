/*
 * Registers the component and describes its three data fields to the scene type system.
 */
#include "core/road/game_level.h"

#include "platform/render/material.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(GameLevel);

void GameLevel::Describe(Type<GameLevel>& type) {
    DESCRIBE_FIELDS(_levelPanelName, _levelName, _levelIcon);
}

}  // namespace vantorra
