/*
 * Registers the component and describes its references to HUD objects; it adds no behaviour of its
 * own.
 */
#include "modes/rules/battle_ui_tutorial.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(BattleUITutorial);

void BattleUITutorial::Describe(Type<BattleUITutorial>& type) {
    DESCRIBE_FIELDS(rocket, cannon, flares, rocketCount, altitudeButtons, controlTypeButton, controlsType);
}

}  // namespace vantorra
