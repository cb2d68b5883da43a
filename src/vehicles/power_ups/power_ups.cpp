/*
 * Gives each kind of power-up its effect. PowerUpBase calls Take on the device of the pilot who
 * touched the object, so the code can work directly on the local pilot's vehicle, currency and
 * network properties. Currency, flares, fuel and repair act at once, while defence and double
 * damage start HoldProperty, whose property the damage code reads for each hit it works out.
 */
#include "vehicles/power_ups/power_ups.h"

#include "core/helpers/extension_methods.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_behaviour.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// Holds one of the pilot's properties at 1. A later power-up of the same kind takes the owner mark over, and with it
// the right to end the effect.
Routine HoldProperty(CustomProperties key, Ref<VehShip> vehicle, int VehShip::*owner, int powerUpId, float seconds) {
    (*vehicle).*owner = powerUpId;
    SetProperty(Relay().LocalPlayer(), key, 1);
    // Times do not add up. With 10 seconds each, one taken at second 0 and another at second 6,
    // the first wakes at 10, finds the other's id and leaves the property alone; the second ends
    // it at 16.
    co_await Seconds(seconds);
    if ((*vehicle).*owner != powerUpId) co_return;
    (*vehicle).*owner = 0;
    SetProperty(Relay().LocalPlayer(), key, 0);
}

}  // namespace

REGISTER_COMPONENT(PowerUpCurrency);
REGISTER_COMPONENT(PowerUpDefence);
REGISTER_COMPONENT(PowerUpDoubleDamage);
REGISTER_COMPONENT(PowerUpFlares);
REGISTER_COMPONENT(PowerUpFuel);
REGISTER_COMPONENT(PowerUpRepair);

void PowerUpCurrency::Describe(Type<PowerUpCurrency>& type) {
    type.Base<PowerUpBase>();
    DESCRIBE_FIELDS(currencyType, currencyReward);
}

void PowerUpCurrency::Take(Player&) {
    CurrencyBehaviour::Instance->AddCurrency(currencyType, currencyReward);
}

void PowerUpDefence::Describe(Type<PowerUpDefence>& type) {
    type.Base<PowerUpBase>();
    DESCRIBE_FIELDS(duration);
}

void PowerUpDefence::Take(Player& taker) {
    // The routine is started on the player because the power-up can be destroyed right after Take.
    // For the same reason it receives the view id and the duration as values.
    taker.StartRoutine(
        HoldProperty(CustomProperties::DEFENCE, taker.Vehicle, &VehShip::LastDefenceGoOwner, storedViewId, duration));
}

void PowerUpDoubleDamage::Describe(Type<PowerUpDoubleDamage>& type) {
    type.Base<PowerUpBase>();
    DESCRIBE_FIELDS(duration);
}

void PowerUpDoubleDamage::Take(Player& taker) {
    taker.StartRoutine(HoldProperty(CustomProperties::DOUBLE_DAMAGE, taker.Vehicle, &VehShip::LastDoubleDamageGoOwner,
                                    storedViewId, duration));
}

void PowerUpFlares::Describe(Type<PowerUpFlares>& type) {
    type.Base<PowerUpBase>();
}

void PowerUpFlares::Take(Player& taker) {
    VehShip& vehicle = *taker.Vehicle;
    // The count is set, not raised, so charges still unused bring no extra. A vehicle without an
    // ability gets nothing.
    if (vehicle._theAbility) vehicle._abilityUseCnt = vehicle._theAbility->Get<KS_Ability_Base>()->GetAbilityUseMax(0);
}

void PowerUpFuel::Describe(Type<PowerUpFuel>& type) {
    type.Base<PowerUpBase>();
    DESCRIBE_FIELDS(fuel);
}

void PowerUpFuel::Take(Player& taker) {
    AircraftFuelBehaviour& tank = *taker.Vehicle->_ship->Fuel;
    // Adds to what is left: with 30 in the tank and a fuel of 20, it asks for 50.
    tank.SetCurrentFuel(tank.CurrentFuel() + fuel);
}

void PowerUpRepair::Describe(Type<PowerUpRepair>& type) {
    type.Base<PowerUpBase>();
}

void PowerUpRepair::Take(Player& taker) {
    // Health has to be restored first, because OnRegen reads it to work out how much wear to show.
    taker.Vehicle->_fireable->SetMaxHealth();
    // Clears the smoke, and the red edge of the screen with it.
    taker.Vehicle->OnRegen();
}

}  // namespace vantorra
