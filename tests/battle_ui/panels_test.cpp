#include <gmock/gmock.h>

#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/kill_log.h"
#include "battle_ui/panels/helicopter_selector.h"
#include "battle_ui/panels/observer_panel.h"
#include "battle_ui/panels/score_row.h"
#include "battle_ui/panels/score_table.h"
#include "modes/leave_battle.h"
#include "platform/relay/client.h"
#include "platform/ui/ui.h"
#include "support/battle_test.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

using State = InGameStateWindowEnum;
using testing::ElementsAre;

class Panels : public BattleTest {
protected:
    static State CurrentState() { return BattleUIManager::Instance->CurrentState; }

    static std::vector<int> ShownPlayers(const SceneObject& column) {
        std::vector<int> ids;
        for (const Ref<ScoreUiTableElement>& row : column.GetAllInChildren<ScoreUiTableElement>()) {
            ids.push_back(row->Data()->Id());
        }
        return ids;
    }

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
    me->SetProperty("POINTS_SCORE", 20);
    Step();
    EXPECT_THAT(ShownPlayers(column), ElementsAre(me->Id()));
}

TEST_F(Panels, AMissionRoundWithoutAMissionKeepsItsPlainTitle) {
    StartBattle(RoundType::KS_MISSION);
    ScoreUiBehaviour::Instance->ForcedUpdate();
    EXPECT_EQ(ScoreUiBehaviour::Instance->_gameTitle->GetText(), text::Translate("Mission"));
    EXPECT_EQ(ScoreUiBehaviour::Instance->_playerCountLabel->GetText(), "---");
}

TEST_F(Panels, TheChooserTakesTheFirstAircraftAfterTenSeconds) {
    StartBattle(RoundType::KS_SURVIVAL);
    const int taken = UiBattleHelicopterSelector::Instance->GetHowManyTimesRespawned();
    ASSERT_TRUE(DieAndAwaitChooser());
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
    RunFor(2.5F);
    EXPECT_TRUE(pilot->Vehicle_Death);
    EXPECT_EQ(CurrentState(), State::CloseAll);
    EXPECT_TRUE(FindObject("Result"));

    LeaveBattleBehaviour::Instance->StopLeaving();
    Step(3);
    EXPECT_EQ(CurrentState(), State::ShipSelector);
}

TEST_F(Panels, AReusedFeedLineForgetsItsNames) {
    StartBattle();
    KillLogUI& feed = *KillLogUI::Instance;
    const relay::PlayerRef me = Relay().LocalPlayer();
    feed.Log(me, me, KillLogUI::LogUITypeEnum::Kill);
    EXPECT_EQ(feed.Object().Child(0)->Get<KillLogElementUI>()->image->sprite, feed.suicade);
    RunFor(7);
    EXPECT_FALSE(Find<KillLogElementUI>());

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
    EXPECT_TRUE(VehShip::IsBlockedFire());

    (*peer)->CurrentRoom()->SetProperty("TEAM_ALPHA", 7);
    EXPECT_EQ(peerScores(5), 5);
    EXPECT_EQ(peerScores(0), 5);
    EXPECT_EQ(peerScores(2), 6);
    EXPECT_EQ(Relay().CurrentRoom()->Property("TEAM_ALPHA").IntOr(0), 7);
}

}  // namespace
}  // namespace vantorra
