#pragma once

#include <array>

#include "platform/scene/component.h"

namespace vantorra {
namespace physics {
class Body;
}

// A place on a model that smokes or burns while the damage is at or above a threshold.
struct KS_Distruction_Sfx {
    Ref<SceneObject> distr_Sfx;
    // Shown once, when the threshold is passed.
    Ref<SceneObject> distr_SfxBroke;
    Ref<SceneObject> distr_Position;
    float distr_CriticalState = 0.5F;
    bool distr_status = false;
    // The running effect.
    Ref<SceneObject> distr_sfx;

    float GetCritical() const { return distr_CriticalState; }
    Ref<SceneObject> GetDistructionSfx() const { return distr_sfx; }
    void SetDistructionSfx(Ref<SceneObject> effect) { distr_sfx = effect; }
    Ref<SceneObject> GetDistructionSfxReference() const { return distr_Sfx; }
    Ref<SceneObject> GetDistructionSfxBrokeReference() const { return distr_SfxBroke; }
    Ref<SceneObject> GetDistructionSfxTransform() const { return distr_Position; }
    bool GetStatus() const { return distr_status; }
    void SetStatus(bool status) { distr_status = status; }

    static void Describe(Type<KS_Distruction_Sfx>& type);
};

// A part of a model, with a kinematic body, that breaks off for good at a threshold.
struct KS_Distruction_Physical {
    Ref<SceneObject> distr_Chunk;
    Ref<SceneObject> distr_SfxBroke;
    Vec3 distr_RigidForce;
    Vec3 distr_RigidPush;
    float distr_CriticalState = 0.5F;
    bool distr_status = false;

    void FallPart();
    void CopyForces(Ref<physics::Body> reference) const;
    float GetCritical() const { return distr_CriticalState; }
    bool GetStatus() const { return distr_status; }
    void SetStatus(bool status) { distr_status = status; }
    Ref<SceneObject> GetDistructionChunk() const { return distr_Chunk; }
    Ref<SceneObject> GetDistructionSfxBrokeReference() const { return distr_SfxBroke; }
    Ref<SceneObject> GetDistructionSfxTransform() const { return distr_Chunk; }

    static void Describe(Type<KS_Distruction_Physical>& type);
};

// Turns a damage level between 0 and 1 into smoke, fire and parts that fall off.
class KS_Distruction_Base : public Component {
public:
    float distruct_damage = 0;
    List<KS_Distruction_Sfx> SfxList;
    List<KS_Distruction_Physical> PxList;

    // Exploding breaks off every part, whatever the damage.
    void SetDistruction(float cfc, bool explode);
    float GetDistruction() const { return distruct_damage; }
    void HelicopterDesctruction();
    void DistructionDetailed();
    void Free();

    static void Describe(Type<KS_Distruction_Base>& type);

protected:
    virtual void Distruction_Awake() {}
    virtual void Distruction_Start() {}
    virtual void Distruction_Update() {}
    virtual void Distruction_Stop() {}

private:
    void OnCreate() override { Distruction_Awake(); }
    void OnStart() override { Distruction_Start(); }
    void OnPhysicsStep() override { Distruction_Update(); }
    void OnDestroy() override { Distruction_Stop(); }
    void UpdateEffect(KS_Distruction_Sfx& point);
    void BreakOff(KS_Distruction_Physical& part, bool withEffect);
};

// The damage look of a flying model.
class Distruction_Aircraft : public KS_Distruction_Base {
public:
    static void Describe(Type<Distruction_Aircraft>& type);
};

// Holds the damage level for an effect that clips drive.
class KS_Distruction_Sfx_Base : public Component {
public:
    float critical_dmg = 0;
    // Whether the damage is within the critical level, now and at the last change.
    std::array<bool, 2> distr_status{};
    float distruct_damage = 0;

    void SetDistruction(float cfc);
    void Free();

    static void Describe(Type<KS_Distruction_Sfx_Base>& type);

protected:
    virtual void DistructionSfx_Awake() {}
    virtual void DistructionSfx_Start() {}
    virtual void DistructionSfx_Update() {}
    virtual void DistructionSfx_Stop() {}

private:
    void OnCreate() override { DistructionSfx_Awake(); }
    void OnStart() override { DistructionSfx_Start(); }
    void OnPhysicsStep() override { DistructionSfx_Update(); }
    void OnDestroy() override { DistructionSfx_Stop(); }
};

class Distruction_Sfx : public KS_Distruction_Sfx_Base {
public:
    static void Describe(Type<Distruction_Sfx>& type);
};

}  // namespace vantorra
