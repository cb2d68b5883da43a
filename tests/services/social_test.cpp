/*
 * Tests the social hub and its back ends against a page that imitates a social network. SocialPage
 * runs the game as a web device and picks the network through a stored setting, which has to be
 * written before the scene opens. Most checks count log lines or replace functions in the page's
 * script, since the requests leave the game through that script. SocialHub covers editor mode,
 * where the offline back end answers instead.
 */
#include "platform/device/device.h"
#include "platform/device/page.h"
#include "platform/store/store.h"
#include "platform/web/back_end.h"
#include "services/bundles/asset_bundle_manager.h"
#include "services/social/facebook_js_api.h"
#include "services/social/social_network.h"
#include "support/log_watch.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

bool IsHubReady() {
    return SocialNetwork::Status() == SocialNetworkStatus::Initialized;
}

// The game on the page of a stand-in network.
class SocialPage : public SceneTest {
protected:
    SocialPage() : SceneTest({.device = DeviceKind::Web, .display = Display::None, .seed = 1}) {}

    PageAPI& OpenOn(const char* network) {
        store::SetText("page.network", network);
        OpenWithPersistent();
        EXPECT_TRUE(RunUntil(IsHubReady));
        // Start-up gets another second to finish before a test begins to count log lines.
        RunFor(1);
        return *SocialNetwork::GetAPI().As<PageAPI>();
    }
};

TEST_F(SocialPage, UnknownUsersAreAskedForInPacedBatchesOfAHundred) {
    OpenOn("vk");
    const LogWatch watch;
    // The 250 ids make three batches, ending in 1099, 1199 and 1249. All three are queued in one
    // frame but sent one at a time. The closing quote in the searched text matches only the last
    // id of a request.
    for (int id = 1000; id < 1250; ++id) {
        SocialNetwork::GetUser(std::to_string(id));
    }
    Step();
    EXPECT_EQ(watch.Count("Request to Queue: users.get"), 3);
    EXPECT_EQ(watch.Count(",1099\""), 1);
    EXPECT_EQ(watch.Count(",1199\""), 0);
    RunFor(0.5F);
    EXPECT_EQ(watch.Count(",1199\""), 1);
    EXPECT_EQ(watch.Count(",1249\""), 0);
    RunFor(0.3F);
    EXPECT_EQ(watch.Count(",1249\""), 1);
}

TEST_F(SocialPage, AHostileMethodStaysATextAndAFailingCallbackSparesTheNextReply) {
    PageAPI& api = OpenOn("vk");
    const LogWatch watch;
    // The quote in the name would end a string literal if it were pasted into the script as it is.
    // The word is split in two so that "brokeout" appears in the log only if the code has run, not
    // when the name itself is logged.
    const PageAPI::Request hostile =
        api.Api("x'); console.log('broke' + 'out'); ('", ValueTable(), [](const PageRequest&) { throw Error("no"); });
    const PageAPI::Request next = api.LoadUsers({"2"});
    ASSERT_TRUE(RunUntil([&] { return next->IsDone(); }));
    EXPECT_TRUE(hostile->answer.Contains("error"));
    EXPECT_EQ(watch.Count("brokeout"), 0);
    EXPECT_EQ(watch.Count("call callback faild"), 1);
}

TEST_F(SocialPage, AnAlbumPostWithAPieceMissingFailsOnce) {
    OpenOn("odk");
    // Saved once, ahead of the loop. Taken again in a later round, it would hold the replacement,
    // which would then call itself without end.
    device::page::Evaluate("var realCall = FAPI.Client.call;");
    const std::pair<const char*, const char*> cases[]{{"photosV2.getUploadUrl", "{upload_url: '/social/upload'}"},
                                                      {"photosV2.getUploadUrl", "{photo_ids: ['1']}"},
                                                      {"photosV2.commit", "{photos: []}"}};
    for (const auto& [method, reply] : cases) {
        device::page::Evaluate(fmt::format(
            "FAPI.Client.call = function (p, done) {{ p.method == '{}' ? done('ok', {}) : realCall(p, done); }};",
            method, reply));
        std::vector<bool> outcomes;
        SocialNetwork::SaveWallPost(PicturePost{"picture"},
                                    [&](bool success, const std::string&) { outcomes.push_back(success); });
        RunFor(2);
        // Comparing the whole list catches a missing callback and a second one as well as a false
        // success.
        EXPECT_EQ(outcomes, std::vector{false}) << reply;
    }
}

TEST_F(SocialPage, AnotherBundleHostTakesThePagesSchemeAndOurServerKeepsItsOwn) {
    OpenWithPersistent();
    ASSERT_FALSE(SocialNetwork::IsUrlParamsIsSet());
    EXPECT_EQ(AssetBundleManager::url(), web::ServerUrl("/kestrane/bundle/"));
    EXPECT_EQ(FacebookJSAPI::BaseUrl(), web::ServerUrl("/social/people/"));
    AssetBundleManager::instance->host = "bundles.example";
    // No page address is known yet, so a foreign host gets https.
    EXPECT_EQ(AssetBundleManager::url(), "https://bundles.example/kestrane/bundle/");

    SocialNetwork::Instance()->SetUrl("http://page.example/?a=1&&lone& b = x+%D1%8F &a=2&c=");
    // Only the first address counts: neither its scheme nor `d` shows up below.
    SocialNetwork::Instance()->SetUrl("https://late.example/?d=1");
    EXPECT_EQ(AssetBundleManager::url(), "http://bundles.example/kestrane/bundle/");
    // The last `a` wins, `lone` is dropped for want of an equals sign, and `c` stays with an empty
    // value. Spaces around names and values are trimmed, a plus becomes a space, and %D1%8F is the
    // UTF-8 form of я.
    const std::map<std::string, std::string> parameters{{"a", "2"}, {"b", "x я"}, {"c", ""}};
    EXPECT_EQ(SocialNetwork::UrlParams, parameters);
}

TEST_F(SocialPage, APageOfNoKnownNetworkLetsTheHubGiveUp) {
    store::SetText("page.network", "none");
    OpenWithPersistent();
    // Long enough for the hub's wait for a network to run out.
    RunFor(11);
    EXPECT_EQ(SocialNetwork::Status(), SocialNetworkStatus::InitializationFailed);
    EXPECT_EQ(SocialNetwork::GroupUrl(), "");
}

using SocialHub = SceneTest;

TEST_F(SocialHub, InEditorModeOnlyTheOfflineBackEndAnswers) {
    device::SetEditor(true);
    OpenWithPersistent();
    ASSERT_TRUE(RunUntil(IsHubReady));
    for (const Ref<SocialAPI>& api : SocialNetwork::GetAPIs()) {
        // Both sides are booleans: every back end but the one on the object "Offline" must be
        // unsupported, and that one must not be.
        EXPECT_EQ(api->Status == SocialAPIStatus::NotSupported, api->Object().Name() != "Offline") << api->Name();
    }
    EXPECT_EQ(SocialNetwork::CurrentUser()->FullName(), "Offline User");
    EXPECT_EQ(SocialNetwork::GetUser("offline_user"), SocialNetwork::CurrentUser());
}

}  // namespace
}  // namespace vantorra
