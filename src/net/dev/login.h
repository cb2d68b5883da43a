#pragma once

#include <memory>
#include <string>

#include "platform/relay/connection.h"
#include "platform/scene/component.h"

namespace vantorra {

// Holds a bare connection to a room server and turns its changes of status into a text.
class NetServer {
public:
    std::string Status = "Disconncted";

    void Init(const protocol::Address& serverAdress, const std::string& aplicationName);
    // These two raise a null-reference error before Init.
    void Update();
    void Desconnect();
    void OnStatusChanged(relay::ConnectionStatus status);

private:
    relay::Connection& Peer() const;

    std::unique_ptr<relay::Connection> _peer;
};

// A developer's screen that tries a server without the game: one button connects, and a label shows the status.
// It takes no part in the game's own connection.
class Login : public Component {
public:
    // "HOST:PORT". Left empty, it is the game's server.
    std::string serverAddress;

    const std::string& Status() const { return _netServer.Status; }
    void Connect();

    static void Describe(Type<Login>& type);

private:
    void OnGui() override;
    void OnFrame() override;
    void OnQuit() override;

    NetServer _netServer;
    bool isConnected = false;
};

}  // namespace vantorra
