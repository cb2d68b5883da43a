#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class KS_Item;
class Ship;

struct FuelSettings {
    // While false, every tank stays full.
    static inline bool _useFuel = true;
};

// The tank of one aircraft. It drains in battle, where running dry ends the pilot's part in it, and refills in the
// hangar.
class AircraftFuelBehaviour : public Component {
public:
    // The share at and below which the fuel counts as low.
    static constexpr float FUEL_MINIMUM = 0.25F;
    static constexpr const char* FUEL_SAVE_VALUE = "FUEL";

    int AbstractFuelMax = 100;
    float SpendTime = 5;
    int SpendValuePerTime = 1;
    int RegenTime = 1;
    int RegenValuePreTime = 2;
    // Team deathmatch uses no fuel.
    bool isDisabled = false;
    int maxFuel = 100;

    int GetFuelMaxResult(int levelDelta);
    void Initialize(Ref<Ship> ship);
    bool IsInitialized() const { return _isInitialized; }

    int CurrentFuel() const { return _currentFuel; }
    void SetCurrentFuel(int fuel);
    float GetFuelProcent() const { return _procent; }
    void Refuel() { SetCurrentFuel(maxFuel); }
    void RefuelPayed();
    bool IsRefuelAvailable() const { return _payedRefuelCount < 1; }
    bool IsFuelDepleted() const { return _fuelDepleted || _currentFuel == 0; }
    bool IsFuelFullRegenerated() const { return _fuelFullRegenerated || _currentFuel == maxFuel; }
    bool IsReadyForLaunch() const { return IsFuelFullRegenerated(); }
    void OnFuelFullRegenerated() { _fuelFullRegenerated = true; }
    void SaveFuelValue() const;

    static void Describe(Type<AircraftFuelBehaviour>& type);

private:
    void OnCreate() override;
    void OnDestroy() override { SaveFuelValue(); }
    Routine Spend();
    Routine Refill();
    void OnFuelDepleted();

    int _currentFuel = 0;
    Ref<KS_Item> _currentShipItem;
    Ref<Ship> _currentShip;
    float _procent = 0;
    bool _fuelDepleted = false;
    bool _fuelFullRegenerated = false;
    bool _isInitialized = false;
    int _payedRefuelCount = 0;
};

}  // namespace vantorra
