/*
 * Turns a room listing into the texts and picture of one row, and keeps a copy of the listing.
 * Properties that the room lacks fall back to a default or leave the element as it is. A press
 * looks up the list screen and passes the row to it, and the screen reads the kept listing back to
 * start the entry.
 */
#include "menu/custom_games/room_row.h"

#include "menu/custom_games/find_games.h"
#include "modes/level_system.h"
#include "net/custom_properties.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

void Show(Ref<ui::Text> label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string MatchTypeOf(const ValueTable& properties) {
    // The tournament mark takes precedence, so the round type of such a room is not shown.
    if (properties.Get(room_keys::kTournament).BoolOr(false)) {
        return "<color=red>" + text::Translate("TOURNAMENT") + "</color>";
    }
    const std::string term = ToString(static_cast<RoundType>(properties.Get(room_keys::kRoundType).IntOr(0)));
    // A round type without a translation appears under its bare name.
    return text::HasTerm(term) ? text::Translate(term) : term;
}

}  // namespace

REGISTER_COMPONENT(FindGamesServerItem);

void FindGamesServerItem::Describe(Type<FindGamesServerItem>& type) {
    DESCRIBE_FIELDS(Name, Map, MatchType, CountOfPlayers, MapImage, Password, Number, Figures);
    DESCRIBE_OPERATIONS(TryJoin);
}

void FindGamesServerItem::SetReference(std::optional<protocol::RoomListing> room) {
    reference = std::move(room);
    if (!reference) return;
    const ValueTable& properties = reference->properties;
    Show(Name, reference->name);
    ShowMap(properties);
    Show(MatchType, MatchTypeOf(properties));
    Show(CountOfPlayers, fmt::format("{}/{}", reference->playerCount, reference->maxPlayers));
    // An empty password text hides the padlock and any other shows it.
    if (const Value* marker = properties.Find(room_keys::kPassword); marker && Password) {
        Password->Object().SetActive(!marker->ToText().empty());
    }
}

void FindGamesServerItem::ShowMap(const ValueTable& properties) {
    const Value* scene = properties.Find(room_keys::kLevel);
    const std::string name = scene ? scene->ToText() : "Unknown";
    const Level* level = Find<LevelSystem>()->GetLevelByName(name);
    // A scene that the level system does not know is shown by its raw name, and the picture stays
    // unchanged.
    Show(Map, level ? level->LocalizedName() : name);
    if (level && MapImage) MapImage->sprite = level->_serverImage;
}

void FindGamesServerItem::TryJoin() {
    if (const auto screen = Find<MainMenuUiFindGames>()) screen->OnTryEnter(this);
}

}  // namespace vantorra
