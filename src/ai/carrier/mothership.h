#pragma once

#include <string>

#include "ai/vessels/airship_helm.h"
#include "platform/relay/view.h"
#include "platform/scene/component.h"

namespace vantorra {
class FireableObjects;
class MothershipTurret;
class Targetable;
class VehShip;

// A flying carrier that hangs still in the sky. It offers a way down to its deck, keeps track of who is landing there
// and arms its turrets for show. It can steer and aim, but only for as long as somebody calls those steps.
class Mothership : public Component, public AirshipHelm, public relay::Streamed {
public:
    static constexpr const char* kTag = "Mothership";

    std::string MothershipID = "98380661";
    std::string MothershipName = "Flagman";
    List<Ref<MothershipTurret>> MothershipDistanceWeapons;
    List<Ref<MothershipTurret>> MothershipWeapons;
    Ref<FireableObjects> Fireable;

    bool _dontChangeAltitude = false;
    int AttackDistance = 300;
    Ref<Targetable> Target;

    // Their children fill the two lists below.
    Ref<SceneObject> LandingGroup;
    Ref<SceneObject> UIGroup;
    // From the middle of the landing zone to the spot on deck.
    List<Ref<SceneObject>> LandingWay;
    List<Ref<SceneObject>> UILandingWaypoints;
    // This device's pilot is in the landing zone.
    bool LandingDetected = false;
    bool LandingStage = false;
    Ref<VehShip> LandingShip;
    // Known only on the device of the pilot who has landed.
    Ref<VehShip> LandedShip;

    // The pose that the owner last reported.
    Vec3 correctPlayerPos;
    Quat correctPlayerRot;

    void SetLandingDetected(Ref<VehShip> vehicle) { LandingDetected = static_cast<bool>(vehicle); }
    bool GetLandingDetected() const { return LandingDetected; }
    // Tells all clients who is landing; none frees the deck.
    void SetLandingShip(Ref<VehShip> vehicle);
    void SetLandingShip_MP(const ValueList& values, const std::string& text = {});
    void SetLandedShip(Ref<VehShip> vehicle);
    void ClearMyLandedShip(Ref<VehShip> vehicle);
    bool EmptyLanding() const { return !LandedShip && !LandingShip; }
    Ref<VehShip> GetParkingShip() const { return LandedShip ? LandedShip : LandingShip; }
    bool GetLandingStage() const { return LandingStage; }
    void SetLandingStage(bool stage);
    const List<Ref<SceneObject>>& GetLandingWaypointList() const { return UILandingWaypoints; }

    const List<Ref<MothershipTurret>>& GetWeapons() const { return MothershipWeapons; }
    void StateMissiles(bool state);
    void StateRailgun(bool state);
    const std::string& GetMothrshipName() const { return MothershipName; }
    const std::string& GetMothrshipID() const { return MothershipID; }
    void DamageMothership(float damage);
    void Death();

    void AIGenerateDestPoint();
    // The carrier holds its course while somebody is landing.
    void UpdateAI();
    void CreateTargetList();
    void UpdateTurrets();

    static void Describe(Type<Mothership>& type);

private:
    void OnStart() override;
    void WriteState(ValueList& packet) override;
    void ReadState(const List<Value>& packet, const relay::CallInfo& info) override;
};

}  // namespace vantorra
