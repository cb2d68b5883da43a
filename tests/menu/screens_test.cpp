/*
 * Checks the menu's screens and the switching between them: when a game mode may start, which
 * panels close, where a state without its own screen leads, and how settings, rating and the entry
 * screen behave. Most tests open the menu and move about with Show, which opens a state and runs
 * two frames so that the panels can follow. The entry screen is tested apart, in a small scene
 * written out in the test.
 */
#include "menu/custom_games/create_game.h"
#include "menu/main_menu_hud.h"
#include "menu/meta/challenges_window.h"
#include "menu/play/loading_overlay.h"
#include "menu/play/play_screen.h"
#include "menu/play/player_header.h"
#include "menu/windows/rate_us.h"
#include "platform/content/library.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/menu_test.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class MenuScreensTest : public MenuTest {
protected:
    static MainMenuUiBehaviour& Switcher() { return *MainMenuUiBehaviour::Instance; }

    void Show(UserInterfaceState state) {
        Switcher().UiStageBehavoir()->Open(state);
        Step(2);
    }
    // The mode is the name of the scene object that carries the play item.
    static void Choose(const char* mode) { FindObject(mode)->Get<MainMenuUiPlayGameItem>()->PlayGame(); }
};

TEST_F(MenuScreensTest, DeathmatchNeedsALevelAndAsksAboutASingleAircraft) {
    OpenMenu(0, 0, 0);
    Show(UserInterfaceState::PlayGame);
    Choose("Deathmatch");
    Accept();
    // Without the level, accepting the box that came up must not start a game.
    EXPECT_FALSE(Switcher().isLoading());

    CurrencyBehaviour::Instance->AddCurrency(CurrencyType::EXPIRIENCE, kTopExperience);
    // Leaves the play screen and enters it again, so that it opens with the new experience.
    Show(UserInterfaceState::MainMenu);
    Show(UserInterfaceState::PlayGame);
    Choose("Deathmatch");
    // With the level reached, choosing only asks a question; loading begins once it is accepted.
    EXPECT_FALSE(Switcher().isLoading());
    Accept();
    EXPECT_TRUE(Switcher().isLoading());
    EXPECT_EQ(State(), UserInterfaceState::MainMenu);
}

TEST_F(MenuScreensTest, OnlyTheLoaderClosesAPanelThatIgnoresHiding) {
    OpenMenu();
    Show(UserInterfaceState::PlayGame);
    // Sets the flag on every panel, so that PlayGame is the one panel that ignores hiding.
    for (MainMenuUiPanel& panel : Switcher().PanelsList) {
        panel.IgnoreHidding = panel.GetPanelId() == "PlayGame";
    }
    Show(UserInterfaceState::Settings);
    EXPECT_TRUE(Switcher().GetPanelById("PlayGame")->GetPanelState());

    // The loader closes even the panel that has just stayed open when Settings was shown.
    Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading("Joining", true);
    EXPECT_FALSE(Switcher().GetPanelById("PlayGame")->GetPanelState());
    Switcher().BackToMainFromLoader();
    EXPECT_FALSE(Switcher().isLoading());
}

TEST_F(MenuScreensTest, AStateWithoutAScreenOfItsOwnOpensItsPartOfTheMainScreen) {
    OpenMenu();
    Show(UserInterfaceState::Challenges);
    EXPECT_TRUE(MainMenuUIChallenges::Instance->ActiveWindow());
    Show(UserInterfaceState::WeaponShop);
    // The weapon shop is the main screen with the slider turned to the secondary weapons.
    EXPECT_EQ(Slider().SortCategory(), ItemClass::SECONDARYWEAPON);
}

// The tournament's equipment goes with the tournament, so that the map's picture and level notice show again.
TEST_F(MenuScreensTest, SwitchingTheTournamentOffTakesItsEquipmentDown) {
    OpenMenu();
    Show(UserInterfaceState::Multiplayer);
    // The create screen sits behind its tab, so the tab is switched on before the screen is looked
    // up.
    FindObject("CreateTab")->Get<ui::Toggle>()->SetOn(true);
    Step(2);
    const MainMenuUiCreateGame& screen = *Find<MainMenuUiCreateGame>();
    // Taken while the equipment is still hidden, and kept so that its state can be read after each
    // switch.
    const Ref<SceneObject> equipment = screen.Object().FindDescendant("TournamentOptions");
    screen._tournamentEnabledToggle->SetOn(true);
    Step();
    screen._tournamentOptionToggle->SetOn(true);
    Step();
    // Unless the equipment was up first, seeing it gone afterwards would prove nothing.
    ASSERT_TRUE(equipment->IsActive());
    screen._tournamentEnabledToggle->SetOn(false);
    Step(2);
    EXPECT_FALSE(equipment->IsActive() || screen._tournamentOptionToggle->Object().IsActive());
    // The hidden switch is left as the player set it, and brings the equipment back with the tournament.
    EXPECT_TRUE(screen._tournamentOptionToggle->IsOn());
    screen._tournamentEnabledToggle->SetOn(true);
    Step(2);
    EXPECT_TRUE(equipment->IsActive());
}

TEST_F(MenuScreensTest, TheLastRankHasAFullBar) {
    OpenMenu();
    // The slider runs up to 1, so the last rank, with no next one to measure against, shows as
    // full.
    EXPECT_EQ(Find<MainMenuUiPlayerPanelBehaviour>()->_playerExpirienceSlider->GetValue(), 1);
}

TEST_F(MenuScreensTest, AGamepadThatIsGoneGivesWayToTheSticks) {
    // Stored before the menu opens. With no gamepad there, opening Settings has to change the
    // saved choice to 0, not just what is displayed.
    store::SetInt("control_type", 2);
    OpenMenu();
    Show(UserInterfaceState::Settings);
    EXPECT_EQ(store::GetInt("control_type"), 0);
}

TEST_F(MenuScreensTest, PuttingTheRatingOffLastsOnlyForTheRun) {
    OpenMenu();
    EXPECT_TRUE(RateUsUI::RateUsAvailable());
    RateUsUI::Instance->Cancel();
    EXPECT_FALSE(RateUsUI::RateUsAvailable());
    // Cancelling counts as putting off and not as having rated, so the two answers must stay
    // apart.
    EXPECT_FALSE(RateUsUI::RateUsClicked());
}

using EntryScreen = SceneTest;

TEST_F(EntryScreen, TheEntryScreenCanBeLeftByHand) {
    // An empty scene that gives the entry screen somewhere to go.
    content::AddScene("Away", content::Node::Parse("Empty: {}", "Away"));
    OpenWithPersistent(R"(Entry:
      MainMenuHud: {loginPanel: Login, loginCloudText: ., _loadingStatus: ., _startLevel: Away, _enterSecondTimer: 1}
      Text: {}
      children: {Login: {}})");
    Find<MainMenuHud>()->EndConnection();
    // The scene must still be the same after 4.8 seconds and be changed after 5.2, so the two
    // checks pin the moment between them.
    RunFor(4.8F);
    EXPECT_NE(scenes::CurrentName(), "Away");
    RunFor(0.4F);
    EXPECT_EQ(scenes::CurrentName(), "Away");
}

}  // namespace
}  // namespace vantorra
