#pragma once

#include <vector>

#include "platform/relay/shared.h"
#include "protocol/rooms.h"

namespace vantorra::relay {

// What the multiplayer client reports. A component hears it by inheriting this beside Component, with nothing to
// register; it is told while its object is active. Reports come on the main thread, at the start of a frame. Only
// those about this client's own property writes and injected players come inside the call that causes them.
class Listener {
public:
    Listener();
    Listener(const Listener&) : Listener() {}
    Listener& operator=(const Listener&) { return *this; }
    virtual ~Listener();

    // Every listener that exists, oldest first.
    static const std::vector<Listener*>& All();

    virtual void OnConnected() {}
    // An attempt to connect has failed. Each attempt reports this once, and no OnDisconnected.
    virtual void OnConnectFailed() {}
    // An established connection broke. OnDisconnected follows.
    virtual void OnConnectionLost() {}
    virtual void OnDisconnected() {}

    // The client is in the lobby and has the room list: after connecting and after leaving a room.
    virtual void OnLobbyEntered() {}
    virtual void OnRoomListChanged() {}

    // The creator hears this and then OnRoomEntered.
    virtual void OnRoomCreated() {}
    virtual void OnRoomEntered() {}
    virtual void OnRoomExited() {}
    virtual void OnCreateRefused(protocol::Refusal) {}
    virtual void OnJoinRefused(protocol::Refusal) {}
    virtual void OnRandomJoinRefused(protocol::Refusal) {}

    // A player, real or injected, has just been put on the list. OnPlayerArrived follows.
    virtual void OnPlayerListed(const PlayerRef&) {}
    virtual void OnPlayerArrived(const PlayerRef&) {}
    // A player is about to be taken off the list; its objects still exist. OnPlayerDeparted follows.
    virtual void OnPlayerUnlisting(const PlayerRef&) {}
    virtual void OnPlayerDeparted(const PlayerRef&) {}
    // The argument is the new master. Scene-placed views and bots are its own by now.
    virtual void OnMasterChanged(const PlayerRef&) {}

    // The table holds the changed keys.
    virtual void OnRoomPropertiesChanged(const ValueTable&) {}
    virtual void OnPlayerPropertiesChanged(const PlayerRef&, const ValueTable&) {}
};

}  // namespace vantorra::relay
