/*
 * Checks when ads are shown and when gold is offered for watching one. A partner that is ready at
 * once and only counts stands in for a real one, and the mediation and main menu behaviours drive
 * it as scenes are loaded. The gold offer is tested on the menu itself, by writing its count and
 * time to the store and asking the panel to look again.
 */
#include "menu/ads/gold_for_ads.h"
#include "platform/content/library.h"
#include "platform/scene/type.h"
#include "services/ads/ads_in_main_menu_behaviour.h"
#include "services/ads/ads_mediation_behaviour.h"
#include "services/back_end/server_timing.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

// Reports every ad as shown but never calls the completion callback, so nothing that waits for an
// ad's end happens here.
class CountingPartner : public AdPartnership {
public:
    int shows = 0;

    bool IsInitialized() const override { return true; }
    bool IsReady() const override { return true; }
    bool ShowAds(AdType /*typeOfAd*/, AdCallback /*onCompletedEvent*/) override { return ++shows > 0; }

    static void Describe(Type<CountingPartner>& type) { type.Base<AdPartnership>(); }
};

REGISTER_COMPONENT(CountingPartner);

// The forced ad with no spacing between two, in scenes that are empty but for their names.
class ForcedAd : public SceneTest {
protected:
    void SetUp() override {
        for (const char* scene : {"Zizeri", "Islands"}) {
            content::AddScene(scene, content::Node::Parse("Nothing: {}", "test.yaml"));
        }
        Open(R"(Ads:
          CountingPartner: {}
          AdsMediationBehaviour: {_adsPartnerships: [.]}
          AdsInMainMenuBehaviour: {Behaviour: ALWAYS_SHOW, MinSecondsBetweenShow: 0})");
        // The first arrival in the menu is made here and its count dropped, so each test starts
        // from zero.
        AdsIn(1, "Zizeri");
    }

    // Loads the scene `loads` times, two steps each, and returns the ads shown meanwhile. The
    // count is set back to 0, so no call sees the ads of an earlier one.
    int AdsIn(int loads, const char* scene) {
        for (; loads > 0; --loads) {
            scenes::Load(scene);
            Step(2);
        }
        return std::exchange(Find<CountingPartner>()->shows, 0);
    }
};

TEST_F(ForcedAd, ANewcomerSeesOneInFourAndNoneOnceTheyAreBoughtOff) {
    EXPECT_EQ(AdsIn(3, "Zizeri"), 3);
    AdsInMainMenuBehaviour::firstSession = true;
    // One in four of 200 is 50. For independent draws the standard deviation is about 6, so a
    // margin of 25 hardly ever fails by chance.
    EXPECT_NEAR(AdsIn(200, "Zizeri"), 50, 25);
    store::SetInt("DisableForcedAds", 1);
    EXPECT_EQ(AdsIn(200, "Zizeri"), 0);
}

TEST_F(ForcedAd, AShortBattleHoldsItBack) {
    EXPECT_EQ(AdsIn(1, "Islands") + AdsIn(1, "Zizeri"), 0);
    RunFor(46);
    EXPECT_EQ(AdsIn(1, "Zizeri"), 1);
}

using GoldForAds = MenuTest;

TEST_F(GoldForAds, TheOfferRestsFromTheLimitUntilADayAfterTheFirstAd) {
    OpenMenu();
    MainMenuUIGetGoldFromAdsPanel& panel = *Find<MainMenuUIGetGoldFromAdsPanel>();
    RunFor(3);
    // The limit is 10 ads. At 9 the offer stands; at 10 it is gone 23.9 hours after the first ad,
    // and 24.1 hours after it the offer is back and the count is 0 again.
    const std::tuple<int, double, bool, int> cases[]{{9, 1, true, 9}, {10, 23.9, false, 10}, {10, 24.1, true, 0}};
    for (const auto& [count, hoursAgo, isOffered, countAfter] : cases) {
        store::SetInt("ads.count.today", count);
        // Reckoned back from the server's time, the clock that the menu's day is set against here.
        store::SetText("ads.first.show", (ServerTiming::instance->dateTime - Duration::FromHours(hoursAgo)).ToText());
        panel.CheckAvaliableAdsPanel();
        EXPECT_EQ(panel.VideoAdsPanel->IsActiveSelf(), isOffered) << hoursAgo;
        EXPECT_EQ(panel.ShowedAdsCount(), countAfter) << hoursAgo;
    }
}

}  // namespace
}  // namespace vantorra
