/*
 * Gathers parsed recipes into one chapter per folder and replaces their references to shared
 * recipes. The constructor loads all files before it expands anything, so the order of files does
 * not matter to references. Expand and ExpandUse call each other until no reference is left, and
 * Find and Fingerprint then work on the result.
 */
#include "bake/recipe/cookbook.h"

#include <fmt/core.h>

#include "bake/noise.h"

namespace vantorra::bake {
namespace {

const std::string kShared = "shared";
// Depth counts followed references, not nested lists and maps, so a cycle ends in an error while
// deep data is fine.
constexpr int kDeepestUse = 24;

}  // namespace

Cookbook::Cookbook(const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
        const Recipe file = Recipe::Parse(text, path);
        if (!file.Is(Recipe::Form::Map)) file.Fail("expected a map from names to recipes");
        // Files of one folder share a chapter, so a name may occur once among them all. A path
        // without a slash becomes a folder of its own.
        Chapter& chapter = _folders[path.substr(0, path.find('/'))];
        for (size_t index = 0; index < file.Items().size(); ++index) {
            const std::string& name = file.Contents().keys[index];
            if (!chapter.emplace(name, file.At(index)).second) {
                file.At(index).Fail(fmt::format("'{}' is also defined at {}", name, chapter[name].Contents().place));
            }
        }
    }
    for (auto& [folder, chapter] : _folders) {
        // Shared recipes stay unexpanded, because their `$` words may be parameters that get a
        // value from each call.
        if (folder == kShared) continue;
        for (auto& [name, recipe] : chapter) {
            recipe = Expand(recipe, {}, 0);
        }
    }
}

const Cookbook::Chapter& Cookbook::Folder(const std::string& folder) const {
    static const Chapter kEmpty;
    const auto found = _folders.find(folder);
    return found == _folders.end() ? kEmpty : found->second;
}

Recipe Cookbook::Find(const std::string& folder, const Recipe& name) const {
    const auto found = Folder(folder).find(name.Word());
    if (found == Folder(folder).end()) name.Fail(fmt::format("no '{}' in {}", name.Word(), folder));
    return found->second;
}

Recipe Cookbook::Expand(const Recipe& recipe, const Chapter& params, int depth) const {
    if (depth > kDeepestUse) recipe.Fail("a shared recipe uses itself");
    if (recipe.Is(Recipe::Form::Word)) {
        if (!recipe.Contents().word.starts_with('$')) return recipe;
        Recipe::Data name = recipe.Contents();
        name.word.erase(0, 1);
        const auto param = params.find(name.word);
        // A parameter hides a shared recipe of the same name. Its value was expanded before it was
        // put into params, so it goes in as it is. The shared recipe gets empty params and cannot
        // see those of the caller.
        return param != params.end() ? param->second : Expand(Find(kShared, Recipe(name)), {}, depth + 1);
    }
    Recipe::Data data = recipe.Contents();
    for (Recipe& item : data.items) {
        item = Expand(item, params, depth);
    }
    const Recipe expanded(std::move(data));
    // Items are expanded first, so the arguments of a `use` are resolved with the parameters
    // around the call, not those of the definition.
    return expanded["use"] ? ExpandUse(expanded, depth + 1) : expanded;
}

Recipe Cookbook::ExpandUse(const Recipe& call, int depth) const {
    if (depth > kDeepestUse) call.Fail("a shared recipe uses itself");
    const Recipe definition = Find(kShared, call["use"]);
    const Recipe defaults = definition["params"];
    Chapter params;
    for (const std::string& key : defaults.Contents().keys) {
        // Defaults are expanded without parameters, so one default cannot refer to another
        // parameter.
        params[key] = call[key] ? call[key] : Expand(defaults[key], {}, depth);
    }

    // Keys of the call win over those of the definition. With params {size: 2}, wide: $size and
    // tall: 1, a call with size: 5 and tall: 3 gives {tall: 3, wide: 5}.
    Recipe::Data merged{.form = Recipe::Form::Map, .place = call.Contents().place};
    for (const std::string& key : call.Contents().keys) {
        if (key == "use" || params.contains(key)) continue;
        merged.keys.push_back(key);
        merged.items.push_back(call[key]);
    }
    for (const std::string& key : definition.Contents().keys) {
        // The definition's own `use` is kept although the call has one too, which lets a shared
        // recipe build on another.
        const bool overridden = call[key] && key != "use" && !params.contains(key);
        if (key == "params" || overridden) continue;
        merged.keys.push_back(key);
        merged.items.push_back(Expand(definition[key], params, depth));
    }
    const Recipe result(std::move(merged));
    return result["use"] ? ExpandUse(result, depth + 1) : result;
}

uint64_t Cookbook::Fingerprint(const Recipe& recipe) const {
    // Remembers the words already followed, which ends the recursion when recipes name each other.
    std::set<std::string> followed;
    uint64_t hash = kHashSeed;
    AddToFingerprint(recipe, followed, hash);
    return hash;
}

void Cookbook::AddToFingerprint(const Recipe& recipe, std::set<std::string>& followed, uint64_t& hash) const {
    const Recipe::Data& data = recipe.Contents();
    // The place is left out, so moving a recipe within its file does not change its fingerprint.
    hash = Hash(data.word, Hash(std::to_string(data.items.size()), hash));
    for (const std::string& key : data.keys) {
        hash = Hash(key, hash);
    }
    for (const Recipe& item : data.items) {
        AddToFingerprint(item, followed, hash);
    }
    // Any word that is the name of a recipe counts as a reference: a false alarm only costs one needless bake.
    if (data.word.empty() || !followed.insert(data.word).second) return;
    for (const auto& [folder, chapter] : _folders) {
        const auto named = chapter.find(data.word);
        if (named != chapter.end()) AddToFingerprint(named->second, followed, hash);
    }
}

}  // namespace vantorra::bake
