#pragma once

// What the shared rooms' readers, writers and claims have in common.
#include <string>

#include "protocol/rooms.h"

namespace vantorra::server::rooms {

// The channel on which a server tells the others that the shared tables changed.
inline constexpr const char* kChannel = "vantorra_rooms";

// A listing travels as the message that carries it to clients.
std::string ListingText(const protocol::RoomListing& listing);

}  // namespace vantorra::server::rooms
