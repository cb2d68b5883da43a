#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/rooms/reception.h"

namespace vantorra::server {

// The lobby and relay on one UDP port, run by one thread of its own.
class RoomServer {
public:
    // Raises std::runtime_error when the port cannot be had.
    RoomServer(const std::string& host, int port, RoomLimits limits, LogSink log);
    ~RoomServer();

    int Port() const { return _transport->Port(); }

private:
    void Run();

    std::unique_ptr<protocol::Transport> _transport;
    Reception _reception;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace vantorra::server
