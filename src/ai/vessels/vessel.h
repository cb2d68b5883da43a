#pragma once

#include "ai/turrets/turret_mount.h"
#include "ai/vessels/airship_helm.h"
#include "platform/relay/view.h"

namespace vantorra {
class FireableObjects;

// An airship that wanders about its starting place and trains its guns on a carrier. The owner of its view simulates
// it and announces its death and its return; the other clients follow the stream.
class VehicleAI : public Component, public AirshipHelm, public relay::Streamed {
public:
    List<TurretMount> MothershipWeapons;
    Ref<SceneObject> Chunks;
    int AttackDistance = 300;

    Ref<SceneObject> Target;

    void DamageVehicle(float damage);
    // The message from the vessel's hit points.
    void Death();
    bool ISDead() const { return IsDeadds; }

    void DamageVehicle_MP(const ValueList& values, const std::string& text = {});
    void DeathVehicle_MP(const ValueList& values, const std::string& text, const relay::CallInfo& info = {});
    void RespawnVehicle_MP(const ValueList& values, const std::string& text, const relay::CallInfo& info = {});
    void WriteState(ValueList& values) override;
    void ReadState(const List<Value>& values, const relay::CallInfo& info) override;

    static void Describe(Type<VehicleAI>& type);

private:
    void OnCreate() override { _view = Get<relay::View>(); }
    void OnStart() override;
    void OnFrame() override;

    void Simulate();
    void CreateTargetList();
    void FollowStream();
    Vec3 RandomPointAboveStart() const;

    void DeathVehicle(bool isDead);
    void ScheduleRespawn();
    void Respawn();
    void RespawnVehicle();
    void ThrowDebris() const;
    static void HideVehicle(SceneObject& root, bool show);

    Ref<relay::View> _view;
    Ref<FireableObjects> Fireable;
    Vec3 destinationStart;
    float tListDelay = 0;
    bool IsDeadds = false;

    Vec3 correctPlayerPos;
    Quat correctPlayerRot = math::kIdentity;
};

}  // namespace vantorra
