#pragma once

#include <string>
#include <string_view>

// Ids that the code knows by name, and those of the inventory entries that belong to one ship.
namespace vantorra::item_ids {

inline constexpr const char* kDefaultCamouflage = "item_default_color";
inline constexpr const char* kDefaultDecal = "decal_default";
inline constexpr const char* kRepairKit = "item_rkit";

std::string Camouflage(std::string_view shipId, std::string_view camouflageId);
std::string Decal(std::string_view shipId, std::string_view decalId);
// An upgrade goes by the name of its object, not by its id.
std::string Upgrade(std::string_view shipId, std::string_view upgradeName);

}  // namespace vantorra::item_ids
