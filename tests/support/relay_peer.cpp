/*
 * Plays a second client against a real server and turns what it is told into lines of text. Each
 * request is followed by a Dispatch, and Await keeps dispatching until a condition over those
 * lines or the client's state holds. Eventually is the polling loop beneath it, usable without a
 * peer.
 */
#include "support/relay_peer.h"

#include <chrono>
#include <thread>

#include "protocol/transport.h"
#include "support/patience.h"

namespace vantorra {

bool Eventually(const std::function<void()>& step, const std::function<bool()>& condition) {
    constexpr double kPatienceSeconds = 30;
    const double start = protocol::SteadySeconds();
    while (!condition()) {
        // The condition is tested before the clock, so a last slow step that fulfils it still
        // counts. Patience is asked anew each round: 30 s can grow to 240 s at most if the load
        // rises during the wait.
        if (protocol::SteadySeconds() - start > Patience(kPatienceSeconds)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return true;
}

// The client passes an event as a function over a listener, and running it on this object lands in
// the overrides that fill `heard`. That list is declared before the client, so it exists before
// the client does and outlives it.
RelayPeer::RelayPeer(const protocol::Address& server, std::string_view name, std::string_view gameVersion)
    : _client([this](const relay::Client::Report& report) { report(*this); }, this) {
    _client.SetServer(server);
    _client.SetLockstep(true);
    _client.SetPlayerName(name);
    _client.Connect(gameVersion);
    _client.Dispatch();
}

void RelayPeer::Create(const relay::RoomSettings& settings) {
    _client.CreateRoom(settings);
    _client.Dispatch();
}

void RelayPeer::Join(std::string_view room, std::string_view password) {
    _client.JoinRoom(room, password);
    _client.Dispatch();
}

bool RelayPeer::Await(const std::function<bool()>& condition) {
    const auto step = [this] {
        _client.Dispatch();
        if (meanwhile) meanwhile();
    };
    return Eventually(step, condition);
}

bool RelayPeer::AwaitHeard(const std::string& line) {
    return Await([&] { return HasHeard(line); });
}

bool RelayPeer::HasHeard(const std::string& line) const {
    // Matches a whole line anywhere in the history, so one heard long ago satisfies AwaitHeard at
    // once unless the test has cleared `heard`.
    return std::find(heard.begin(), heard.end(), line) != heard.end();
}

void RelayPeer::OnRoomPropertiesChanged(const ValueTable& changes) {
    for (const auto& [key, value] : changes) {
        heard.push_back("room " + key + "=" + value.ToText());
    }
}

void RelayPeer::Receive(const protocol::Spawn& spawn, const relay::PlayerRef& sender) {
    heard.push_back("spawn " + spawn.templateName + " from " + sender->Name());
}

void RelayPeer::Receive(const protocol::Despawn& despawn, const relay::PlayerRef&) {
    heard.push_back("despawn " + std::to_string(despawn.viewId));
}

void RelayPeer::Receive(const protocol::Call& call, const relay::PlayerRef& sender) {
    heard.push_back("call " + call.name + " from " + sender->Name());
}

}  // namespace vantorra
