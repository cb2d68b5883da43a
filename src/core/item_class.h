#pragma once

#include "platform/base/enum_names.h"

namespace vantorra {

// COLOR is a camouflage. HANGAR is no item, but the menu's category of hangar slots.
enum class ItemClass { SHIP, PRIMARYWEAPON, SECONDARYWEAPON, ABILITY, COLOR, UPGRADES, DECALS, HANGAR };
DESCRIBE_ENUM(ItemClass, SHIP, PRIMARYWEAPON, SECONDARYWEAPON, ABILITY, COLOR, UPGRADES, DECALS, HANGAR);

enum class NationType { RUSSIAN, AMERICAN, GERMANY, CHINA, FRANCE, VELICOBRITANY, JAPAN, POLAND, NONE };
DESCRIBE_ENUM(NationType, RUSSIAN, AMERICAN, GERMANY, CHINA, FRANCE, VELICOBRITANY, JAPAN, POLAND, NONE);

}  // namespace vantorra
