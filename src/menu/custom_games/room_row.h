#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"
#include "protocol/rooms.h"

namespace vantorra {

// One row of the find-games list. Any of its elements may be left out.
class FindGamesServerItem : public Component {
public:
    Ref<ui::Text> Name;
    Ref<ui::Text> Map;
    Ref<ui::Text> MatchType;
    Ref<ui::Text> CountOfPlayers;
    Ref<ui::Image> MapImage;
    // The padlock.
    Ref<ui::Image> Password;
    // Filled by the screen: the room's tier, and its meta level and warm-up. They have a label of their own, so that a
    // player who was told a room's name can still find it; in a row without `Figures` they take the place of the name.
    Ref<ui::Text> Number;
    Ref<ui::Text> Figures;

    const std::optional<protocol::RoomListing>& Reference() const { return reference; }
    // Fills the row, unless there is no room.
    void SetReference(std::optional<protocol::RoomListing> room);
    void TryJoin();

    static void Describe(Type<FindGamesServerItem>& type);

private:
    void ShowMap(const ValueTable& properties);

    std::optional<protocol::RoomListing> reference;
};

}  // namespace vantorra
