#pragma once

#include "platform/relay/view.h"

namespace vantorra {
class FireableObjects;
class Player;
class VehShip;

// Sits on every vehicle that is instantiated over the network. It decides whether this copy is the local pilot's own,
// reads the instantiation data, carries the vehicle's state in the stream and moves remote copies after it.
class kSNetworkPlayer : public Component, public relay::Spawnable, public relay::Streamed {
public:
    // The places in a vehicle's instantiation data. A human's has only the team.
    enum SpawnData { kTeam, kBotRank, kBotSlotCount, kBotActorId };

    Ref<Player> PlayerScr;
    Ref<VehShip> VehicleScr;
    Ref<FireableObjects> FireableScr;
    // The next received pose is taken at once.
    bool resetRequired = true;
    Vec3 correctPlayerPos;
    Quat correctPlayerRot;

    void OnSpawned(const relay::CallInfo& info) override;
    void WriteState(ValueList& values) override;
    void ReadState(const List<Value>& values, const relay::CallInfo& info) override;

    static void Describe(Type<kSNetworkPlayer>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void FollowTarget(Ref<SceneObject> target);

    Ref<relay::View> _view;
};

}  // namespace vantorra
