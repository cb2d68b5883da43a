#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"

namespace vantorra {
namespace server {
class Server;
}

// Points the multiplayer client and the web client at the server that the options name. Without one it runs a private
// server inside this process, on free loopback ports, so that a lone player uses the same code as everybody else.
class Network {
public:
    // What the player is told when this machine does not trust the certificate of the server's web back end: the
    // server's address, the TLS library's reason, and the whole problem in one paragraph for the log.
    struct Untrusted {
        std::string address;
        std::string reason;
        std::string problem;
    };

    // Raises an error with one line for the player when the address is bad or the private server cannot start. Tells
    // the player through tellPlayer when the server's web back end cannot be reached for its certificate.
    Network(const Options& options, std::function<void(const Untrusted&)> tellPlayer);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network();

    // Hands what has arrived to the game. Once a frame, before its callbacks.
    void Dispatch();

private:
    std::unique_ptr<server::Server> _privateServer;
};

}  // namespace vantorra
