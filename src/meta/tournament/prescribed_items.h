#pragma once

#include "protocol/value.h"

namespace vantorra {

// Equips the aircraft, the cannon and the missiles that a tournament room with these properties prescribes, whether or
// not the player owns them, and does not save the choice. Any other room carries such keys too, and prescribes nothing.
void EquipPrescribedItems(const ValueTable& roomProperties);

}  // namespace vantorra
