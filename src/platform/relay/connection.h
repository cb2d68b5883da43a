#pragma once

#include <memory>
#include <optional>
#include <string>

#include "protocol/address.h"
#include "protocol/messages.h"

namespace vantorra::relay {

// What a bare connection says about itself. Everything but Connected is final.
enum class ConnectionStatus {
    Connected,
    Unreachable,       // the attempt to connect failed
    Closed,            // by this side
    TimedOut,          // the server fell silent
    Forgotten,         // the server no longer knows it: it was restarted
    ClosedByServer,    // it is shutting down
    RejectedByServer,  // it did not like what was sent
    ServerFull,
};

// One connection to a room server, below lobby and rooms. A thread of its own keeps it alive and queues what arrives,
// so it survives any pause of the main thread. It says hello, and measures the ping and the server's clock, by itself.
class Connection {
public:
    // A change of status or a message.
    struct Arrival {
        std::optional<ConnectionStatus> status;
        protocol::Message message;
    };

    Connection(const protocol::Address& server, std::string gameVersion);
    // Says goodbye without waiting for an answer.
    ~Connection();

    void Send(protocol::Message message);
    // Sends what is queued and then hangs up. The status Closed follows.
    void Close();

    // The oldest arrival, for which it waits up to that many real seconds.
    std::optional<Arrival> Take(double patienceSeconds = 0);

    int Ping() const;
    double ServerTime() const;

private:
    class Worker;

    std::unique_ptr<Worker> _worker;
};

}  // namespace vantorra::relay
