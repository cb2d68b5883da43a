/*
 * Keeps the hit points: `_health` is the present value, `Health` the maximum and `_health_p` their
 * ratio. Regeneration and Repair both go through Heal, which tells the vehicle; AddDamage sends
 * Damage and, when nothing is left, Death.
 */
#include "vehicles/damage/fireable_objects.h"

#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(FireableObjects);

void FireableObjects::Describe(Type<FireableObjects>& type) {
    DESCRIBE_FIELDS(Vehicle, Health, _regenSpeed, _regenDelayMax, Invincible);
    DESCRIBE_OPERATIONS(Repair, SetHealth);
    type.Operation("AddDamage", static_cast<void (FireableObjects::*)(float)>(&FireableObjects::AddDamage));
    DESCRIBE_PROPERTIES(_health, _health_p, _cantHit);
}

void FireableObjects::SetHealth(float maxHP) {
    Health = _health = maxHP;
    _health_p = 1;
}

// Heals in steps, not evenly: with a `_regenSpeed` of 5 and a `_regenDelayMax` of 2 it adds 5
// points about every 2 seconds. With no health left there is no regeneration.
void FireableObjects::Regeneration() {
    if (_regenDelay > 0) {
        _regenDelay -= time::Delta();
        return;
    }
    if (_regenSpeed > 0 && _health > 0 && _health < Health) Heal(_regenSpeed);
    _regenDelay = _regenDelayMax;
}

void FireableObjects::Repair(int hp) {
    Heal(static_cast<float>(hp));
}

void FireableObjects::Heal(float amount) {
    _health += amount;
    // The cap must come before the ratio, because CalculateHealthProc raises the maximum to a
    // larger `_health`: at 150 of 200, a repair of 200 would otherwise make the maximum 350.
    StableHealth();
    CalculateHealthProc();
    if (Vehicle) Vehicle->OnRegen();
}

bool FireableObjects::AddDamage(Ref<SceneObject> target, float dmg) {
    if (Invincible || _health <= 0 || Health < 0) return false;
    _health -= dmg;
    CalculateHealthProc();

    SceneObject& receiver = target ? *target : Object();
    receiver.Send("Damage");
    if (_health > 0) return false;
    receiver.Send("Death");
    SetMaxHealth();
    return true;
}

void FireableObjects::StableHealth() {
    _health = std::min(_health, Health);
}

void FireableObjects::CalculateHealthProc() {
    Health = std::max(Health, _health);
    _health_p = Health > 0 ? _health / Health : 0;
}

float FireableObjects::GetHealthProc(bool recalculate) {
    if (recalculate) CalculateHealthProc();
    return _health_p;
}

}  // namespace vantorra
