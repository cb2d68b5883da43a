#pragma once

#include "platform/relay/shared.h"
#include "protocol/messages.h"

namespace vantorra::relay {

// Where a client hands what it hears about networked objects. The sender of a spawn may have left the room since.
class ObjectSink {
public:
    virtual ~ObjectSink() = default;

    virtual void Receive(const protocol::Spawn& spawn, const PlayerRef& sender) = 0;
    virtual void Receive(const protocol::Despawn& despawn, const PlayerRef& sender) = 0;
    virtual void Receive(const protocol::Call& call, const PlayerRef& sender) = 0;
    virtual void Receive(const protocol::State& state, const PlayerRef& sender) = 0;
    // That player has left, and the objects that do not belong to the room go too.
    virtual void RemoveObjectsOf(int actorId) = 0;
};

}  // namespace vantorra::relay
