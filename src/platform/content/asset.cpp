/*
 * Finds asset files by kind and name, and decides when cached assets may go. Each cache enters
 * itself in one shared list on construction and leaves it on destruction. BeginSceneAssets gives
 * every scene start a rising number, caches stamp their entries with it, and ReleaseStaleAssets
 * has them drop entries older than the recent scenes.
 */
#include "platform/content/asset.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/base/files.h"

namespace vantorra::content {
namespace {

using FilesByName = std::map<std::string, std::string, std::less<>>;

FilesByName ListFiles(std::string_view kind) {
    FilesByName found;
    for (const std::string& root : {files::BakedFolder(), files::ContentFolder()}) {
        const std::string folder = fmt::format("{}/{}", root, kind);
        for (const std::string& path : files::Below(folder, "")) {
            // The buffers of a model lie beside it under the same name.
            if (!path.ends_with(".bin")) found[path.substr(0, path.rfind('.'))] = folder + "/" + path;
        }
    }
    return found;
}

struct SceneUse {
    std::string scene;
    int number = 0;
};

// Never destroyed: caches in statics leave it on their way out.
struct Uses {
    std::vector<AssetCacheBase*> caches;
    // Each scene once, the latest first.
    std::deque<SceneUse> recentScenes;
    int sceneNumber = 0;
};

Uses& TheUses() {
    static auto* uses = new Uses;
    return *uses;
}

}  // namespace

void BeginSceneAssets(std::string_view scene) {
    Uses& uses = TheUses();
    // A scene that comes back moves to the front under a new number instead of taking a second
    // place.
    std::erase_if(uses.recentScenes, [&](const SceneUse& use) { return use.scene == scene; });
    uses.recentScenes.push_front({std::string(scene), ++uses.sceneNumber});
    if (uses.recentScenes.size() > kScenesWhoseAssetsStay) uses.recentScenes.pop_back();
}

void ReleaseStaleAssets() {
    for (AssetCacheBase* cache : TheUses().caches) {
        cache->Release();
    }
}

int CachedAssetCount() {
    int count = 0;
    for (const AssetCacheBase* cache : TheUses().caches) {
        count += cache->Count();
    }
    return count;
}

AssetCacheBase::AssetCacheBase() {
    TheUses().caches.push_back(this);
}

AssetCacheBase::~AssetCacheBase() {
    std::erase(TheUses().caches, this);
}

int AssetCacheBase::SceneNumber() {
    return TheUses().sceneNumber;
}

// What a scene that is still among the recent ones used stays.
bool AssetCacheBase::IsStale(int lastUse) {
    const std::deque<SceneUse>& recent = TheUses().recentScenes;
    // Nothing is stale until three different scenes have begun. With scenes 5, 6 and 7 remembered,
    // an asset last used in 4 is stale and one used in 5 stays. A scene that returns gets a new
    // number, so its assets must be looked up again before the release to count as used by it.
    return recent.size() == kScenesWhoseAssetsStay && lastUse < recent.back().number;
}

std::string FindAssetFile(std::string_view kind, std::string_view name) {
    static std::map<std::string, FilesByName, std::less<>> kinds;
    auto known = kinds.find(kind);
    // A kind's folders are listed on the first request only, so files added later are not seen.
    if (known == kinds.end()) known = kinds.emplace(kind, ListFiles(kind)).first;
    const auto file = known->second.find(name);
    return file == known->second.end() ? std::string() : file->second;
}

}  // namespace vantorra::content
