#pragma once

#include "protocol/value.h"

namespace vantorra {

// Lends the aircraft, the cannon and the missiles that a tournament room with these properties prescribes, whether or
// not the player owns them: the player's own last equipment stays saved as it was. A key with an empty text prescribes
// nothing. Any other room carries such keys too, and prescribes nothing: the create-game screen writes the tournament's
// items into every room it makes, and a plain room's guests would otherwise fly them in place of their own.
void EquipPrescribedItems(const ValueTable& roomProperties);

}  // namespace vantorra
