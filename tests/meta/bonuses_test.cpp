/*
 * Checks when the bonuses window pays soft currency, with the real menu open. The newsletter pays
 * after its form has been posted, and the cross promotion pays only while the window stays open.
 * Flags in the store record which bonuses are taken.
 */
#include <cstdlib>

#include "meta/bonuses/bonuses_ui.h"
#include "meta/bonuses/newsletter_watch.h"
#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "platform/web/request.h"
#include "support/log_watch.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

class Bonuses : public MenuTest {
protected:
    void OpenWindow() {
        MainMenuUiBehaviour::Instance->OpenBonusesWindow();
        ASSERT_TRUE(RunUntil([] { return BonusesUI::Instance && BonusesUI::Instance->IsLive(); }));
        Step(2);
    }
    static int Soft() { return Amount(CurrencyType::SOFT); }
};

TEST_F(Bonuses, TheNewsletterPaysOnceItsFormIsSentAndCanBeTheLastBonus) {
    // With these two and the cross promotion below marked as taken, the newsletter is the last
    // bonus left, which TOTAL_NAME then records.
    for (const char* taken : {"facebook_rewarded", "twitter_rewarded"}) {
        store::SetInt(taken, 1);
    }
    OpenMenu();
    OpenWindow();
    BonusesUI& window = *BonusesUI::Instance;
    store::SetText(BonusesUI::crossPromoTag, window.crossPromo.GetPrefVal());
    const LogWatch watch;
    window.SubsribeMail();
    const std::string page = "/en/newsletter?reader=" + NewsletterWatch::ReaderId();
    EXPECT_EQ(watch.Count(page), 1);
    // Opening the page is not enough: the balance stays at 0 until the form is sent.
    RunFor(5);
    EXPECT_EQ(Soft(), 0);

    web::Post(page, "address=ann%40example.org", "application/x-www-form-urlencoded");
    ASSERT_TRUE(RunUntil([] { return Soft() != 0; }));
    EXPECT_EQ(store::GetInt(BonusesUI::mailSubscribeTag), 1);
    EXPECT_EQ(store::GetInt(BonusesUI::TOTAL_NAME), 1);
    RunFor(1);
    OpenWindow();
    RunFor(5);
    EXPECT_EQ(Soft(), window.mailSubscribe.currencyCount);
}

TEST_F(Bonuses, ClosingTheWindowPutsThePromotedGamesRewardOff) {
    const TemporaryFolder home;
    // The empty desktop entry under this folder makes other.game look installed.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    files::Write(home.Path() + "/applications/other.game.desktop", "");
    OpenMenu();
    RunFor(4);
    OpenWindow();
    BonusesUI::SetCrossPromoInProcess("other.game");
    RunFor(0.2F);
    // The window closes 0.2 seconds after the promotion began, before the payment. The promotion
    // stays pending and is paid at the next opening.
    MainMenuUiBehaviour::Instance->UiStageBehavoir()->ChangeState(UserInterfaceState::MainMenu, false);
    RunFor(1);
    EXPECT_EQ(Soft(), 0);

    OpenWindow();
    RunFor(2);
    EXPECT_EQ(Soft(), BonusesUI::Instance->crossPromo.currencyCount);
    EXPECT_EQ(BonusesUI::CrossPromoInProcess(), "");
}

}  // namespace
}  // namespace vantorra
