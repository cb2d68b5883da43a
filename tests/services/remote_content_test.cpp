/*
 * Checks fetched content from start to finish: bundles, icons, promotions and ads come from a real
 * server in this process, which serves files that each test writes to a temporary folder. A test
 * in RemoteContent usually writes its documents first, then calls Serve(), which starts the
 * server, points the game at it and opens a scene. Loads finish in callbacks, so the tests run
 * frames until a result arrives or a fixed time has passed. The bundle manager's static containers
 * and the store carry state from one step to the next, so the order of steps within a test
 * matters.
 */
#include <zip.h>

#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "platform/device/ads.h"
#include "platform/relay/client.h"
#include "platform/render/texture.h"
#include "platform/store/store.h"
#include "platform/web/back_end.h"
#include "profile/economy/currency_behaviour.h"
#include "server/server.h"
#include "services/bundles/asset_bundle_manager.h"
#include "services/bundles/level_loader.h"
#include "services/promotion/check_bundle.h"
#include "services/promotion/cross_promo_menu.h"
#include "services/promotion/cross_promo_mgr.h"
#include "services/promotion/update_notificator_controller.h"
#include "support/log_watch.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using Files = std::map<std::string, std::string>;
using Loaded = device::Bundle::Object;

// The game, talking to a back end that serves the test's own documents.
class RemoteContent : public SceneTest {
protected:
    std::string BundlePath(const std::string& name) const { return site.Path() + "/kestrane/bundle/" + name; }

    void WriteBundle(const std::string& name, const Files& contents) const {
        // zip_open without ZIP_CREATE refuses a file that does not exist, so an empty one is put
        // there first for ZIP_TRUNCATE to discard.
        files::Write(BundlePath(name), "");
        zip_t* archive = zip_open(BundlePath(name).c_str(), ZIP_TRUNCATE, nullptr);
        for (const auto& [path, bytes] : contents) {
            // libzip keeps only a pointer to the bytes and reads them in zip_close, so `contents`
            // must stay alive and unchanged until then. The binding is by reference for the same
            // reason: a copy made in the loop would be gone too early.
            zip_file_add(archive, path.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        }
        zip_close(archive);
    }

    void Serve(const std::string& scene = {}) {
        // The address exists only once the server runs, and the scene may start requests as soon
        // as it opens, so the three steps have to keep this order.
        backEnd.emplace(server::ServerOptions{.dataFolder = site.Path() + "/data", .documentFolders = {site.Path()}});
        web::SetServer(backEnd->GetAddress());
        OpenWithPersistent(scene);
    }

    // Turns the callback into a return value by running frames until the handler has been called.
    // Index 0 of the variant is its empty state, so a failed load must still call the handler with
    // that. If the handler is never called, the expectation fails and the same empty value is
    // returned.
    Loaded LoadElement(const std::string& name) {
        std::optional<Loaded> result;
        AssetBundleManager::LoadAssetElement({name, nullptr, [&result](const Loaded& loaded) { result = loaded; }});
        EXPECT_TRUE(RunUntil([&result] { return result.has_value(); }));
        return result.value_or(Loaded());
    }

    static List<std::string> CachedBundles() { return files::Below(files::DataFolder() + "/bundles", ""); }

    // The width of 3 is what the shared loader test adds up.
    const std::string picture = EncodePng(Image(3, 2));
    TemporaryFolder site;
    // Declared after `site`, so the server is destroyed before the folder it serves from.
    std::optional<server::Server> backEnd;
};

TEST_F(RemoteContent, ABundleIsDownloadedOnceAndThenComesFromTheCache) {
    WriteBundle("Crate.ostrel3d", {{"templates/crate.yaml", "Crate: {tag: Cargo}"}});
    Serve();
    EXPECT_EQ(std::get<Ref<SceneObject>>(LoadElement("Crate.ostrel3d"))->Tag(), "Cargo");
    // With the served file gone and the objects in memory cleared, only the copy on disk can
    // answer the second load.
    files::Remove(BundlePath("Crate.ostrel3d"));
    AssetBundleManager::loadedObjects.clear();
    EXPECT_EQ(LoadElement("Crate.ostrel3d").index(), 1U);

    AssetBundleManager::loadedObjects.clear();
    // The list now asks for version 2, which the cached copy does not satisfy. A new download
    // finds no file, so the result is empty.
    AssetBundleManager::ReadBundleList(R"(<Bundles><b version="2"><Crate.ostrel3d/></b></Bundles>)");
    EXPECT_EQ(LoadElement("Crate.ostrel3d").index(), 0U);
}

TEST_F(RemoteContent, TheSceneLoaderEntersWhatItHasFetched) {
    // The level's bundle is a zip archive in spite of its extension, and the scene inside carries
    // the level's name.
    WriteBundle("Lagoon.pdf", {{"scenes/Lagoon.yaml", "Palm: {}"}});
    Serve("Loader: {LevelLoader: {}}");
    int completions = 0;
    Find<LevelLoader>()->OnLoadComplete = [&completions] { ++completions; };
    Find<LevelLoader>()->LoadLevel("Lagoon");
    ASSERT_TRUE(RunUntil([] { return scenes::CurrentName() == "Lagoon"; }));
    EXPECT_TRUE(FindObject("Palm"));
    EXPECT_EQ(completions, 1);
}

TEST_F(RemoteContent, ABrokenBundleGivesNothingAndIsNotKept) {
    WriteBundle("escape", {{"templates/../../evil.yaml", "a: {}"}});
    WriteBundle("code", {{"plugin.so", "\177ELF"}});
    // 65 << 20 is 68,157,440 zero bytes. They compress to very little, so the entry is big only
    // once it is unpacked, and a check of the download's size alone would let it pass.
    WriteBundle("huge", {{"textures/a.png", std::string(65 << 20, '\0')}});
    WriteBundle("garbled", {{"scenes/a.yaml", "a: [unclosed"}});
    files::Write(BundlePath("text"), "not an archive");
    Serve();
    for (const char* name : {"escape", "code", "huge", "garbled", "text", "missing"}) {
        EXPECT_EQ(LoadElement(name).index(), 0U) << name;
    }
    // A failure must leave no trace on disk, in memory or among the running loaders, or a later
    // request for the same name would meet the leftovers.
    EXPECT_TRUE(CachedBundles().empty());
    EXPECT_TRUE(AssetBundleManager::loadedObjects.empty());
    EXPECT_TRUE(AssetBundleManager::loaders.empty());
}

TEST_F(RemoteContent, RequestsForOneNameShareALoaderUnlessCancelled) {
    WriteBundle("textures/rust.ostrel3d", {{"textures/rust.png", picture}});
    files::Write(BundlePath("icons/star.png"), picture);
    Serve();
    int widths = 0;
    const LoadedHandler addWidth = [&widths](const Loaded& loaded) {
        widths += std::get<Asset<Texture>>(loaded)->Width();
    };
    const Ref<SceneObject> quitter = CreateObject("quitter");
    const Ref<AssetLoader> loader = AssetBundleManager::LoadTexture({"rust", nullptr, addWidth});
    EXPECT_EQ(AssetBundleManager::LoadTexture({"rust", nullptr, addWidth}), loader);
    // The quitter joins the same loader and then withdraws. Cancelling by owner must drop its
    // handler alone and leave the two requests without an owner in place.
    AssetBundleManager::LoadTexture({"rust", quitter, addWidth})->CancelLoad(quitter);
    AssetBundleManager::LoadIcon({"star", [&](const IconToLoad& icon) { addWidth(icon.loadedTexture); }});
    // A fixed time, not a wait for the sum, so that a handler called once too often would show as
    // well.
    RunFor(1);
    // Two texture requests and one icon give 3 + 3 + 3. A call for the quitter would make it 12.
    EXPECT_EQ(widths, 9);
}

TEST_F(RemoteContent, ARebuiltBundleGetsAHigherVersion) {
    AssetBundleManager::onCreateBundlePerObject({"Crate"});
    AssetBundleManager::onCreateNewBundle({"Crate", "Lid"}, "Crate.ostrel3d");
    // The list is read back from the file that the two calls above have written, so the versions
    // are checked as saved.
    AssetBundleManager::ReadBundleList(files::Read(files::DataFolder() + "/Resources/BundleData.xml").value());
    ASSERT_EQ(AssetBundleManager::bundleElements.Count(), 2);
    EXPECT_EQ(AssetBundleManager::bundleElements[1].GetVersion(), 1);
}

TEST_F(RemoteContent, TheStandAlonePromotionButtonAppearsWithItsIconAndPays) {
    files::Write(site.Path() + "/icon.png", picture);
    Serve(R"(
        Audio: {template: audio/Menu}
        RewardWindow: {template: ui/RewardWindow}
        Promotion:
          Canvas: {}
          CrossPromoButton: {gameButton: Entry, gameName: Entry, gameIcon: Entry, glowEffectObject: Glow, RewardWindow: RewardWindow}
          children: {Entry: {Text: {}, Image: {}}, Glow: {}})");
    CrossPromoButton& button = *Find<CrossPromoButton>();
    // The icon's address is relative to the server, whose document folder holds the picture
    // written above.
    button.SetPromo(
        {.BundleId = "a.b", .PlayMarketId = "/store?id=a", .Lang = {{.LangId = "EN", .IconURL = "/icon.png"}}});
    ASSERT_TRUE(RunUntil([&] { return button.gameButton->IsActive(); }));
    const int before = CurrencyBehaviour::Instance->Amount(CurrencyType::HARD);
    button.OnClick();
    // Read from the store with no frame run since the click, so the reward of 3 must be saved at
    // once.
    EXPECT_EQ(store::GetInt("Currency.HARD"), before + 3);
    EXPECT_TRUE(CrossPromoButton::IsPlayerClickedOnPromoGame("a.b"));
}

TEST_F(RemoteContent, AnAdThatDoesNotLoadFails) {
    files::Write(site.Path() + "/ads.json", R"({"seconds": 1, "pictures": ["/missing.png"]})");
    Serve();
    std::optional<ShowResult> result;
    device::VideoAds::Get().Show("", [&result](ShowResult outcome) { result = outcome; });
    // Three seconds outlast the one second of the ad, so its outcome is settled by now.
    RunFor(3);
    EXPECT_EQ(result, ShowResult::Failed);
    EXPECT_FALSE(device::VideoAds::Get().IsShowing());
}

using Promotions = SceneTest;

TEST_F(Promotions, TheInstallButtonRetiresTheGameOnShowAndNotTheNextOne) {
    OpenShipped("DevPromotion");
    ASSERT_TRUE(RunUntil([] { return CrossPromoMgr::CurrentPromo && CrossPromoMgr::CurrentPromo->IsLoaded(); }));
    // With this show its count is full, so the next promotion is another game.
    const std::string shown = CrossPromoMgr::CurrentPromo->BundleId;
    // These nine and the one that Show() counts fill the quota.
    CrossPromoMgr::DeltaBundleShowedCount(shown, 9);
    Find<CrossPromoMgr>()->Show();
    const LogWatch watch;
    Find<CrossPromoMgr>()->ExecuteCurrentURL();
    EXPECT_EQ(watch.Count(shown + "&utm_source=crosspromo"), 1);
    // CurrentPromo has moved on by now, which is why the old id was copied into `shown`. The next
    // game's count must still be 0.
    EXPECT_EQ(CrossPromoMgr::GetBundleShowedCount(CrossPromoMgr::CurrentPromo->BundleId), 0);
}

TEST_F(Promotions, TheCachedDocumentIsAskedForAgainOnceADay) {
    CrossPromoMgr::SetCachedXml("kept");
    std::string text;
    // The stale case has to come last, because the check after the loop relies on the stamp that
    // it renews.
    for (const auto& [hours, isFresh] : {std::pair(23, true), std::pair(25, false)}) {
        store::SetLong("cross_promo_updated", (DateTime::Now() - Duration::FromHours(hours)).ticks);
        EXPECT_EQ(CrossPromoMgr::GetCachedXml(text), isFresh) << hours;
    }
    // The stamp is renewed before the request, so after a failed one the old text serves another day.
    EXPECT_TRUE(CrossPromoMgr::GetCachedXml(text));
}

TEST_F(RemoteContent, ANewlyInstalledGameIsNoticedAfterTheCoolDown) {
    setenv("XDG_DATA_DIRS", site.Path().c_str(), 1);
    EXPECT_FALSE(CheckBundle::IsAppInstaled("org.example.game"));
    files::Write(site.Path() + "/applications/org.example.game.desktop", "");
    RunFor(1);
    // The first query's answer still stands after 1 second, though the file exists by now. After
    // 3.5 seconds the folder is looked at again.
    EXPECT_FALSE(CheckBundle::IsAppInstaled("org.example.game"));
    RunFor(2.5F);
    EXPECT_TRUE(CheckBundle::IsAppInstaled("org.example.game"));
}

TEST(UpdateNotice, ComparesVersionsPieceByPiece) {
    // Pieces compare as numbers, so 1.10 is above 1.9. When all shared pieces are equal, the
    // version with more pieces is the higher one, even if the extra piece is 0.
    const std::tuple<const char*, const char*, int> cases[]{
        {"1.2.0", "1.2", 1}, {"1.2", "1.2.0", -1}, {"1.10", "1.9", 1}, {"2", "2", 0}};
    for (const auto& [first, second, order] : cases) {
        EXPECT_EQ(UpdateNotificatorController::CompareVersions(first, second), order) << first;
    }
    EXPECT_THROW(UpdateNotificatorController::CompareVersions("", "1"), ParseError);
}

using LevelLoading = SceneTest;

TEST_F(LevelLoading, AFailedSceneDownloadLoadsNothing) {
    Open("Loader: {LevelLoader: {}}");
    const LogWatch watch;
    const Ref<LevelLoader> loader = Find<LevelLoader>();
    loader->OnLoadComplete = [] { FAIL(); };
    loader->LoadLevel("Nowhere");
    // LoadLevel holds back relay messages at once, before a frame has run. The failure has to
    // release them again, or the client would stay deaf to its room.
    EXPECT_TRUE(Relay().IsDispatchPaused());

    ASSERT_TRUE(RunUntil([&] { return watch.Count("Can't load scene") == 1; }));
    Step(2);
    EXPECT_FALSE(loader->IsLevelReady());
    EXPECT_FALSE(Relay().IsDispatchPaused());
}

}  // namespace
}  // namespace vantorra
