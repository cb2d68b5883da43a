#pragma once

#include <cstddef>
#include <stdexcept>

#include "protocol/transport.h"

namespace vantorra::server {

// What the room server puts up with.
struct RoomLimits {
    int maxPeers = protocol::Transport::kMaxPeers;
    // A peer that confirms nothing for this long, or does not say hello within it, is dropped.
    double silenceSeconds = 8;
    // What one peer may send in a second, with a reserve of a few seconds. 0 for no limit.
    double messagesPerSecond = 2000;
    double bytesPerSecond = 512 * 1024;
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

}  // namespace vantorra::server
