#pragma once

#include <map>
#include <optional>

#include "platform/device/bundle.h"
#include "platform/scene/component.h"

namespace vantorra {
class AssetBundleManager;

// Loads scenes that come as bundles from the back end. The room's messages wait meanwhile.
class LevelLoader : public Component {
public:
    // Every scene counts as shipped with the game.
    static inline bool IsEmbedResources = false;

    std::function<void(float)> OnLoadProgress;
    std::function<void()> OnLoadComplete;
    Ref<AssetBundleManager> assetBundleManager;
    // The ending of a bundle's file name.
    std::string levelFormat = ".pdf";

    // A scene that is ready waits for OnShowLoadingScreen; any other is fetched and then loaded.
    void LoadLevel(std::string sceneName);
    void OnShowLoadingScreen();
    void LoadMenu();
    bool IsLevelReady() const { return IsEmbedResources || loadedBundels.contains(levelToLoad); }
    float GetStreamProcess() const { return levelStreamProcess; }

    static void Describe(Type<LevelLoader>& type);

private:
    void OnFrame() override;

    void Prepare() const;
    Routine Download(std::string sceneName);

    std::string levelToLoad;
    std::optional<device::BundleDownload> www;
    float levelStreamProcess = 0;
    std::map<std::string, Asset<device::Bundle>> loadedBundels;
};

}  // namespace vantorra
