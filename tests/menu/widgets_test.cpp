#include "support/menu_test.h"

#include "core/vexmar_state_machine.h"
#include "menu/hangar/camouflage_list.h"
#include "menu/older/price_manager.h"
#include "menu/older/request_operator.h"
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
#include "vehicles/model/ship_camo.h"

namespace vantorra {
namespace {

using MenuWidgetsTest = MenuTest;

TEST_F(MenuWidgetsTest, EveryStateFindsItsPanel) {
    OpenMenu();
    for (const EnumMember& member : MembersOf(UserInterfaceState{})) {
        const auto state = static_cast<UserInterfaceState>(member.value);
        // This one needs a season that has ended.
        if (state == UserInterfaceState::SeasonReward) continue;
        MainMenuUiBehaviour::Instance->UiStageBehavoir()->Open(state);
        Step(3);
        EXPECT_EQ(ClaimFaults(), 0) << member.name << ": " << log::LastFault();
    }
}

TEST_F(MenuWidgetsTest, APilotWhoWasRemovedForIdlenessIsToldOnArrival) {
    OpenMenu();
    Find<VexmarStateMachine>()->SetCurrentState(VexmarState::GAME);
    Find<VexmarStateMachine>()->AddStateMessage(VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT,
                                                VexmarState::MAINMENU);
    scenes::Load("Zizeri");
    Step(3);
    ASSERT_TRUE(Find<MainMenuUiMessageBoxWindow>());
    EXPECT_FALSE(
        Find<VexmarStateMachine>()->HasMessageOnCurrentState(VexmarStateMessageType::KICKED_BY_ACTION_TIME_OUT));
}

TEST_F(MenuWidgetsTest, ANewCountdownReplacesTheRunningOne) {
    OpenMenu();
    LoadingMenuUI& countdown = *LoadingMenuUI::Instance;
    countdown.StartSearchTimer(10);
    countdown.StartSearchTimer(2);
    RunFor(1.5F);
    EXPECT_EQ(countdown.loadingProgress->GetText(), text::Translate("SEARCHING_GAMES", 1));
    RunFor(1);
    EXPECT_EQ(countdown.loadingProgress->GetText(), text::Translate("SEARCHING_GAMES", ""));
}

TEST_F(MenuWidgetsTest, TheMenusComeBackAfterBeingHiddenTwice) {
    OpenMenu();
    KS_RequestOperator& modal = *KS_RequestOperator::instance;
    KS_MessageLoadout::instance->InitWindow("Message", "Title");
    modal.MessageStart(1, 0.5F);
    RunFor(0.4F);
    EXPECT_FALSE(modal.isActivate);
    RunFor(0.2F);
    EXPECT_TRUE(modal.Messges[1]->Object().IsActive());
    EXPECT_FALSE(modal.Anchors[0]->IsActive());
    modal.MessageStop();
    EXPECT_TRUE(modal.Anchors[0]->IsActive());
}

TEST_F(MenuWidgetsTest, TheTransferPanelKeepsItsLastGoodAmount) {
    OpenMenu();
    const Ref<SceneObject> canvas = MainMenuUiBehaviour::Instance->Object();
    auto& panel = *Instantiate(content::FindTemplate("menu/GoldTransfer"), canvas)->Get<KS_PriceMangerControl>();
    for (const char* typed : {"12", "12x"}) {
        panel.GoldInput->SetText(typed);
        Step();
        EXPECT_EQ(panel.Money->GetText(), "1800");
    }
    EXPECT_EQ(panel.Check("12x"), 3);
}

TEST_F(MenuWidgetsTest, APopUpBringsItsCanvasAndClosesOnce) {
    Open("Empty: {}");
    int closed = 0;
    const Ref<PopUpMessage> popUp = PopUpMessage::Show("Title", "Message", "OK", [&closed] { ++closed; });
    EXPECT_EQ(popUp->Object().Parent()->Name(), "Canvas");
    popUp->BackgroundButton->onClick.Raise();
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popUp);
}

TEST_F(MenuWidgetsTest, PanelsOpenByPlaceOrByIndexAndDriversFlipObjects) {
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
    EXPECT_TRUE(FindObject("A") && FindObject("C") && !FindObject("B"));
    Find<ButtonDriver>()->OnClick();
    EXPECT_TRUE(FindObject("B"));
}

TEST_F(MenuWidgetsTest, AFadedAmountGetsItsColoursBackAndAButtonLoadsItsScene) {
    OpenWithPersistent(R"(
Root:
  CurrencyDrawable: {icon: Icon, ValueText: Amount}
  OnClickLoadSomething: {ResourceToLoad: Zizeri}
  children: {Icon: {Image: {}}, Amount: {Text: {color: "#0000ff"}}}
)");
    CurrencyDrawable& amount = *Find<CurrencyDrawable>();
    amount.FadeSwitch(false);
    amount.FadeSwitch(true);
    EXPECT_LT(amount.ValueText->color.a, 1);
    amount.FadeSwitch(false);
    EXPECT_EQ(amount.ValueText->color, colors::kBlue);

    Find<OnClickLoadSomething>()->OnClick();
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
    const auto entry = Instantiate(content::FindTemplate("test/Paints"))->GetInChildren<MainMenuUiCamouflageItem>();
    const Camouflage pattern = Items(ItemClass::COLOR)[1]->Get<ItemShipCamouflage>()->Camouflage();
    entry->SetCamouflage(pattern);
    entry->OnClick();
    EXPECT_EQ(Find<ShipCamo>()->GetCamouflage().Texture, pattern.Texture);
}

TEST_F(MenuWidgetsTest, AnIphoneHidesTheBonusesBeforeTheirRelease) {
    application::SetDevice(DeviceKind::Ios);
    DateTime::Advance(DateTime::FromCalendar({.year = 2018, .month = 2, .day = 18}) - DateTime::UtcNow());
    Open("Menu: {iOSMainMenuLogic: {BonusesButton: Bonuses}, children: {Bonuses: {}}}");
    Step();
    EXPECT_FALSE(FindObject("Bonuses"));
}

}  // namespace
}  // namespace vantorra
