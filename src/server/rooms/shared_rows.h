#pragma once

// What the shared rooms' readers, writers and claims have in common.
#include <string>

#include "protocol/rooms.h"

namespace vantorra::server::rooms {

// The channel on which a server tells the others that the shared tables changed.
inline constexpr const char* kChannel = "vantorra_rooms";

// Who takes a name that the database keeps for a ticket, a row of `shared_rooms` whose `reserved` is not 0, besides
// its owner and anyone once its owner is gone: the server at whose own place it was kept, for a room there or for a
// claim of the same ticket. This is the condition of each statement that writes such a row over another's, with one
// value: 1 when the row written is at one of the writer's own places. RoomDirectory::IsKeptFor is the same rule for the
// names that a server has read.
inline constexpr const char* kTakesKeptName =
    "(? = 1 AND shared_rooms.reserved <> 0 AND excluded.reserved IN (0, shared_rooms.reserved) AND shared_rooms.host = "
    "excluded.host AND shared_rooms.port = excluded.port)";

// A listing travels as the message that carries it to clients.
std::string ListingText(const protocol::RoomListing& listing);

}  // namespace vantorra::server::rooms
