#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/relay/client.h"
#include "platform/relay/object_sink.h"

namespace vantorra {

// Another player on a real socket, without a scene. It writes down, in order, everything that it hears.
class RelayPeer : public relay::Listener, public relay::ObjectSink {
public:
    // It is in the lobby when this returns, unless the server cannot be reached.
    RelayPeer(const protocol::Address& server, std::string_view name, std::string_view gameVersion = "vta.7");

    relay::Client* operator->() { return &_client; }

    // These return once the server has answered.
    void Create(const relay::RoomSettings& settings);
    void Join(std::string_view room, std::string_view password = {});

    // Dispatches, in real time, until the condition holds. False after a generous time-out.
    bool Await(const std::function<bool()>& condition);
    bool AwaitHeard(const std::string& line);
    bool HasHeard(const std::string& line) const;

    // Such as "entered", "arrived Bob" or "call Ping from Ann".
    std::vector<std::string> heard;
    std::vector<protocol::State> states;
    // Runs between the rounds of Await, for a test that also has a game to step.
    std::function<void()> meanwhile;

private:
    void OnConnected() override { heard.emplace_back("connected"); }
    void OnConnectFailed() override { heard.emplace_back("connect failed"); }
    void OnConnectionLost() override { heard.emplace_back("lost"); }
    void OnDisconnected() override { heard.emplace_back("disconnected"); }
    void OnLobbyEntered() override { heard.emplace_back("lobby"); }
    void OnRoomCreated() override { heard.emplace_back("created"); }
    void OnRoomEntered() override { heard.emplace_back("entered"); }
    void OnRoomExited() override { heard.emplace_back("exited"); }
    void OnCreateRefused(relay::Refusal reason) override { heard.emplace_back(Describe(reason)); }
    void OnJoinRefused(relay::Refusal reason) override { heard.emplace_back(Describe(reason)); }
    void OnRandomJoinRefused(relay::Refusal reason) override { heard.emplace_back(Describe(reason)); }
    void OnPlayerArrived(const relay::PlayerRef& player) override { heard.push_back("arrived " + player->Name()); }
    void OnPlayerDeparted(const relay::PlayerRef& player) override { heard.push_back("departed " + player->Name()); }
    void OnMasterChanged(const relay::PlayerRef& master) override { heard.push_back("master " + master->Name()); }
    void OnRoomPropertiesChanged(const ValueTable& changes) override;

    void Receive(const protocol::Spawn& spawn, const relay::PlayerRef& sender) override;
    void Receive(const protocol::Despawn& despawn, const relay::PlayerRef& sender) override;
    void Receive(const protocol::Call& call, const relay::PlayerRef& sender) override;
    void Receive(const protocol::State& state, const relay::PlayerRef&) override { states.push_back(state); }
    void RemoveObjectsOf(int) override {}

    relay::Client _client;
};

// Repeats `step` in real time until the condition holds. False after a generous time-out, which a loaded machine or a
// slower build makes longer.
bool Eventually(const std::function<void()>& step, const std::function<bool()>& condition);

}  // namespace vantorra
