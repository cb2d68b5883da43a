#pragma once

#include "modes/scripted/mission_base.h"
#include "modes/scripted/waypoints.h"

namespace vantorra {
class AritifitialInteligence;
class BoatAritifitialInteligence;
class Mothership;
class UiTurotial;

// A sortie from a carrier's deck and back: what the training and the army battle have in common. Sending the game to
// the background ends it.
class CarrierSortie : public MissionBase {
public:
    Ref<Mothership> _skat;
    Ref<SceneObject> _skatLandingPoint;
    NavigationPointWay _way1;
    NavigationPointWay _returnWay;

    void OnApplicationPause(bool isPaused);

    static void Describe(Type<CarrierSortie>& type);

protected:
    void OnPlayerStarted(Ref<VehShip> playerShip) override;

    // Ends a little after the player has been parked on deck.
    Routine Board();
    Routine WaitOnDeck();
    void SendOff();
    Routine ReturnAndLand(std::shared_ptr<MissionTask> finished);

    bool _wayReached = false;

private:
    void OnWayReachedEvent() { _wayReached = true; }
    // The carrier keeps still until the player has left its deck.
    void HoldCarrier();
    void ReleaseCarrier();

    float _carrierOrientSpeed = 0;
    float _carrierForwardSpeed = 0;
};

// Take off, fly a route, sink the practice boats and land again, with a panel of instructions for each.
class MissionTraining : public CarrierSortie {
public:
    List<Ref<BoatAritifitialInteligence>> _trainingWarship;
    Ref<UiTurotial> _tutrorial;

    static void Describe(Type<MissionTraining>& type);

private:
    void OnStart() override;
    void OnPlayerStarted(Ref<VehShip> playerShip) override;

    Routine Run();
    void SetWarshipsActive(bool active);
    int WarshipsLeft() const;
};

// Take off, clear the field of the enemy's units and land again.
class MissionArmyBattle : public CarrierSortie {
public:
    static void Describe(Type<MissionArmyBattle>& type);

private:
    void OnStart() override;

    Routine Run();
    int EnemiesLeft() const;

    List<Ref<AritifitialInteligence>> _allObjects;
};

// Opens a survival battle with a word on the radio, and ends it when the player lands on a carrier.
class MissionSurvival : public MissionBase {
public:
    static void Describe(Type<MissionSurvival>& type);

private:
    void OnStart() override;

    Routine Greet();
    Routine WatchForLanding();
};

}  // namespace vantorra
