/*
 * Plays battles in which players score, die, leave or turn spectator, and checks the panels that
 * follow them. Data mostly travels as properties of network players or of the room: a test sets
 * one, lets a frame or a message exchange pass, and then reads labels, rows or the current window
 * state. The state held by BattleUIManager ties the panels together, because dying, leaving and
 * watching all switch it.
 */
#include <gmock/gmock.h>

#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/hud_system_controller.h"
#include "battle_ui/hud/kill_log.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "battle_ui/panels/observer_panel.h"
#include "battle_ui/panels/players_log.h"
#include "battle_ui/panels/score_row.h"
#include "battle_ui/panels/score_table.h"
#include "menu/messages/message_box.h"
#include "modes/leave_battle.h"
#include "platform/relay/client.h"
#include "platform/ui/ui.h"
#include "support/battle_test.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using State = InGameStateWindowEnum;
using testing::ElementsAre;

class Panels : public BattleTest {
protected:
    static State CurrentState() { return BattleUIManager::Instance->CurrentState; }

    // Collects the player numbers of the rows in the order of the objects under the column, which
    // is what lets a test compare the ranking.
    static std::vector<int> ShownPlayers(const SceneObject& column) {
        std::vector<int> ids;
        for (const Ref<ScoreUiTableElement>& row : column.GetAllInChildren<ScoreUiTableElement>()) {
            ids.push_back(row->Data()->Id());
        }
        return ids;
    }

    // Waits for the chooser and does not assume a fixed delay after death. The result is false if
    // it never opens, so callers have to assert on it before measuring time from that moment.
    bool DieAndAwaitChooser() {
        pilot->Death();
        return RunUntil([] { return CurrentState() == State::ShipSelector; });
    }
};

TEST_F(Panels, ScoresGoByPointsAndARowOutlivesItsSpectator) {
    StartBattle();
    const relay::PlayerRef me = Relay().LocalPlayer();
    const relay::PlayerRef bot = AddBot({0, 0, 300})->PilotNetPlayer();
    const SceneObject& column = *ScoreUiBehaviour::Instance->_table;
    bot->SetProperty("POINTS_SCORE", 10);
    BattleUIManager::Instance->SwitchState(State::Score);
    Step();
    EXPECT_THAT(ShownPlayers(column), ElementsAre(bot->Id(), me->Id()));

    bot->SetProperty("observer", true);
    Step();
    // The score changes after the bot has become a spectator, so the table is brought up to date
    // once more with a player who no longer has a place in it.
    me->SetProperty("POINTS_SCORE", 20);
    Step();
    EXPECT_THAT(ShownPlayers(column), ElementsAre(me->Id()));
}

TEST_F(Panels, AMissionRoundWithoutAMissionKeepsItsPlainTitle) {
    StartBattle(RoundType::KS_MISSION);
    // No mission was chosen for this round, so the title falls back to the translated word and the
    // player count to dashes.
    ScoreUiBehaviour::Instance->ForcedUpdate();
    EXPECT_EQ(ScoreUiBehaviour::Instance->_gameTitle->GetText(), text::Translate("Mission"));
    EXPECT_EQ(ScoreUiBehaviour::Instance->_playerCountLabel->GetText(), "---");
}

TEST_F(Panels, TheChooserTakesTheFirstAircraftAfterTenSeconds) {
    StartBattle(RoundType::KS_SURVIVAL);
    const int taken = UiBattleHelicopterSelector::Instance->GetHowManyTimesRespawned();
    ASSERT_TRUE(DieAndAwaitChooser());
    // The pilot is still dead at 9.5 seconds and flies again at 10.5, which brackets the limit of
    // ten from both sides.
    RunFor(9.5F);
    EXPECT_TRUE(pilot->Vehicle_Death);
    RunFor(1);
    EXPECT_FALSE(pilot->Vehicle_Death);
    EXPECT_EQ(CurrentState(), State::Game);
    EXPECT_EQ(UiBattleHelicopterSelector::Instance->GetHowManyTimesRespawned(), taken + 1);
}

TEST_F(Panels, TheChooserMakesWayForTheResultAndComesBackIfThatIsCancelled) {
    StartBattle();
    ASSERT_TRUE(DieAndAwaitChooser());
    RunFor(8.5F);
    LeaveBattleBehaviour::Instance->LeaveGame(false);
    // Together with the 8.5 seconds before, this goes past the ten seconds of the chooser. The
    // pilot must stay dead, because leaving has closed the chooser and its countdown may no longer
    // pick an aircraft.
    RunFor(2.5F);
    EXPECT_TRUE(pilot->Vehicle_Death);
    EXPECT_EQ(CurrentState(), State::CloseAll);
    EXPECT_TRUE(FindObject("Result"));

    // The pilot has not respawned, so cancelling must bring back the chooser and not the plain
    // game view.
    LeaveBattleBehaviour::Instance->StopLeaving();
    Step(3);
    EXPECT_EQ(CurrentState(), State::ShipSelector);
}

TEST_F(Panels, AReusedFeedLineForgetsItsNames) {
    StartBattle();
    KillLogUI& feed = *KillLogUI::Instance;
    const relay::PlayerRef me = Relay().LocalPlayer();
    // The same player as killer and victim selects the suicide picture.
    feed.Log(me, me, KillLogUI::LogUITypeEnum::Kill);
    EXPECT_EQ(feed.Object().Child(0)->Get<KillLogElementUI>()->image->sprite, feed.suicade);
    RunFor(7);
    EXPECT_FALSE(Find<KillLogElementUI>());

    // After seven seconds the first line has gone back for reuse. With no players given, its field
    // must be empty and not show the name from the last time.
    feed.Log({}, {}, KillLogUI::LogUITypeEnum::Kill);
    EXPECT_EQ(Find<KillLogElementUI>()->rightField->GetText(), "");
}

TEST_F(Panels, WithoutATankNobodyIsAwaited) {
    StartBattle();
    const Ref<SceneObject> notice = UiPlayerAcircrafthud::Instance->playersWillJoinSoon;
    EXPECT_TRUE(notice->IsActive());
    pilot->_ship->Fuel = nullptr;
    Step();
    EXPECT_FALSE(notice->IsActive());
}

TEST_F(Panels, ASpectatorHoldsTheWeaponsAndPublishesTotalsThatNeverFall) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    AddPeer({0, 0, 300});
    // Lets the peer publish its team and score, waits until the messages have arrived and returns
    // the total that stands in the room, or 0 if there is none yet.
    const auto peerScores = [&](int kills) {
        (*peer)->LocalPlayer()->SetProperties({{"TEAM", 1}, {"FRAG_SCORE", kills}});
        AwaitPeersMessages();
        return Relay().CurrentRoom()->Property("teamB").IntOr(0);
    };
    BattleUIManager::Instance->SwitchState(State::Score);
    ScoreUiBehaviour::Instance->ToSpectator();
    Step(2);
    ASSERT_TRUE(Find<UiObserver>());
    EXPECT_EQ(CurrentState(), State::Game);
    // Weapons are held although the state is Game, so the state alone does not tell whether firing
    // is allowed.
    EXPECT_TRUE(VehShip::IsBlockedFire());

    (*peer)->CurrentRoom()->SetProperty("TEAM_ALPHA", 7);
    EXPECT_EQ(peerScores(5), 5);
    // The peer's own score drops from 5 to 0, but the published total stays at 5. A later score of
    // 2 raises it to 6 and does not replace it.
    EXPECT_EQ(peerScores(0), 5);
    EXPECT_EQ(peerScores(2), 6);
    // The value set by the peer under another name has to survive while the totals are being
    // published.
    EXPECT_EQ(Relay().CurrentRoom()->Property("TEAM_ALPHA").IntOr(0), 7);
}

TEST_F(Panels, ASpectatorSeesBotsAsPilotsOfTheirOwnAndStepsBothWays) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    // The local player has 9 points in team 0 but is about to watch, so the total of team A must
    // still come out as 0.
    Relay().LocalPlayer()->SetProperties({{"TEAM", 0}, {"FRAG_SCORE", 9}});
    std::vector<relay::PlayerRef> bots;
    for (const int kills : {3, 0, 1}) {
        bots.push_back(AddBot({static_cast<float>(kills) * 50, 0, 300})->PilotNetPlayer());
        bots.back()->SetProperty("FRAG_SCORE", kills);
    }
    RunFor(1);
    for (const relay::PlayerRef& bot : bots) {
        bot->SetProperty("TEAM", 1);
    }
    ScoreUiBehaviour::Instance->ToSpectator();
    Step(2);
    UiObserver& panel = *Find<UiObserver>();
    EXPECT_EQ(panel.TeamAScores(), 0);
    // The three bots bring 3 + 0 + 1 = 4 points to the other team.
    EXPECT_EQ(panel.TeamBScores(), 4);
    std::vector<std::string> listed;
    for (const Ref<PlayerLogLine>& line : Find<PlayersLog>()->Object().GetAllInChildren<PlayerLogLine>()) {
        listed.push_back(line->PlayerName->GetText());
    }
    // The lines run from the lowest score to the highest: 0, 1 and 3 belong to the bots at index
    // 1, 2 and 0.
    EXPECT_THAT(listed, ElementsAre(bots[1]->Name(), bots[2]->Name(), bots[0]->Name()));

    EXPECT_EQ(panel._playerNameText->GetText(), bots[1]->Name());
    // Watching begins with the bot at index 1. Stepping back leads to index 0 and then to index 2,
    // so stepping wraps round and reaches each bot.
    for (const int watched : {0, 2}) {
        panel.PrevPlayer();
        Step();
        EXPECT_EQ(panel._playerNameText->GetText(), bots[watched]->Name());
    }

    panel.ChangeToOtherTeam();
    Step();
    // The change of team waits for the message box to be confirmed. It then moves the bot being
    // watched, index 2, and not the spectator.
    Find<MainMenuUiMessageBoxWindow>()->OnCallOkay();
    EXPECT_EQ(bots[2]->Property("TEAM").IntOr(-1), 0);
}

TEST_F(Panels, TheTournamentHeaderCountsAnUnpublishedTotalAsNothing) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    const Ref<UiTournament> header = Find<HudSystemController>()->_tournament;
    EXPECT_FALSE(header->Object().IsActive());
    // The header is hidden in this battle, so it is switched on by hand. Just one of the two
    // totals exists in the room, and the missing one has to read as 0.
    header->Object().SetActive(true);
    Relay().CurrentRoom()->SetProperty("teamB", 4);
    Step();
    EXPECT_EQ(header->_teamA->GetText(), "TEAM ALPHA - <color=white>0 </color>");
    EXPECT_EQ(header->_teamB->GetText(), "TEAM BRAVO - <color=white>4 </color>");
}

TEST_F(Panels, TheRedEdgeOfTheScreenStandsForTheHealthThatIsLost) {
    StartBattle();
    const float health = pilot->_fireable->GetHealthMax();
    pilot->DamageLocally(health * 0.6F);
    // A hit flashes the edge to full strength at once. Half a second later it has sunk to about
    // 0.55, close to the 0.6 of health that is lost, and it stays visible until the repair.
    EXPECT_EQ(CameraBright::instance->DamageAlpha(), 1);
    RunFor(0.5F);
    EXPECT_NEAR(CameraBright::instance->DamageAlpha(), 0.55F, 0.08F);
    pilot->_fireable->Repair(static_cast<int>(health));
    RunFor(0.5F);
    // The alpha may end slightly below zero, so the check asks for at most zero and not for
    // equality.
    EXPECT_LE(CameraBright::instance->DamageAlpha(), 0);
}

}  // namespace
}  // namespace vantorra
