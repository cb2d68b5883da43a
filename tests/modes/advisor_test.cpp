/*
 * Checks which button the advisor marks, when its advice is shown and which scenario name it keeps
 * in the saved preferences. StartScenario begins a scenario, changes of the menu's screen or
 * clicks move it on, and the marker and the panel show the result. They follow a little later, so
 * the tests let the menu run for a moment before looking. Extra scenarios of one stage are added
 * where the shipped one has no stage of the kind needed.
 */
#include "modes/advisor/advisor.h"

#include "core/player_prefs_extended.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/control.h"
#include "services/analytics/analytics_behaviour.h"
#include "support/log_watch.h"
#include "support/menu_test.h"

namespace vantorra {
namespace {

using Stage = Advisor::StageUI;
using Screen = UserInterfaceState;

// The shipped menu with its scenario "topve": the play button, then the campaign's, then the start of a mission.
class AdvisorTest : public MenuTest {
protected:
    void SetUp() override { OpenMenu(); }

    static Advisor& Guide() { return *Advisor::Instance; }
    static bool MarkerShown() { return Guide().marker->Object().IsActive(); }
    static bool AdviceShown() { return Guide().panel->Object().IsActive(); }
    static std::string Saved() { return PlayerPrefsExtended::GetString(Advisor::SAVETAG); }
    // Relies on the first step of the first shipped scenario being the play button's. Added
    // scenarios go to the end of the list and do not disturb this.
    static Ref<ui::Button> PlayButton() { return Guide().Scenarios[0].steps[0].targetButton; }

    void Show(Screen state) {
        MainMenuUiBehaviour::Instance->UiStageBehavoir()->ChangeState(state, false);
        // Gives the new screen time to settle and the advisor time to react to it.
        RunFor(1);
    }

    // A scenario of one stage on the main screen's play button.
    static void AddScenario(const std::string& name, Stage::SwitchType type, Stage::Effect effect) {
        Stage stage;
        stage.uiState = Screen::MainMenu;
        stage.switchType = type;
        stage.clickEffect = effect;
        stage.targetButton = PlayButton();
        Advisor::Scenario scenario;
        scenario.name = name;
        scenario.steps.Add(stage);
        Guide().Scenarios.Add(scenario);
    }
};

TEST_F(AdvisorTest, EachScreenHasItsButtonMarkedAndAnAdviceShownOnlyOnceIsNotRepeated) {
    Guide().StartScenario("topve");
    RunFor(0.5F);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(AdviceShown()) << "the play button's stage has no advice";
    EXPECT_EQ(Saved(), "topve");

    Show(Screen::PlayGame);
    EXPECT_TRUE(MarkerShown());
    ASSERT_TRUE(AdviceShown());
    EXPECT_EQ(Guide().panel->text->GetText(), text::Translate("advisor/to_campaign"));

    // Going back and forth passes the campaign's stage twice. Its button is marked both times, but
    // its advice was shown on the first visit and must stay away on the second.
    Show(Screen::MainMenu);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(AdviceShown()) << "the advice goes with the stage it belongs to";
    Show(Screen::PlayGame);
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(AdviceShown());
}

// A newcomer's menu is the aircraft and the play button, which the scenario marks. The play screen then leads straight
// into the first battle's search and puts the advisor away, its marker and its advice.
TEST_F(AdvisorTest, ANewcomerHasThePlayButtonMarkedUntilTheFirstSearchPutsTheAdvisorAway) {
    // Set before the scenario starts, since this flag is what makes the player a newcomer.
    AnalyticsBehaviour::Instance->isWasInAnyBattle = false;
    Guide().StartScenario("topve");
    RunFor(0.5F);
    ASSERT_TRUE(PlayButton()->Object().IsActive());
    EXPECT_TRUE(MarkerShown());
    EXPECT_FALSE(AdviceShown());

    Show(Screen::PlayGame);
    EXPECT_FALSE(Guide().IsEnabled());
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(AdviceShown()) << "the campaign's advice would stand over the search";
    // The advisor is only put away: the name stays saved, unlike after a stopping click, which
    // clears it.
    EXPECT_EQ(Saved(), "topve");
}

TEST_F(AdvisorTest, AnUnknownNameLeavesTheRunningScenarioAndAnActionStageIsNeverMarked) {
    AddScenario("by action", Stage::SwitchType::Action, Stage::Effect::none);
    Guide().StartScenario("topve");
    const LogWatch watch;
    // The name is looked up before anything is changed, so a miss is logged and the saved name
    // stays "topve".
    Guide().StartScenario("nonesuch");
    EXPECT_EQ(watch.Count("Wrong scenario name: nonesuch"), 1);
    EXPECT_EQ(Saved(), "topve");

    Guide().StartScenario("by action");
    Guide().StopHighlight(nullptr);
    // The stage's screen is the one now open and its button is there, so only its switch type
    // keeps the marker away.
    RunFor(0.5F);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(Saved(), "by action");
}

TEST_F(AdvisorTest, AClickOnAStoppingStageEndsTheScenarioForGood) {
    AddScenario("stopper", Stage::SwitchType::UI, Stage::Effect::stopOnClick);
    Guide().StartScenario("stopper");
    RunFor(0.5F);
    ASSERT_TRUE(MarkerShown());

    // The event is raised directly, so the test does not depend on where the button lies on the
    // screen.
    PlayButton()->onClick.Raise();
    RunFor(0.5F);
    EXPECT_FALSE(MarkerShown());
    // An empty name means that no scenario is left to take up again.
    EXPECT_EQ(Saved(), "");
}

}  // namespace
}  // namespace vantorra
