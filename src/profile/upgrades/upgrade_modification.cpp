/*
 * Works out what one upgrade adds to a ship's figure, from its level in PlayerInventory and the
 * modifications set on the component. The object's name is the key to that level.
 */
#include "profile/upgrades/upgrade_modification.h"

#include "platform/scene/type.h"
#include "profile/player_inventory.h"

namespace vantorra {

REGISTER_COMPONENT(UpgradeModification);

void UpgradeModification::ModitificationInfo::Describe(Type<ModitificationInfo>& type) {
    DESCRIBE_FIELDS(modificationType, valueType, valuePerLevel);
}

void UpgradeModification::Describe(Type<UpgradeModification>& type) {
    DESCRIBE_FIELDS(modifications);
}

List<ModitificationTypeEnum> UpgradeModification::Types() const {
    List<ModitificationTypeEnum> types;
    for (const ModitificationInfo& modification : modifications) {
        // Keeps the order of the modifications, and repeats a type that occurs twice.
        types.Add(modification.modificationType);
    }
    return types;
}

float UpgradeModification::GetValue(ModitificationTypeEnum stat, float baseValue, std::string_view shipId,
                                    int levelDelta) const {
    float bonus = 0;
    for (const ModitificationInfo& modification : modifications) {
        if (modification.modificationType != stat) continue;
        // Level 1 is the bare ship and gives no bonus. Level 3 with a levelDelta of 1 makes 3
        // steps.
        const int steps = PlayerInventory::Instance->GetCountUpgrades(shipId, Object().Name()) + levelDelta - 1;
        const bool isConstant = modification.valueType == ValueTypeEnum::Constant;
        // At 5 percent of a base of 200 a step is worth 10, so 3 steps add 30.
        const float perStep = isConstant ? modification.valuePerLevel : modification.valuePerLevel / 100 * baseValue;
        bonus += static_cast<float>(steps) * perStep;
    }
    return bonus;
}

}  // namespace vantorra
