#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "platform/math/random.h"
#include "protocol/address.h"

namespace vantorra::drive {

// A bad connection between this process's game and a server on this machine: a thread that passes datagrams on late,
// out of order or not at all, both ways. It takes datagrams only from the server's address and from a port that a
// socket of this process holds; the latest of those is the client.
class BadLine {
public:
    struct Flaws {
        float delaySeconds = 0;
        // Up to this much is added to or taken from the delay.
        float jitterSeconds = 0;
        float lostShare = 0;
    };

    BadLine(int serverPort, Flaws flaws);
    ~BadLine();

    // What the client dials in place of the server.
    protocol::Address GetAddress() const { return {.port = _ownPort}; }

private:
    struct Datagram {
        int toPort = 0;
        std::string bytes;
    };

    void Run();
    void TakeArrivals();
    void SendDue();

    const int _serverPort;
    const Flaws _flaws;
    const int _socket;
    int _ownPort = 0;
    int _clientPort = 0;
    RandomSource _random;
    // By the time at which they are due.
    std::multimap<double, Datagram> _underWay;
    std::atomic<bool> _isStopping = false;
    std::thread _thread;
};

}  // namespace vantorra::drive
