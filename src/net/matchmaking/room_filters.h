#pragma once

#include <string_view>

#include "platform/base/list.h"
#include "protocol/rooms.h"

// The ways in which a search narrows the lobby's list. Each keeps the order of the rooms it is given.
namespace vantorra::room_filters {

using Rooms = List<protocol::RoomListing>;

// The rooms whose property reads like `value` and, if asked for, those that lack it.
Rooms ExpectRoomsFromList(const Rooms& rooms, std::string_view property, const Value& value, bool addIfNotProperty);

// The rooms whose rating lies near the player's.
Rooms FilterRoomForElo(const Rooms& rooms, int equipLevel, int playerMetaLevel);

// The rooms nearest to the player's meta level, at most `range` away. With `useTier`, a room without a meta level
// counts as a match when it is of that tier.
Rooms FilterForMetalevel(const Rooms& rooms, int playerMetaLevel, int range, bool useTier, int tier);

// A search picks at random among this many of the fullest rooms.
int CountWorthPicking(int roomCount);

}  // namespace vantorra::room_filters
