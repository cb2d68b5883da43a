/*
 * Writes the caption and description terms of the two deathmatch modes into the given labels, both
 * of which must exist when the round type matches.
 */
#include "menu/custom_games/loader_labels.h"

#include "modes/game_mode.h"
#include "platform/ui/text.h"

namespace vantorra {

void NameMatchOnLoader(Ref<ui::Text> caption, Ref<ui::Text> description, int roundType) {
    if (roundType == GameMode::KS_DEATHMATCH) {
        caption->SetTerm("Death Match");
        description->SetTerm("GAMEMODE2_DESC");
    } else if (roundType == GameMode::KS_TEAMDEATHMATCH) {
        caption->SetTerm("Team Death Match");
        description->SetTerm("GAMEMODE3_DESC");
    }
}

}  // namespace vantorra
