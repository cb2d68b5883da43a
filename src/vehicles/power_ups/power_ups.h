/*
 * Declares the concrete pick-ups as thin subclasses of PowerUpBase, which handles touch, network
 * calls and removal while they supply Take and its settings.
 */
#pragma once

#include "vehicles/power_ups/power_up_base.h"

// The six kinds of power-up.
namespace vantorra {
// A scoped enum has int beneath it by default, so this declaration is enough for a member; naming
// its enumerators needs the full definition.
enum class CurrencyType;

class PowerUpCurrency : public PowerUpBase {
public:
    CurrencyType currencyType{};
    int currencyReward = 0;

    static void Describe(Type<PowerUpCurrency>& type);

private:
    void Take(Player& taker) override;
};

// Halves the damage taken for a while.
class PowerUpDefence : public PowerUpBase {
public:
    // In seconds, counted afresh from the latest one taken.
    float duration = 10;

    static void Describe(Type<PowerUpDefence>& type);

private:
    void Take(Player& taker) override;
};

// Doubles the damage the pilot deals, through a property that FinalDamage looks up on the shooter.
class PowerUpDoubleDamage : public PowerUpBase {
public:
    float duration = 10;

    static void Describe(Type<PowerUpDoubleDamage>& type);

private:
    void Take(Player& taker) override;
};

// Refills the ability's charges.
class PowerUpFlares : public PowerUpBase {
public:
    static void Describe(Type<PowerUpFlares>& type);

private:
    void Take(Player& taker) override;
};

class PowerUpFuel : public PowerUpBase {
public:
    // Added to the current fuel, not a level to fill up to.
    int fuel = 20;

    static void Describe(Type<PowerUpFuel>& type);

private:
    void Take(Player& taker) override;
};

class PowerUpRepair : public PowerUpBase {
public:
    static void Describe(Type<PowerUpRepair>& type);

private:
    void Take(Player& taker) override;
};

}  // namespace vantorra
