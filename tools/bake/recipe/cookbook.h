#pragma once

#include <map>
#include <set>
#include <string>

#include "bake/recipe/recipe.h"

namespace vantorra::bake {

// All recipes by folder and name. The entries of the folder "shared" are not baked themselves: `$name` stands for one
// of them, and a map with `use: name` starts from one and fills in its `params`.
class Cookbook {
public:
    using Chapter = std::map<std::string, Recipe>;

    // Takes the text of every recipe file, by its path below the recipe folder.
    explicit Cookbook(const std::map<std::string, std::string>& files);

    const Chapter& Folder(const std::string& folder) const;

    // The recipe that `name` refers to; an unknown name is an error at the place of the reference.
    Recipe Find(const std::string& folder, const Recipe& name) const;

    // Changes whenever the recipe or anything that it names changes.
    uint64_t Fingerprint(const Recipe& recipe) const;

private:
    Recipe Expand(const Recipe& recipe, const Chapter& params, int depth) const;
    Recipe ExpandUse(const Recipe& call, int depth) const;
    void AddToFingerprint(const Recipe& recipe, std::set<std::string>& followed, uint64_t& hash) const;

    std::map<std::string, Chapter> _folders;
};

}  // namespace vantorra::bake
