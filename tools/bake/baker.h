#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantorra::bake {

struct BakeReport {
    std::vector<std::string> baked;
    std::vector<std::string> errors;
};

// Brings the folder `output` up to date with the recipes: bakes what is new or changed, on all cores, and removes what
// has no recipe any more. A different `edition` (of the baker itself) makes everything stale.
BakeReport Bake(const std::string& recipes, const std::string& output, uint64_t edition);

std::string ReadFile(const std::string& path);

// The text of every recipe file, by its path below the folder.
std::map<std::string, std::string> ReadRecipeFiles(const std::string& folder);

}  // namespace vantorra::bake
