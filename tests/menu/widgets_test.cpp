/*
 * Covers the smaller widgets and the older panels of the menu: state panels, countdown, pop-ups,
 * tabs, the transfer and upgrade panels, fading amounts, camouflage entries and platform buttons.
 * Some tests open the whole menu, others a small scene or template written out in the test, so
 * that a widget stands with just the objects it needs. Actions are raised directly on the widgets,
 * and a step or a stretch of time follows where the result comes later.
 */
#include "support/menu_test.h"

#include "core/vexmar_state_machine.h"
#include "menu/hangar/camouflage_list.h"
#include "menu/older/price_manager.h"
#include "menu/older/request_operator.h"
#include "menu/older/upgrades.h"
#include "menu/play/loading_overlay.h"
#include "menu/widgets/button_driver.h"
#include "menu/widgets/currency_widgets.h"
#include "menu/widgets/tabs.h"
#include "menu/windows/pop_up_message.h"
#include "platform/base/date_time.h"
#include "platform/content/library.h"
#include "platform/text/localization.h"
#include "platform/ui/control.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "vehicles/model/ship_camo.h"

namespace vantorra {
namespace {

using MenuWidgetsTest = MenuTest;

TEST_F(MenuWidgetsTest, EveryStateFindsItsPanel) {
    OpenMenu();
    // MembersOf takes a value only for its type, so states added to the enum are tested without a
    // change here.
    for (const EnumMember& member : MembersOf(UserInterfaceState{})) {
        const auto state = static_cast<UserInterfaceState>(member.value);
        // This one needs a season that has ended.
        if (state == UserInterfaceState::SeasonReward) continue;
        MainMenuUiBehaviour::Instance->UiStageBehavoir()->Open(state);
        Step(3);
        // Any fault logged while the state opened fails the test, with the state's name and the
        // last fault in the message.
        EXPECT_EQ(ClaimFaults(), 0) << member.name << ": " << log::LastFault();
    }
}

TEST_F(MenuWidgetsTest, APilotWhoWasRemovedForIdlenessIsToldOnArrival) {
    OpenMenu();
    // Puts the machine in the game first, so that loading the menu scene counts as an arrival from
    // a battle.
    Find<VexmarStateMachine>()->SetCurrentState(VexmarState::GAME);
    // The message is addressed to the main menu and waits in the state machine until that state is
    // reached.
    Find<VexmarStateMachine>()->AddStateMessage(VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT,
                                                VexmarState::MAINMENU);
    scenes::Load("Zizeri");
    Step(3);
    ASSERT_TRUE(Find<MainMenuUiMessageBoxWindow>());
    // Showing the message uses it up; otherwise the player would be told again.
    EXPECT_FALSE(
        Find<VexmarStateMachine>()->HasMessageOnCurrentState(VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT));
}

TEST_F(MenuWidgetsTest, ANewCountdownReplacesTheRunningOne) {
    OpenMenu();
    LoadingMenuUI& countdown = *LoadingMenuUI::Instance;
    countdown.StartSearchTimer(10);
    // Started at the same moment as the first. After 1.5 seconds half a second is left, which
    // shows as 1, while the replaced countdown would stand near 9.
    countdown.StartSearchTimer(2);
    RunFor(1.5F);
    EXPECT_EQ(countdown.loadingProgress->GetText(), text::Translate("SEARCHING_GAMES", 1));
    RunFor(1);
    // A second later the time is up and the number is left empty; a first timer that still ran
    // would have put a number back.
    EXPECT_EQ(countdown.loadingProgress->GetText(), text::Translate("SEARCHING_GAMES", ""));
}

TEST_F(MenuWidgetsTest, TheMenusComeBackAfterBeingHiddenTwice) {
    OpenMenu();
    KS_RequestOperator& modal = *KS_RequestOperator::instance;
    KS_MessageLoadout::instance->InitWindow("Message", "Title");
    // Message 1 is to appear after half a second, so nothing is active at 0.4 seconds and it is up
    // at 0.6.
    modal.MessageStart(1, 0.5F);
    RunFor(0.4F);
    EXPECT_FALSE(modal.isActivate);
    RunFor(0.2F);
    EXPECT_TRUE(modal.Messges[1]->Object().IsActive());
    // The anchors hold the menus, which are hidden while the message is up and come back when it
    // stops.
    EXPECT_FALSE(modal.Anchors[0]->IsActive());
    modal.MessageStop();
    EXPECT_TRUE(modal.Anchors[0]->IsActive());
}

TEST_F(MenuWidgetsTest, TheTransferPanelKeepsItsLastGoodAmount) {
    OpenMenu();
    const Ref<SceneObject> canvas = MainMenuUiBehaviour::Instance->Object();
    auto& panel = *Instantiate(content::FindTemplate("menu/GoldTransfer"), canvas)->Get<KS_PriceMangerControl>();
    // "12" gives 1800, or 150 for each unit. "12x" is no number, so the panel keeps the last
    // result instead of clearing it.
    for (const char* typed : {"12", "12x"}) {
        panel.GoldInput->SetText(typed);
        Step();
        EXPECT_EQ(panel.Money->GetText(), "1800");
    }
    EXPECT_EQ(panel.Check("12x"), 3);
}

TEST_F(MenuWidgetsTest, APopUpBringsItsCanvasAndClosesOnce) {
    // The scene has no canvas, so the pop-up has to bring one to be drawn on.
    Open("Empty: {}");
    int closed = 0;
    const Ref<PopUpMessage> popUp = PopUpMessage::Show("Title", "Message", "OK", [&closed] { ++closed; });
    EXPECT_EQ(popUp->Object().Parent()->Name(), "Canvas");
    // Pressing the background closes the pop-up and calls the same callback as its button.
    popUp->BackgroundButton->onClick.Raise();
    Step();
    EXPECT_EQ(closed, 1);
    // The reference turns false once its object is destroyed, so this shows that the pop-up is
    // gone and not just hidden.
    EXPECT_FALSE(popUp);
}

TEST_F(MenuWidgetsTest, PanelsOpenByPlaceOrByIndexAndDriversFlipObjects) {
    // A is the first panel by place and C carries index 0, so both open at the start, while B,
    // second by place and without an index, stays shut.
    Open(R"(
Root:
  Image: {}
  PanelManager:
    panels: [{panelHeader: ., panelContent: A}, {panelHeader: ., panelContent: B},
             {panelHeader: ., panelContent: C, index: 0}]
  ButtonDriver: {autoActivate: true, autoActivateGO: B}
  children: {A: {}, B: {}, C: {}}
)");
    Step();
    // FindObject passes over inactive objects, so a closed panel counts as not found.
    EXPECT_TRUE(FindObject("A") && FindObject("C") && !FindObject("B"));
    // The driver flips the object it was given, so B, which was off, comes on.
    Find<ButtonDriver>()->OnClick();
    EXPECT_TRUE(FindObject("B"));
}

// The player info's purse is bottomless, so only a price above it leaves something short.
TEST_F(MenuWidgetsTest, TheOlderUpgradesPanelShowsWhatTheNextLevelLacks) {
    OpenShipped("DevOlderScreens");
    // An item made for this test, with a price pair of money and gold for each level. An owned
    // level n looks at entry n of the prices, counted from 0.
    AddTemplates(R"(
test/Dear:
  KS_Item: {_dBidx: test_dear, _name: Dear}
  KS_Modifications:
    params_names: [Hit points, Regeneration, Top speed, Agility]
    params_hp_dmg: [1, 2, 3, 4, 5]
    params_regen_dmg: [1, 2, 3, 4, 5]
    params_spd_ammo: [1, 2, 3, 4, 5]
    params_orient_ops: [1, 2, 3, 4, 5]
    params_prices: [{elements: [0, 0]}, {elements: [20000000, 0]}, {elements: [20000000, 17000000]},
                    {elements: [100, 5]}, {elements: [0, 0]}]
)");
    content::FindTemplate("test/Dear");
    UIUpgrades& panel = *Find<UIUpgrades>();
    struct Case {
        int level;
        const char* shortBy;
        bool moneyShort, goldShort;
    };
    // The purse holds 16,777,215 of each currency. Level 1 needs 20,000,000 money, so 3,222,785
    // are missing. Level 2 lacks gold too, and the count then shows the gold: 17,000,000 less the
    // purse is 222,785. Level 3 costs 100 and 5, so nothing is short.
    for (const auto& [level, shortBy, moneyShort, goldShort] :
         {Case{1, "3222785", true, false}, Case{2, "222785", true, true}, Case{3, "", false, false}}) {
        // Clears the purchases of the row before, so that the item is owned once and at this row's
        // level.
        KS_PlayerInfo::instance->itemList.clear();
        KS_PlayerInfo::instance->AddBuyedItem("test_dear", level);
        panel.SetUpgradeTo("Dear");
        Step();
        const bool isShort = moneyShort || goldShort;
        EXPECT_EQ(panel.NoMoney->Object().IsActive(), isShort) << level;
        EXPECT_EQ(panel.NoMoneyCount->Object().IsActive(), isShort) << level;
        // The count's text is compared only while it is on show; for a price that can be paid the
        // row has no number.
        if (isShort) {
            EXPECT_EQ(panel.NoMoneyCount->GetText(), shortBy) << level;
        }
        EXPECT_EQ(panel.NoMoneyIco[0]->IsActive(), moneyShort) << level;
        EXPECT_EQ(panel.NoMoneyIco[1]->IsActive(), goldShort) << level;
        EXPECT_EQ(panel.DonateButton->IsActive(), isShort) << level;
        EXPECT_EQ(panel.UpgradeButton->IsActive(), !isShort) << level;
        EXPECT_EQ(panel.CanUpgrade->Object().IsActive(), !isShort) << level;
        // Levels count from 1 and their names from 0.
        EXPECT_EQ(panel.UICurretModifyLevel->GetText(), panel.LevelNames[level - 1]->GetText());
    }
}

TEST_F(MenuWidgetsTest, AFadedAmountGetsItsColoursBackAndAButtonLoadsItsScene) {
    OpenWithPersistent(R"(
Root:
  CurrencyDrawable: {icon: Icon, ValueText: Amount}
  OnClickLoadSomething: {ResourceToLoad: Zizeri}
  children: {Icon: {Image: {}}, Amount: {Text: {color: "#0000ff"}}}
)");
    CurrencyDrawable& amount = *Find<CurrencyDrawable>();
    // Ending a fade that never began must not spoil the colour that is restored later.
    amount.FadeSwitch(false);
    amount.FadeSwitch(true);
    EXPECT_LT(amount.ValueText->color.a, 1);
    amount.FadeSwitch(false);
    // Compares the whole colour, so the opacity has to be back as well as the blue.
    EXPECT_EQ(amount.ValueText->color, colors::kBlue);

    Find<OnClickLoadSomething>()->OnClick();
    // The scene changes with the next frame and not inside the click.
    Step();
    EXPECT_EQ(scenes::CurrentName(), "Zizeri");
}

TEST_F(MenuWidgetsTest, ACamouflageEntryPaintsTheAircraft) {
    OpenMenu();
    AddTemplates(R"(
test/Paints:
  MainMenuUIAircraftCamoCustomization: {_scrollViewItem: Sample}
  children:
    Sample: {}
    Entry: {Box: {}, Image: {}, MainMenuUiCamouflageItem: {_background: ., _spriteImage: .}}
)");
    // The whole list is instantiated and the entry taken out of it, so that the entry has the list
    // above it as its parent.
    const auto entry = Instantiate(content::FindTemplate("test/Paints"))->GetInChildren<MainMenuUiCamouflageItem>();
    const Camouflage pattern = Items(ItemClass::COLOR)[1]->Get<ItemShipCamouflage>()->Camouflage();
    entry->SetCamouflage(pattern);
    entry->OnClick();
    // Checked on the aircraft in the scene and not on the entry, since the click has to reach the
    // model.
    EXPECT_EQ(Find<ShipCamo>()->GetCamouflage().Texture, pattern.Texture);
}

TEST_F(MenuWidgetsTest, AnIphoneHidesTheBonusesBeforeTheirRelease) {
    // Device and clock are both set before the scene opens, because the menu logic decides from
    // them whether the button shows.
    application::SetDevice(DeviceKind::Ios);
    // Advance takes a span, so the wanted day minus the present moment lands on that day whatever
    // the clock says now; for a day in the past the span is negative.
    DateTime::Advance(DateTime::FromCalendar({.year = 2018, .month = 2, .day = 18}) - DateTime::UtcNow());
    Open("Menu: {iOSMainMenuLogic: {BonusesButton: Bonuses}, children: {Bonuses: {}}}");
    Step();
    EXPECT_FALSE(FindObject("Bonuses"));
}

}  // namespace
}  // namespace vantorra
