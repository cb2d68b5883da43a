/*
 * Builds inventory ids as kind, ship and name joined by dots.
 */
#include "profile/items/item_ids.h"

#include <fmt/core.h>

namespace vantorra::item_ids {

// Ship "s1" with camouflage "red" gives "camo.s1.red". Such ids become part of stored keys, so a
// new format would miss existing entries.
std::string Camouflage(std::string_view shipId, std::string_view camouflageId) {
    return fmt::format("camo.{}.{}", shipId, camouflageId);
}

std::string Decal(std::string_view shipId, std::string_view decalId) {
    return fmt::format("decal.{}.{}", shipId, decalId);
}

std::string Upgrade(std::string_view shipId, std::string_view upgradeName) {
    return fmt::format("upgrade.{}.{}", shipId, upgradeName);
}

}  // namespace vantorra::item_ids
