#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class VehShip;

// The hit points of anything that can be shot. A hit sends the message "Damage" to the object and the last one
// "Death", after which the hit points are full again.
class FireableObjects : public Component {
public:
    Ref<VehShip> Vehicle;
    // The maximum.
    float Health = 100;
    float _health_p = 1;
    float _health = 0;
    float _regenSpeed = 0;
    float _regenDelay = 0;
    float _regenDelayMax = 1;
    bool _cantHit = false;
    bool Invincible = false;
    // The master client has sent the kill credit for this life.
    bool RewardWasSended = false;

    void SetMaxHealth() { SetHealth(Health); }
    void SetHealth(float maxHP);
    void SetRegenSpeed(float speed) { _regenSpeed = speed; }
    void Regeneration();
    void Repair(int hp);
    void AddDamage(float dmg) { AddDamage(nullptr, dmg); }
    // The messages go to `target`, if there is one. Tells whether the hit killed.
    bool AddDamage(Ref<SceneObject> target, float dmg);
    void StableHealth();
    void CalculateHealthProc();
    float GetHealthProc(bool recalculate);
    float GetHealth() const { return _health; }
    float GetHealthMax() const { return Health; }
    // True means that missiles pass it by, as under flares.
    void SetCanHit(bool cantHit) { _cantHit = cantHit; }
    bool GetCanHit() const { return _cantHit; }

    static void Describe(Type<FireableObjects>& type);

private:
    void OnCreate() override { SetMaxHealth(); }
    void Heal(float amount);
};

}  // namespace vantorra
