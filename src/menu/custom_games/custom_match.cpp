/*
 * Hands localisation terms of the two deathmatch modes to the loading labels and passes prescribed
 * items on to the customizer, keeping no state of its own.
 */
#include "menu/custom_games/custom_match.h"

#include "modes/game_mode.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"

namespace vantorra::custom_match {

void LabelLoader(Ref<ui::Text> caption, Ref<ui::Text> description, int roundType) {
    if (roundType == GameMode::KS_DEATHMATCH) {
        caption->SetTerm("Death Match");
        description->SetTerm("GAMEMODE2_DESC");
    } else if (roundType == GameMode::KS_TEAMDEATHMATCH) {
        caption->SetTerm("Team Death Match");
        description->SetTerm("GAMEMODE3_DESC");
    }
}

void EquipPrescribed(const std::string& itemId) {
    // An empty id means that nothing is prescribed, so the current equipment stays.
    if (!itemId.empty()) KS_Customizer::instance->UseItemByDBX(itemId, "", true, true, false);
}

}  // namespace vantorra::custom_match
