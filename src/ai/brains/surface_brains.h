#pragma once

#include "ai/brains/brain.h"

namespace vantorra {
class Animator;
class ArtifitialIntelegenceTeam;
class ParticleEmitter;
class TurretAritifitialInteligence;

// What boats and ground units share: they steer a navigation agent, hand their targets to their turrets, run their
// engine effects while they move, and take their turrets with them when they die.
class SurfaceUnitBrain : public AritifitialInteligence {
public:
    List<Ref<TurretAritifitialInteligence>> _turretList;
    List<Ref<ParticleEmitter>> _engineParticleSystems;

    Ref<nav::Agent> GetNavmeshAgent() { return NavMesh(); }

    static void Describe(Type<SurfaceUnitBrain>& type);

protected:
    void OnDeath() override;

    virtual bool IsOnOwnSide(const Targetable& target) const = 0;
    void SteerTo(Vec3 destination);
    // At the unit's own height.
    void SteerBelow(const Targetable& target);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnChangeCurrentTarget(const TargetRecord& target) override;
    void OnTargetFounded(Targetable& target) override;

    void Setup();
    void UpdateTurrets();
    void UpdateEngine();
};

// A boat. Its team is a plain number.
class BoatAritifitialInteligence : public SurfaceUnitBrain {
public:
    int _team = 0;
    Ref<Animator> _BoatAnimator;
    Ref<SceneObject> _shadow;

    void OnAssigmentCompleted(AritifitialInteligenceAssigment& order) override;

    static void Describe(Type<BoatAritifitialInteligence>& type);

private:
    void UpdateControl() override;
    void OnDeath() override;
    bool IsOnOwnSide(const Targetable& target) const override;
};

// A tank, a truck or a bunker. Its team comes from a team tag.
class GroundUnitArtifitialIntelegence : public SurfaceUnitBrain {
public:
    Ref<ArtifitialIntelegenceTeam> _teamHolder;

    void OnAssigmentCompleted(AritifitialInteligenceAssigment& order) override;

    static void Describe(Type<GroundUnitArtifitialIntelegence>& type);

private:
    void UpdateControl() override;
    bool IsOnOwnSide(const Targetable& target) const override;

    static void LogOrder(const AritifitialInteligenceAssigment& order);

    // Each order is logged once: every frame would flood the log.
    Order _loggedOrder;
};

}  // namespace vantorra
