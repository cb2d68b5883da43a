#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "protocol/transport.h"

namespace vantorra::server::rooms {

// What the room server puts up with. An address is a peer's IP address, whatever its port.
struct RoomLimits {
    // The transport keeps one seat more, so that the one too many can be told why.
    int maxPeers = protocol::Transport::kMaxPeers - 1;
    // Connections from one address. 0 for no limit.
    int connectionsPerAddress = 32;
    // A peer that confirms nothing for this long, or does not say hello within it, is dropped.
    double silenceSeconds = 8;
    // What one peer may send in a second, with a reserve of a few seconds. 0 for no limit.
    double messagesPerSecond = 2000;
    double bytesPerSecond = 512 * 1024;
    // How often one peer, and all peers of one address together, may create or join a room; and how many wrong room
    // passwords one address, and one room, take. Each is a number a minute, with as many in reserve. 0 for no limit.
    double joinsPerMinute = 12;
    double joinsPerMinutePerAddress = 60;
    double wrongPasswordsPerMinutePerAddress = 10;
    double wrongPasswordsPerMinutePerRoom = 20;
    // What may wait to be sent to one peer. One that stays above it for this long is dropped. 0 for no limit.
    std::size_t queuedBytes = 1024 * 1024;
    double queuedSeconds = 4;
};

constexpr std::size_t kMaxTableBytes = 8 * 1024;
constexpr std::size_t kMaxListedKeys = 32;
constexpr std::size_t kMaxListedValueBytes = 160;
constexpr std::size_t kMaxGuestTables = 64;
constexpr std::size_t kMaxObjectsPerOwner = 256;
constexpr std::size_t kMaxSpawnDataBytes = 1024;

// Raised for a message that no honest client sends. Its sender is dropped.
class Misbehaviour : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// So many a minute, with as many in reserve, and at least one: what is taken is earned back at that rate. A rate of 0
// allows anything; one of 0.5 allows one every two minutes.
class Allowance {
public:
    bool Has(double now, double perMinute) const {
        return perMinute <= 0 || Used(now, perMinute) + 1 <= std::max(perMinute, 1.0);
    }
    // Takes one, if there is one.
    bool Take(double now, double perMinute) {
        if (!Has(now, perMinute)) return false;
        _used = Used(now, perMinute) + 1;
        _at = now;
        return true;
    }
    // Gives back one that was taken, for a request that came to nothing.
    void GiveBack(double now, double perMinute) {
        _used = std::max(0.0, Used(now, perMinute) - 1);
        _at = now;
    }
    bool IsWhole(double now, double perMinute) const { return perMinute <= 0 || Used(now, perMinute) <= 0; }

private:
    double Used(double now, double perMinute) const { return std::max(0.0, _used - (now - _at) * perMinute / 60); }

    double _used = 0;
    double _at = 0;
};

}  // namespace vantorra::server::rooms
