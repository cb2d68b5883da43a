/*
 * Narrows lists of rooms by copying the given list and striking whatever fails a test, so the
 * caller's list stays whole and the filters can be chained. Property values are compared or parsed
 * as text, which puts a number and its written form on a par. When nothing fits, the result is an
 * empty list.
 */
#include "net/matchmaking/room_filters.h"

#include "net/custom_properties.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/math/math.h"

namespace vantorra::room_filters {
namespace {

using protocol::RoomListing;

constexpr int kMetaLevelWeight = 99;
constexpr int kRatingWindow = 100;

template <class Test>
Rooms Keep(Rooms rooms, Test test) {
    rooms.RemoveIf([&](const RoomListing& room) { return !test(room); });
    return rooms;
}

std::optional<int> NumberIn(const RoomListing& room, CustomProperties key) {
    return strings::TryParseInt(room.properties.Get(ToString(key)).ToText());
}

}  // namespace

Rooms ExpectRoomsFromList(const Rooms& rooms, std::string_view property, const Value& value, bool addIfNotProperty) {
    return Keep(rooms, [&](const RoomListing& room) {
        const Value* held = room.properties.Find(property);
        return held ? held->ToText() == value.ToText() : addIfNotProperty;
    });
}

Rooms FilterRoomForElo(const Rooms& rooms, int equipLevel, int playerMetaLevel) {
    log::Info(fmt::format("EquipLevel = {}", equipLevel));
    log::Info(fmt::format("PlayerMetaLevel = {}", playerMetaLevel));
    // A meta level of 0 gives -1, 1 gives 0, and 2 or more gives 1, so an equip level of 500 rates
    // 401, 500 or 599.
    const float bias = math::Clamp(std::log2(static_cast<float>(playerMetaLevel)), -1, 1);
    const int rating = equipLevel + math::TruncateToInt(bias * kMetaLevelWeight);
    log::Info(fmt::format("PlayerFinalRating = {}", rating));

    return Keep(rooms, [rating](const RoomListing& room) {
        const std::optional<int> elo = NumberIn(room, CustomProperties::ROOM_ELO);
        if (!elo) return false;
        log::Info(fmt::format("Room Elo is {}", *elo));
        // Both ends are open: a rating of 500 admits 401 to 599.
        return *elo > rating - kRatingWindow && *elo < rating + kRatingWindow;
    });
}

Rooms FilterForMetalevel(const Rooms& rooms, int playerMetaLevel, int range, bool useTier, int tier) {
    // The first width with a match ends the search: at level 10 and range 3, a room at 8 shuts out
    // one at 13.
    for (int width = 0; width <= range; ++width) {
        Rooms matches = Keep(rooms, [&](const RoomListing& room) {
            const std::optional<int> level = NumberIn(room, CustomProperties::METALEVEL);
            // Such a room matches at any width, so it already ends the search at width 0.
            if (!level) return useTier && NumberIn(room, CustomProperties::TIER) == tier;
            log::Info(fmt::format("Metalevel is {}", *level));
            return *level >= playerMetaLevel - width && *level <= playerMetaLevel + width;
        });
        if (!matches.empty()) return matches;
    }
    return {};
}

int CountWorthPicking(int roomCount) {
    // Half the rooms, but two where there are two: 0, 1, 3 and 9 give 0, 1, 2 and 4.
    return std::max(roomCount / 2, std::min(2, roomCount));
}

}  // namespace vantorra::room_filters
