#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// HeatTraps is the ability's use count, ReloadMashingun the gun's cooling, and Overheat its heat for each shot.
enum class ModitificationTypeEnum { Armor, Fuel, Speed, Maneuverability, Radar, HeatTraps, ReloadMashingun, Overheat };
DESCRIBE_ENUM(ModitificationTypeEnum, Armor, Fuel, Speed, Maneuverability, Radar, HeatTraps, ReloadMashingun, Overheat);

// What each level of an upgrade does to a ship's figures.
class UpgradeModification : public Component {
public:
    enum class ValueTypeEnum { Constant, Percent };

    struct ModitificationInfo {
        ModitificationTypeEnum modificationType = ModitificationTypeEnum::Armor;
        ValueTypeEnum valueType = ValueTypeEnum::Constant;
        float valuePerLevel = 0;

        static void Describe(Type<ModitificationInfo>& type);
    };

    List<ModitificationInfo> modifications;

    List<ModitificationTypeEnum> Types() const;
    // The bonus on that ship. A `levelDelta` of 1 previews the next level.
    float GetValue(ModitificationTypeEnum stat, float baseValue, std::string_view shipId, int levelDelta = 0) const;

    static void Describe(Type<UpgradeModification>& type);
};

DESCRIBE_ENUM(UpgradeModification::ValueTypeEnum, Constant, Percent);

}  // namespace vantorra
