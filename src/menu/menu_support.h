#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// Questions and small deeds that many of the menu's screens share.
namespace menu {

bool HasBeenInBattle();
// -1 in a scene without currencies.
int LevelFromExperience();
// How far `experience` lies between this level and the next; the last level is full.
float ShareOfLevel(int experience, int level);

const std::string& CurrentShipId();
// None for the upgrades and the hangar slots.
Ref<SceneObject> EquippedObject(ItemClass category);
Ref<KS_Item> EquippedItem(ItemClass category);
// A camouflage or a decal is owned aircraft by aircraft, under this id.
std::string PaintId(const std::string& shipId, const KS_Item& paint);
// The player level that an item's price asks for, 0 for none.
int RequiredLevel(const KS_Item& item);
// "Level 5", or the empty text for an item without a requirement.
std::string RequiredLevelLabel(const KS_Item& item);

// Both have a close button, and do nothing in a scene without message boxes.
void Tell(const std::string& header, const std::string& message, const std::function<void()>& onClose = {});
void Ask(const std::string& header, const std::string& message, const std::function<void()>& onAccept);

// No sound is played while `deed` runs.
void Silently(const std::function<void()>& deed);
// A path like "/terms" becomes an address on the maker's site, in the current language.
std::string SiteAddress(const std::string& address);

}  // namespace menu

}  // namespace vantorra
