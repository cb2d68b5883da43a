#pragma once

#include "platform/scene/ref.h"

namespace vantorra {
class AircraftFuelBehaviour;

// The tank of the local player's aircraft, if there is one.
Ref<AircraftFuelBehaviour> LocalFuel();
// Whether the battle's one paid refuel is still to be had, and the player has its price.
bool CanBuyRefuel();

}  // namespace vantorra
