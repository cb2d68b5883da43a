/*
 * Moves an aircraft's fuel up or down on a timer and ends the battle for the pilot when it runs
 * out. Initialize chooses the draining or the refilling routine, or neither, and fills the tank.
 * Each tick then goes through SetCurrentFuel, which keeps the count in range and brings the share
 * and the full and empty flags into line with it. On destruction the level is stored under a key
 * made from the item's index.
 */
#include "vehicles/model/aircraft_fuel_behaviour.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "core/round_type.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "vehicles/battle_support.h"
#include "vehicles/model/ship.h"

namespace vantorra {

REGISTER_COMPONENT(AircraftFuelBehaviour);

void AircraftFuelBehaviour::Describe(Type<AircraftFuelBehaviour>& type) {
    DESCRIBE_FIELDS(AbstractFuelMax, SpendTime, SpendValuePerTime, RegenTime, RegenValuePreTime, maxFuel);
    DESCRIBE_OPERATIONS(SetCurrentFuel, Refuel);
    DESCRIBE_PROPERTIES(CurrentFuel, isDisabled);
}

void AircraftFuelBehaviour::OnCreate() {
    if (!Utilities::IsMainMenu()) maxFuel = GetFuelMaxResult(0);
}

int AircraftFuelBehaviour::GetFuelMaxResult(int /*levelDelta*/) {
    if (!_currentShipItem && KS_LodoutData::instance) _currentShipItem = KS_LodoutData::instance->ShipItem;
    return AbstractFuelMax;
}

void AircraftFuelBehaviour::Initialize(Ref<Ship> ship) {
    _isInitialized = true;
    _currentShip = ship;
    _currentShipItem = ship->GetKsItem();
    if (Utilities::IsMainMenu()) {
        StartRoutine(Refill());
    } else if (Utilities::GetRoundType() == RoundType::KS_TEAMDEATHMATCH) {
        isDisabled = true;
    } else {
        StartRoutine(Spend());
    }
    // Needed after all three branches: until here the count is 0 and IsFuelDepleted answers true.
    Refuel();
}

void AircraftFuelBehaviour::SetCurrentFuel(int fuel) {
    _currentFuel = math::Clamp(fuel, 0, maxFuel);
    // Cast before dividing, since whole numbers would give 0 for a partly filled tank; 25 of 100
    // gives 0.25. maxFuel must be above zero.
    _procent = static_cast<float>(_currentFuel) / static_cast<float>(maxFuel);
    _fuelFullRegenerated = _currentFuel >= maxFuel;
    // Only the step from not empty to empty counts, so another tick at 0 does not leave the battle
    // again. Refuelling arms it anew.
    const bool wasDepleted = std::exchange(_fuelDepleted, _currentFuel < 1);
    if (_fuelDepleted && !wasDepleted) OnFuelDepleted();
}

void AircraftFuelBehaviour::OnFuelDepleted() {
    if (BattleUIManager::Instance) BattleUIManager::Instance->SwitchState(InGameStateWindowEnum::CloseAll);
    log::Error("Fuel depleted");
    if (!Utilities::IsMainMenu()) LeaveBattleOnce(false);
}

void AircraftFuelBehaviour::RefuelPayed() {
    ++_payedRefuelCount;
    Refuel();
}

Routine AircraftFuelBehaviour::Spend() {
    while (FuelSettings::_useFuel) {
        co_await Seconds(SpendTime);
        // A pilot who waits alone for others flies for free.
        const bool hasCompany = Relay().InRoom() && Relay().CurrentRoom()->PlayerCount() > 1;
        // Being alone spares only a full tank: at 100 of 100 nothing is spent, but from 99 the
        // drain goes on.
        if (hasCompany || IsDefaultMode(RoundType::KS_MISSION) || _currentFuel < maxFuel) {
            SetCurrentFuel(_currentFuel - SpendValuePerTime);
        }
    }
}

Routine AircraftFuelBehaviour::Refill() {
    while (FuelSettings::_useFuel) {
        co_await Seconds(static_cast<float>(RegenTime));
        SetCurrentFuel(_currentFuel + RegenValuePreTime);
    }
}

void AircraftFuelBehaviour::SaveFuelValue() const {
    // The item alone is no proof of a running tank, as GetFuelMaxResult may have set it. Without
    // Initialize the count could still be 0 and would replace the stored level.
    if (!_isInitialized || !_currentShipItem) return;
    PlayerPrefsExtended::SetInt(FUEL_SAVE_VALUE + _currentShipItem->GetDBidx(), _currentFuel);
}

}  // namespace vantorra
