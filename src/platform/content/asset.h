#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/scene/asset.h"

namespace vantorra::content {

// The file of a named asset, looked up among the registered files of `kind` ("models", "textures", "sounds"), or the
// empty text. A file under content/ replaces the baked one of the same name. A name is never used as a path.
std::string FindAssetFile(std::string_view kind, std::string_view name);

// Models, pictures and sounds are read from their files once, and kept while one of the last three different scenes
// has used them: the hangar, the menu and the map last played. So going back to the hangar or playing the same map
// again reads nothing, and the maps before are let go: memory does not grow with the number of maps visited.
constexpr int kScenesWhoseAssetsStay = 3;

// Called as a scene starts to be built, and once the scene before it has been destroyed.
void BeginSceneAssets(std::string_view scene);
void ReleaseStaleAssets();
// Of all kinds.
int CachedAssetCount();

// Assets by name. On release it drops those that nothing outside holds and no recent scene has used. Only the game's
// thread uses it.
class AssetCacheBase {
public:
    AssetCacheBase();
    virtual ~AssetCacheBase();
    AssetCacheBase(const AssetCacheBase&) = delete;
    AssetCacheBase& operator=(const AssetCacheBase&) = delete;

    virtual void Release() = 0;
    virtual int Count() const = 0;

protected:
    // The number of the scene being built or played.
    static int SceneNumber();
    static bool IsStale(int lastUse);
};

template <class T>
class AssetCache final : public AssetCacheBase {
public:
    // Whether anything outside the cache holds on to `value` or to a part of it.
    using IsHeld = bool (*)(const T& value);

    explicit AssetCache(IsHeld isHeld) : _isHeld(isHeld) {}

    // Null when it is not there. The pointer lasts until the next scene.
    const T* Find(std::string_view name) {
        const auto found = _entries.find(name);
        if (found == _entries.end()) return nullptr;
        found->second.lastUse = SceneNumber();
        return &found->second.value;
    }
    const T& Add(std::string name, T value) {
        return _entries.insert_or_assign(std::move(name), Entry{std::move(value), SceneNumber()}).first->second.value;
    }
    int Count() const override { return static_cast<int>(_entries.size()); }

    void Release() override {
        for (auto entry = _entries.begin(); entry != _entries.end();) {
            if (_isHeld(entry->second.value)) entry->second.lastUse = SceneNumber();
            entry = IsStale(entry->second.lastUse) ? _entries.erase(entry) : std::next(entry);
        }
    }

private:
    struct Entry {
        T value;
        int lastUse = 0;
    };

    IsHeld _isHeld;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace vantorra::content
