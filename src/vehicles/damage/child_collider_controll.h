#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class AritifitialInteligence;
class FireableObjects;
class VehShip;

// Sits on a collider of an aircraft model. It tells the vehicle what the collider touches, and leads a projectile that
// strikes it to the vehicle's hit points.
class ChildColliderControll : public Component {
public:
    Ref<VehShip> vehicle;
    Ref<AritifitialInteligence> ai;
    bool firstMapTriggerCollision = false;

    void SetVehicle(Ref<VehShip> owner) { vehicle = owner; }
    void SetAI(Ref<AritifitialInteligence> brain) { ai = brain; }
    Ref<FireableObjects> fireableObjects() const;
    Ref<FireableObjects> GetAIFireable() const;

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;

    static void Describe(Type<ChildColliderControll>& type);

private:
    void TouchAsVehicle(SceneObject& other);
    void TouchAsBrain(SceneObject& other);
};

}  // namespace vantorra
