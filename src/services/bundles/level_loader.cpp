/*
 * Fetches a scene's bundle, mounts it and switches to the scene, with relay dispatch paused from
 * the request until Enter or a failed download resumes it. LoadLevel either starts Download or,
 * for a level that is ready, leaves the switch to OnShowLoadingScreen. While a download runs,
 * OnFrame reads its progress through www and passes it on. A mounted bundle is kept in
 * loadedBundels, which makes a later request for the same scene ready.
 */
#include "services/bundles/level_loader.h"

#include "core/helpers/actions_util.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "services/bundles/asset_bundle_manager.h"
#include "services/bundles/asset_loader.h"

namespace vantorra {
namespace {

constexpr const char* kBundledMenuScene = "menu_01";
constexpr int kBundleVersion = 17;
// So that a loading screen does not just flash.
constexpr float kShortestLoadSeconds = 0.5F;

void Enter(std::string_view sceneName) {
    scenes::Load(sceneName);
    Relay().SetDispatchPaused(false);
}

}  // namespace

REGISTER_COMPONENT(LevelLoader);

void LevelLoader::Describe(Type<LevelLoader>& type) {
    DESCRIBE_FIELDS(assetBundleManager, levelFormat);
    DESCRIBE_OPERATIONS(LoadLevel, OnShowLoadingScreen, LoadMenu);
    DESCRIBE_PROPERTIES(IsLevelReady);
}

void LevelLoader::Prepare() const {
    Relay().SetDispatchPaused(true);
    if (assetBundleManager) assetBundleManager->StopAllRoutines();
}

void LevelLoader::LoadLevel(std::string sceneName) {
    Prepare();
    levelStreamProcess = 0;
    levelToLoad = std::move(sceneName);
    log::Info("Begin loading scene1 " + levelToLoad);
    if (!IsLevelReady()) StartRoutine(Download(levelToLoad));
}

// The name is taken by value because another LoadLevel may change levelToLoad while this routine
// waits.
Routine LevelLoader::Download(std::string sceneName) {
    const float loadBeginTime = time::RealNow();
    log::Info("Begin loading scene " + sceneName);
    const std::string address = AssetBundleManager::url() + web::Escape(sceneName) + levelFormat;
    const std::optional<int> version = AssetLoader::isEnableAssetCaching ? std::optional(kBundleVersion) : std::nullopt;
    const device::BundleDownload download(address, version);
    www = download;
    co_await download;

    // A download that took 0.2 s waits another 0.3 s; one of 0.8 s gives -0.3 and goes straight
    // on. A failed download waits as well.
    const float secondsLeft = loadBeginTime + kShortestLoadSeconds - time::RealNow();
    if (secondsLeft > 0) co_await RealSeconds(secondsLeft);
    if (!download.Error().empty()) {
        log::Error(fmt::format("Can't load scene {}: {}", address, download.Error()));
        Relay().SetDispatchPaused(false);
        co_return;
    }

    download.GetBundle()->Mount();
    ActionsUtil::TryCall(OnLoadComplete);
    // Recorded after the callback, so an OnShowLoadingScreen called from inside it still finds
    // this level not ready and returns, leaving the switch to Enter below.
    loadedBundels[sceneName] = download.GetBundle();
    Enter(sceneName);
}

void LevelLoader::OnFrame() {
    if (!www || www->IsDone()) return;
    levelStreamProcess = www->Progress();
    ActionsUtil::TryCall(OnLoadProgress, levelStreamProcess);
}

void LevelLoader::OnShowLoadingScreen() {
    if (!IsLevelReady()) return;
    ActionsUtil::TryCall(OnLoadComplete);
    Enter(levelToLoad);
}

void LevelLoader::LoadMenu() {
    Prepare();
    Enter(kBundledMenuScene);
}

}  // namespace vantorra
