#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/rooms/reception.h"

namespace vantorra::server::rooms {

// One worker: a lobby and relay on a UDP port of its own, run by one thread of its own. The directory and the address
// book are shared with the other workers.
class RoomServer {
public:
    // Raises std::runtime_error when the port cannot be had. One that takes no rooms is a lobby only. It holds the
    // port from here, but serves nobody until it is opened: a client that comes sooner waits to be let in. Its thread
    // goes by `name`, as "room worker 2".
    RoomServer(const std::string& host, int port, RoomDirectory& directory, AddressBook& addresses, bool takesRooms,
               RoomLimits limits, LogSink log, std::string name = "room worker");
    ~RoomServer();

    // Starts the thread that serves the players. Once is enough; again does nothing.
    void Open();

    int Port() const { return _transport->Port(); }

private:
    void Run();
    // One pass: what has come, the answers from other threads and, now and then, the housekeeping.
    void Pass(double& lastHousekeeping);
    void NoteDoorway(double now);
    void NoteHolding(double now);

    std::unique_ptr<protocol::Transport> _transport;
    RoomDirectory& _directory;
    Reception _reception;
    const LogSink _log;
    const LogSink _failures;
    // What the doorway had counted at its last line.
    std::uint64_t _askedToShow = 0;
    std::uint64_t _closedHalfOpen = 0;
    std::uint64_t _yieldedToNewcomers = 0;
    double _doorwayLineAt = 0;
    std::uint64_t _droppedForHolding = 0;
    double _holdingLineAt = 0;
    // No seat was taken at the last housekeeping, nor after any pass since.
    bool _isResting = false;
    std::atomic<bool> _stopping = false;
    const std::string _name;
    std::thread _thread;
};

}  // namespace vantorra::server::rooms
