/*
 * Checks spending in the menu: hangar slots, upgrades, aircraft, paint unlocked by a post, the gem
 * exchange and renaming. The first two arguments of OpenMenu are the credits and gems the player
 * starts with, and the tests compare what is left after each step. Purchases go through the same
 * cards, price buttons and confirmation boxes that a player uses, except where a test calls the
 * accepting step itself.
 */
#include "support/menu_test.h"

#include "menu/player_info/achievements_tab.h"
#include "menu/screens/main_panel.h"
#include "menu/shop/exchange.h"
#include "menu/windows/rename_window.h"
#include "platform/base/strings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "profile/player_name.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

using ShopTest = MenuTest;

TEST_F(ShopTest, ABoughtSlotLeavesTheSliderAlsoAfterTheAchievementsWereOpen) {
    OpenMenu(0, 150);
    MainMenuUiMainPanelBehaviour::Instance->OpenAchievements();
    RunFor(0.2F);
    MainMenuUiBehaviour::Instance->GoBack();
    Step();
    // Two open slots and, as the last card, the one for sale.
    ASSERT_EQ(Slider()._scrollViewItems.Count(), 3);
    Card(2).Select();
    Accept();
    // The slot cost 100 of the 150 gems. The slider now holds three open slots and a new one for
    // sale.
    EXPECT_EQ(Amount(CurrencyType::HARD), 50);
    ASSERT_EQ(Slider()._scrollViewItems.Count(), 4);

    // The 50 gems left don't pay for another slot, so accepting leads to the premium menu and the
    // count stays at three.
    Card(3).Select();
    Accept();
    EXPECT_EQ(State(), UserInterfaceState::PremiumMenu);
    EXPECT_EQ(Inventory().GetUnlockedHangarSlotsCount(), 3);
}

TEST_F(ShopTest, AchievementsOpenWhileTheSliderShowsUpgrades) {
    OpenMenu();
    Slider().SortCategoryUpgrades();
    MainMenuUiMainPanelBehaviour::Instance->OpenAchievements();
    RunFor(0.2F);
    // The achievements panel must pick an item of its own, even though the slider was left on
    // another category.
    EXPECT_TRUE(Find<MainMenuUiPlayerInfoAchievementPanelBehaviour>()->SelectedItem());
}

TEST_F(ShopTest, TheHangarButtonIsOnlyRefusedWhileAnUpgradeRuns) {
    OpenMenu(100'000);
    // Past the moment at which the challenges open, since they would hold the upgrade up.
    RunFor(3);
    Slider().SortCategoryUpgrades();
    Shop().OnAcceptBuyBySoft();
    // Set by hand, since the upgrade was bought through the accepting step and not through a card.
    MainMenuUiAircraftSliderItem::UpgradeInProgress = true;
    Slider().SortCategoryToHangar();
    // The press is refused, and the slider stays where it was.
    EXPECT_EQ(Slider().SortCategory(), ItemClass::UPGRADES);

    // Moves to another list first, so that HANGAR at the end can only come from the second press.
    Slider().SortCategoryToShips();
    // Waits until the upgrade has run out, and stops the test if that takes more than 20 seconds.
    ASSERT_TRUE(RunUntil([] { return !UpgradeManager::Instance->GetLastUpgrade(); }, 20));
    Slider().SortCategoryToHangar();
    EXPECT_EQ(Slider().SortCategory(), ItemClass::HANGAR);
}

TEST_F(ShopTest, PricesFollowTheOfferAndAVanishedAmountBuysNothing) {
    OpenMenu(500);
    const Ref<KS_Item> aircraft = Items(ItemClass::SHIP)[1];
    // Two credit prices and a negative gem price: the button must show 500 and not 900, and the
    // gem button must go away.
    aircraft->Offer()->_costsList = {
        {CurrencyType::SOFT, 900}, {CurrencyType::SOFT, 500}, {CurrencyType::HARD, -1}, {CurrencyType::LEVEL, 1}};
    Slider().SortCategoryToShips();
    Select(aircraft);
    EXPECT_EQ(Shop().GetPriceButtonByCurrencyType(CurrencyType::SOFT)->_costText->GetText(), "500");
    EXPECT_FALSE(Shop().GetPriceButtonByCurrencyType(CurrencyType::HARD)->_buyButton->Object().IsActive());

    // Leaves 499 credits, one short of the price, after the price was shown as affordable.
    CurrencyBehaviour::Instance->SpendCurrency(CurrencyType::SOFT, 1);
    // Calls the accepting step directly, as if the box had been open while the money went. It
    // throws, and neither the aircraft nor the credits change hands.
    EXPECT_THROW(Shop().OnAcceptBuyBySoft(), Error);
    EXPECT_FALSE(Inventory().HaveItem(aircraft->GetDBidx()));
    EXPECT_EQ(Amount(CurrencyType::SOFT), 499);
}

TEST_F(ShopTest, TooFewCreditsMakeTheGemPriceFlashToTheEnd) {
    OpenMenu();
    Slider().SortCategoryToShips();
    Select(Items(ItemClass::SHIP)[1]);

    Shop().BuyOnSoft();
    Accept();
    // Part of the way into the flash, when the gem button has to be visibly larger than its normal
    // size.
    RunFor(0.6F);
    EXPECT_GT(Shop().GetPriceButtonByCurrencyType(CurrencyType::HARD)->_buyButton->Object().LocalScale().x, 1.05F);
}

TEST_F(ShopTest, APostUnlocksOnlyWhatItWasAskedFor) {
    OpenMenu();
    const auto decals = Items(ItemClass::DECALS);
    const auto countOf = [](Ref<KS_Item> decal) {
        // Paint is counted for the aircraft selected at the moment of the call.
        return Inventory().GetCountItem(menu::PaintId(menu::CurrentShipId(), *decal));
    };
    Slider().SortCategoryDecals();
    Select(decals[1]);
    // No unlock was asked for, so a successful post gives nothing.
    Shop().OnPost(true);
    EXPECT_EQ(countOf(decals[1]), 0);

    Shop().UnlockByFacebook();
    // Another screen's, while the login is still under way.
    Shop().OnPost(true);
    EXPECT_EQ(countOf(decals[1]), 0);
    // The selection moves on during the login, but the unlock still belongs to the decal that was
    // selected when it was asked for.
    Slider().GetScrollViewWithItem(decals[2]).As<MainMenuUiAircraftSliderItem>()->Select();
    ASSERT_TRUE(RunUntil([&] { return countOf(decals[1]) > 0; }));
    // The request is used up by the first unlock, so a further post adds no second copy and
    // doesn't reach the newly selected decal.
    Shop().OnPost(true);
    EXPECT_EQ(countOf(decals[1]), 1);
    EXPECT_EQ(countOf(decals[2]), 0);
}

TEST_F(ShopTest, TheExchangeGoesInStepsOfFifty) {
    OpenMenu(0, 1050);
    MainMenuUiBehaviour::Instance->OpenExchange();
    Step();
    MainMenuExchangeBehaviour& exchange = *Find<MainMenuExchangeBehaviour>();
    EXPECT_EQ(exchange.RubyText->GetText(), "100");
    // The far end of the slider asks for more gems than the 1050 held, so the exchange leads to
    // the premium menu and takes nothing.
    exchange.Amount->SetValue(1);
    exchange.DoExchange();
    EXPECT_EQ(State(), UserInterfaceState::PremiumMenu);
    // Half way asks for exactly 1050, a multiple of fifty, and at ten credits a gem that brings
    // 10,500.
    exchange.Amount->SetValue(0.5F);
    exchange.DoExchange();
    EXPECT_EQ(Amount(CurrencyType::HARD), 0);
    EXPECT_EQ(Amount(CurrencyType::SOFT), 10'500);
}

TEST_F(ShopTest, OnlyTheFirstGoodNameIsFree) {
    OpenMenu(0, 100);
    MainMenuUiBehaviour::Instance->OpenRenameWindow();
    Step();
    struct Case {
        const char* typed;
        bool isTaken;
        int gemsLeft;
    };
    // The rows build on each other. The first three names are refused and cost nothing, "seventeen
    // letters" being one character too long. The Cyrillic name has 16 characters though it takes
    // 31 bytes, and uses up the free change. The next costs 100 gems, which leaves none for
    // "Third".
    for (const Case& row : {Case{"ab", false, 100}, Case{"admin", false, 100}, Case{"seventeen letters", false, 100},
                            Case{"Шестнадцать букв", true, 100}, Case{" Admin ", true, 0}, Case{"Third", false, 0}}) {
        PlayerRenameUI::Instance->input->SetText(row.typed);
        PlayerRenameUI::Instance->EnterNewNickname();
        // The name is stored without the spaces around it, so the typed text is trimmed before
        // comparing.
        EXPECT_EQ(PlayerName::Instance->Name() == strings::Trim(row.typed), row.isTaken) << row.typed;
        EXPECT_EQ(Amount(CurrencyType::HARD), row.gemsLeft) << row.typed;
    }
}

}  // namespace
}  // namespace vantorra
