/*
 * Sorts the trigger contacts of an aircraft's collider by whom they concern: the vehicle, its
 * brain, or both. For the vehicle, entering the battle area stops the leave process and going out
 * of it starts it, while other contacts can be pick-ups or collisions. For the brain, only the
 * area and other aircraft count.
 */
#include "vehicles/damage/child_collider_controll.h"

#include "ai/brains/aircraft_brain.h"
#include "net/player.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/power_ups/power_up_base.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(ChildColliderControll);

void ChildColliderControll::Describe(Type<ChildColliderControll>& type) {
    DESCRIBE_FIELDS(vehicle, ai);
}

Ref<FireableObjects> ChildColliderControll::fireableObjects() const {
    return vehicle ? vehicle->_fireable : nullptr;
}

Ref<FireableObjects> ChildColliderControll::GetAIFireable() const {
    // Answers only for a brain of the aircraft kind; another kind, or none, gives null.
    return ai.As<AircraftAritifitialInteligence>() ? ai->Get<FireableObjects>() : nullptr;
}

void ChildColliderControll::OnTriggerEnter(physics::Collider& other) {
    if (vehicle) TouchAsVehicle(other.Object());
    // When the vehicle's pilot is a bot, the contact is handled for the vehicle alone, even if
    // `ai` is set.
    if (ai && !(vehicle && vehicle->Pilot && vehicle->Pilot->isBot)) TouchAsBrain(other.Object());
}

void ChildColliderControll::OnTriggerExit(physics::Collider& other) {
    if (vehicle && other.Object().Name() == kMapTriggerName) vehicle->ChangeLeaveProcess(true);
}

void ChildColliderControll::TouchAsVehicle(SceneObject& other) {
    if (other.Name() == kMapTriggerName) return vehicle->ChangeLeaveProcess(false);
    // A model that is being replaced stays until the end of the frame, and is no obstacle to its successor.
    if (other.IsBelow(vehicle->Object())) return;

    const Ref<relay::View> view = vehicle->NetView();
    const bool canPickUp = !vehicle->Vehicle_Death && vehicle->_isGlobalPlayer && view && view->IsMine();
    if (other.Tag() != kPowerUpTag || !canPickUp) return vehicle->ShipCollide();
    if (const Ref<PowerUpBase> powerUp = other.Get<PowerUpBase>()) powerUp->Collide(view->ViewId());
}

// The first contact is the battle area that the aircraft has appeared in.
void ChildColliderControll::TouchAsBrain(SceneObject& other) {
    // Another aircraft is known by this same component on its collider; the brain's own model is
    // left out.
    const bool isOtherAircraft = other.Get<ChildColliderControll>() && !other.IsBelow(ai->Object());
    if (!isOtherAircraft && other.Name() != kMapTriggerName) return;
    // The exchange returns the old flag: the first contact that counts finds false, sets it and
    // ends here, and the second finds true and goes on to the death.
    if (!std::exchange(firstMapTriggerCollision, true)) return;
    // Set before the message, so that whoever handles Death finds it true.
    ai->collisionDead = true;
    ai->Object().Send("Death");
}

}  // namespace vantorra
