/*
 * Finds the local aircraft's tank and decides whether a refuel can be bought. CallRefuel uses the
 * tank and the wallet without further checks once CanBuyRefuel has said yes.
 */
#include "battle_ui/panels/refuel_offer.h"

#include "modes/game_mode.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

Ref<AircraftFuelBehaviour> LocalFuel() {
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    return vehicle && vehicle->_ship ? vehicle->_ship->Fuel : nullptr;
}

bool CanBuyRefuel() {
    const Ref<CurrencyBehaviour> wallet = CurrencyBehaviour::Instance;
    // Holding exactly the price is enough. The null checks come before the calls that depend on
    // them.
    return LocalFuel() && LocalFuel()->IsRefuelAvailable() && wallet &&
           wallet->Amount(CurrencyType::HARD) >= KS_PlayerInfo::instance->BattleRefuelPrice;
}

}  // namespace vantorra
