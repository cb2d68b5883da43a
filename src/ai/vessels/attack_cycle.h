#pragma once

#include "platform/relay/view.h"

namespace vantorra {
class VehicleAI;

// Sends the scene's AI vessels against the carriers at intervals. The master client keeps the time, and the other
// clients switch their vessels as the stream tells them.
class Server_Mothership : public Component, public relay::Streamed {
public:
    bool Atacked() const { return atacked; }
    void SetAtacked(bool isAttacking);

    void WriteState(ValueList& values) override;
    void ReadState(const List<Value>& values, const relay::CallInfo& info) override;

    static void Describe(Type<Server_Mothership>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    void ServerUpdate();
    void EnableVehicle(bool enable);

    List<Ref<VehicleAI>> theAIVehicles;
    float _matchTime = 0;
    float _attackTime = 0;
    bool atacked = false;
};

}  // namespace vantorra
