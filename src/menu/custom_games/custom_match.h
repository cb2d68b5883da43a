#pragma once

#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/ui_fwd.h"

// What the screens that start a custom match share.
namespace vantorra::custom_match {

// Names a deathmatch or a team deathmatch on the loading overlay. Any other round type leaves the labels as they are.
void LabelLoader(Ref<ui::Text> caption, Ref<ui::Text> description, int roundType);
// Equips an item that a tournament prescribes, whether or not the player owns it, and does not save the choice.
void EquipPrescribed(const std::string& itemId);

}  // namespace vantorra::custom_match
