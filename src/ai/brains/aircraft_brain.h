#pragma once

#include "ai/brains/brain.h"

namespace vantorra {
class ChildColliderControll;
class VehShip;

// Flies an aircraft through the control fields that a player's input would write. A multiplayer bot follows one
// control law (aircraft_bot_law.cpp), and the enemies of survival and the missions a plainer one.
class AircraftAritifitialInteligence : public AritifitialInteligence {
public:
    bool _useForsage = true;
    bool _alwaysForsage = false;
    bool _useCannon = true;
    bool _useMissiles = true;
    bool _useAbilities = true;
    // A factor on a bot's rate of turn.
    float Hor = 1;
    // Testing aid: the bot flies to the spawner's current checkpoint.
    bool TestTrackFlag = false;

    void SetupVehicle();
    // Lets the present model's colliders report their collisions to this brain.
    void BindColliders();
    void OnAssigmentCompleted(AritifitialInteligenceAssigment& order) override;

    void CheckAlerts();
    void OnlineBotControll();
    void LocalAIControll();
    // The distance a frame, forward or sideways, that keeps a turn of that rate on a circle through the point.
    float CalcNeedSpeed(Vec3 destinyPoint, float deltaAnglePerFrame) const;
    float CalcNeedSideSpeed(Vec3 destinyPoint, float deltaAnglePerFrame) const;

    static void Describe(Type<AircraftAritifitialInteligence>& type);

private:
    // Where an order leads, as seen from the aircraft.
    struct Bearing {
        Vec3 destination;
        float distance = 0;
        float pitch = 0;
        float yaw = 0;
        bool isAttack = false;
        Ref<Targetable> target;
    };

    void OnCreate() override;
    void OnFrame() override;
    void UpdateControl() override;
    void OnTargetFounded(Targetable& target) override;
    void OnTargetsSearchComplete() override;

    Bearing TakeBearing(AritifitialInteligenceAssigment& order) const;
    void DecideFire(const Bearing& bearing);
    bool MustClimb() const;
    void SetLocalThrottle(const Bearing& bearing, bool climb);

    // True while the bot hesitates over an order that is new to it.
    bool HesitatesOver(const Order& order);
    Order TestTrackOrder();
    void SetBotThrottle(const Bearing& bearing, float yawStep, float turnLimit);

    Ref<VehShip> _vehicle;
    List<Ref<ChildColliderControll>> childColliders;
    Order OldTarget;
    float WaitChangeTargetTimer = 0;
    float NoHesitationTimer = 0;
};

}  // namespace vantorra
