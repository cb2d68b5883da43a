/*
 * Starts battles, has LeaveBattleBehaviour end them and checks what the player gets to see. The
 * first test runs a table of team results through one battle: it sets the player's properties and
 * the announced status before LeaveGame() and calls StopLeaving() after each case. The second
 * pauses a mission during the sequence and expects it to go on after the resume.
 */
#include "modes/leave_battle.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/panels/win_status.h"
#include "modes/game_mode.h"
#include "platform/audio/audio_source.h"
#include "support/battle_test.h"

namespace vantorra {
namespace {

using LeaveBattleTest = BattleTest;

TEST_F(LeaveBattleTest, ATeamBattleShowsItsResultFromThePilotsSideAndCanBeResumed) {
    struct Case {
        TDMMissionEndStatus announced;
        int team;
        int isWipedOut;
        bool byScoreLimit;
        MissionStatus shown;
    };
    using enum TDMMissionEndStatus;
    using enum MissionStatus;
    // An announced status decides by team, even for a pilot who is wiped out, as in the first
    // case. With UNKNOWN a wiped-out pilot is defeated; otherwise byScoreLimit chooses between
    // SCORE_LIMIT and FAILED.
    const Case cases[]{
        {ALPHA_WIN, 0, 1, true, TDM_WIN},   {ALPHA_WIN, 1, 0, true, TDM_DEFEAT}, {BRAVO_WIN, 1, 0, true, TDM_WIN},
        {DRAW, 0, 0, true, TDM_DRAW},       {UNKNOWN, 0, 0, true, SCORE_LIMIT},  {UNKNOWN, 1, 1, true, TDM_DEFEAT},
        {UNKNOWN, 0, 1, false, TDM_DEFEAT}, {UNKNOWN, 0, 0, false, FAILED},
    };

    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    LeaveBattleBehaviour& leave = *LeaveBattleBehaviour::Instance;
    for (const Case& given : cases) {
        Relay().LocalPlayer()->SetProperties({{"TEAM", given.team}, {"ALL_HELICOPTERS_DEAD", given.isWipedOut}});
        leave.tdmMissionEndStatus = given.announced;
        leave.LeaveGame(given.byScoreLimit);
        ASSERT_TRUE(RunUntil([] { return bool(Find<UiWinStatus>()); }, 1));
        EXPECT_EQ(Find<UiWinStatus>()->_winStatus, given.shown) << "case " << &given - cases;
        leave.StopLeaving();
    }
    // Gives a sequence that was not really stopped the time to take the player out of the room.
    RunFor(11);
    EXPECT_TRUE(Relay().InRoom());
}

TEST_F(LeaveBattleTest, APausedMissionHoldsTheSequence) {
    StartBattle(RoundType::KS_MISSION);
    LeaveBattleBehaviour::Instance->LeaveGame(false);
    GameMode::instance->KS_Pause(1);
    // Longer than the 4 seconds that suffice after the resume, so a state still at Game shows that
    // the pause holds it.
    RunFor(5);
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_EQ(BattleUIManager::Instance->CurrentState, InGameStateWindowEnum::Game);

    GameMode::instance->KS_Pause(0);
    RunFor(4);
    EXPECT_EQ(BattleUIManager::Instance->CurrentState, InGameStateWindowEnum::Score);
}

}  // namespace
}  // namespace vantorra
