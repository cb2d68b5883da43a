/*
 * Checks the rules that decide battles: team balance, survival waves, missions won, lost or given
 * up, objectives, and the choice of aircraft and maps. Most tests open a solo battle, put it in
 * the state they need by setting fields or destroying enemies, and then read the win window, the
 * mission or the statistics. Others open a small scene written in the test, or go through the
 * shipped campaign and map list to find entries that would fail only when played. Singletons such
 * as GameMode and CampaginManager are shared by the scene, so a test takes them after opening it.
 */
#include "battle_ui/hud/hud_system_controller.h"
#include "battle_ui/panels/win_status.h"
#include "core/helpers/utilities.h"
#include "menu/messages/exit_box.h"
#include "menu/messages/message_box.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/advisor/advisor.h"
#include "modes/campaign/campaign.h"
#include "modes/campaign/mission_manager.h"
#include "modes/leave_battle.h"
#include "modes/level_system.h"
#include "modes/rules/mission.h"
#include "modes/scripted/mission_runner.h"
#include "modes/scripted/tutorial_panels.h"
#include "platform/scene/type.h"
#include "profile/economy/reward_tracker.h"
#include "profile/items/ks_item.h"
#include "profile/player_inventory.h"
#include "support/solo_battle_test.h"

namespace vantorra {
namespace {

// Counts how often an objective activates it. Registering the component lets a scene's text name
// it, and describing Activate makes that method known by name.
class ActivationCounter : public Component {
public:
    int count = 0;

    void Activate() { ++count; }

    static void Describe(Type<ActivationCounter>& type) { DESCRIBE_OPERATIONS(Activate); }
};
REGISTER_COMPONENT(ActivationCounter);

using BattleRulesTest = SoloBattleTest;

TEST_F(BattleRulesTest, TheWeakestTeamCountsOnlyTeamsZeroAndOne) {
    OpenBattle("");
    Relay().LocalPlayer()->SetProperty("TEAM", 0);
    // Raised before each join, so the bots get distinct ids from 101 on.
    int actorId = 100;
    const auto join = [&](Value team) {
        Relay().InjectJoin(++actorId, "Bot");
        Relay().FindPlayer(actorId)->SetProperty("TEAM", team);
        return GameMode::GetWeakestTeam();
    };
    // Players in team 0 against team 1, the local pilot included: 1:1 is a tie and gives 1, then
    // 1:2 gives 0. Team 4711 is counted in neither, so the answer stays 0. The last bot has no
    // team and counts for team 0, and the tie of 2:2 gives 1 again.
    EXPECT_EQ(join(1), 1) << "a tie";
    EXPECT_EQ(join(1), 0);
    EXPECT_EQ(join(4711), 0);
    EXPECT_EQ(join(Value()), 1) << "no team counts as team 0";
}

TEST_F(BattleRulesTest, AWaveWithoutItsPowerTakesTheNearestLowerOne) {
    AddTemplates(R"(
Two: {tag: Two}
Four: {tag: Four}
Rules:
  template: modes/Survival
  children:
    GameMode:
      GameModeSurvival:
        Enemies: [{EnemyPower: 2, EnemyGameObject: "@Two"}, {EnemyPower: 4, EnemyGameObject: "@Four"}]
)");
    OpenBattle("", "Rules");
    const Ref<GameModeSurvival> rules = Find<GameModeSurvival>();
    int wave = 0;
    // Enemies are listed for powers 2 and 4 only. Wave 3 falls back to 2 and wave 5 to 4, while
    // wave 1 has nothing below it and takes the lowest entry.
    for (const char* tag : {"Two", "Two", "Two", "Four", "Four"}) {
        ++wave;
        ASSERT_TRUE(RunUntil([&] { return rules->Wave() == wave; }));
        // Wave n brings n enemies. The earlier ones must be gone by then, or the count would be
        // too high.
        EXPECT_EQ(FindAllWithTag(tag).Count(), wave);
        for (const Ref<SceneObject>& enemy : rules->WaveTargets()) {
            // The next wave comes only after the targets of this one have been destroyed.
            Destroy(enemy);
        }
    }
}

// A pilot who gives up by the leave box has not won, unlike one whose rules end the battle, even if the box is
// answered after that end; and the survival record keeps the most kills of one battle.
TEST_F(BattleRulesTest, GivingUpASurvivalLosesItAndItsKillsRaiseTheRecord) {
    AddTemplates(R"(
Target: {tag: Target}
Rules:
  template: modes/Survival
  children:
    GameMode:
      GameModeSurvival: {_maxWave: 1, Enemies: [{EnemyPower: 1, EnemyGameObject: "@Target"}]}
)");
    OpenBattle("", "Rules");
    GameModeSurvival& rules = *Find<GameModeSurvival>();
    LeaveBattleBehaviour& leave = *LeaveBattleBehaviour::Instance;
    // Waits for the win window and gives its status. TDM_DRAW stands for a window that never came,
    // as no expectation here asks for it.
    const auto shown = [this] {
        return RunUntil([] { return bool(Find<UiWinStatus>()); }, 1) ? Find<UiWinStatus>()->_winStatus
                                                                     : MissionStatus::TDM_DRAW;
    };
    ASSERT_TRUE(RunUntil([&] { return rules.Wave() == 1; }));
    Find<HudSystemController>()->OnMessageLeaveFromGame();
    EXPECT_EQ(shown(), MissionStatus::FAILED);
    // Calls off the departure, so the same battle can go on to its regular end.
    leave.StopLeaving();

    // The record is the most kills of one battle: a kill that only reaches it raises nothing, the next one does. The
    // training flight runs on these rules and counts alike.
    const StatisticLabel& record = *StatisticTracker::Instance->GetLabel(StatisticTracker::SURVIVAL_STAT);
    // Puts the record at 2 before this battle's first kill.
    StatisticTracker::Instance->AddStatisticValue(record._name, 2);
    GameModeSurvival::SetTutorialState(TutorialState::running);
    // The first kill is below the record and the second equals it, so it stays at 2. The third
    // kill raises it to 3.
    for (const int expected : {2, 2, 3}) {
        rules.OnKIllObject();
        EXPECT_EQ(record._value, expected) << rules.kills << " kills";
    }

    // The leave box is still up when the last wave falls: its OK comes too late to lose the battle.
    Find<MainMenuUiExitFromMessageBox>()->SetExit(true);
    // With _maxWave at 1, destroying these targets ends the battle as won.
    for (const Ref<SceneObject>& enemy : rules.WaveTargets()) {
        Destroy(enemy);
    }
    ASSERT_TRUE(RunUntil([&] { return leave.ExitInProgress; }));
    EXPECT_EQ(shown(), MissionStatus::WIN);
    // Answers the box after the win has been shown; the status must not turn to FAILED.
    Find<MainMenuUiMessageBoxWindow>()->OnCallOkay();
    RunFor(1);
    EXPECT_EQ(shown(), MissionStatus::WIN);
}

// A mission whose win test would pass is still lost when given up, and the menu pays nothing for it.
TEST_F(BattleRulesTest, AGivenUpMissionIsNeitherShownWonNorPaid) {
    OpenBattle("");
    CampaginManager& campaign = *CampaginManager::Instance;
    campaign.CurrentChapter();
    campaign.OfferMissions();
    MissionInfo& mission = campaign.SelectedMission();
    // Points at the campaign's own entry and not at a copy, so the result is written where the
    // menu will look for it.
    campaign.CurrentMission = &mission;
    // The mission's rules in place of the scripted scene's.
    DestroyAtOnce(Find<GameModeBase>());
    const auto rules = GameMode::instance->Object().Add<GameModeMission>();
    Step();
    // With this set and the pilot alive the win test would pass, so FAILED below can come only
    // from giving up.
    rules->wavesCompleted = true;

    Find<HudSystemController>()->OnMessageLeaveFromGame();
    ASSERT_TRUE(RunUntil([] { return bool(Find<UiWinStatus>()); }, 1));
    EXPECT_EQ(Find<UiWinStatus>()->_winStatus, MissionStatus::FAILED);
    EXPECT_FALSE(mission.IsWinner);

    // Tracking starts before the menu loads, so a reward paid during the load would be noticed.
    RewardTracker::Instance->StartTracking();
    Load(Utilities::MainMenuLevelName, "");
    EXPECT_FALSE(RewardTracker::Instance->AnyRewardsRecived());
    EXPECT_FALSE(mission.IsCompleted);
}

TEST_F(BattleRulesTest, ClearedWavesWinNothingForADeadPilot) {
    OpenBattle("");
    MissionInfo& mission = CampaginManager::Instance->chapterSettings[0].missions[0];
    CampaginManager::Instance->CurrentMission = &mission;
    const auto rules = GameMode::instance->Object().Add<GameModeMission>();
    Step();
    rules->wavesCompleted = true;

    // The waves stay completed throughout; only the pilot's state changes between the two checks.
    Pilot().Vehicle_Death = true;
    // IsWin does more than answer: it also records the win in the current mission. The dead pilot
    // is therefore tried first, while IsWinner is still false.
    EXPECT_FALSE(rules->IsWin());
    EXPECT_FALSE(mission.IsWinner);
    Pilot().Vehicle_Death = false;
    EXPECT_TRUE(rules->IsWin());
    EXPECT_TRUE(mission.IsWinner);
}

TEST_F(BattleRulesTest, AMissionIsFlownInTheDearestAircraftThatQualifies) {
    OpenBattle("");
    const auto itemOf = [](const char* name) { return content::FindTemplate(name)->Get<KS_Item>(); };
    MissionInfo mission{.requirementItem = itemOf("items/wren"),
                        .requirementTechLevel = 0,
                        .altRequirementItem = itemOf("items/midge"),
                        .altRequirementTechLevel = 0};
    const auto choose = [&] {
        // A fresh reference for each call, so a choice that finds nothing gives null and not the
        // previous aircraft.
        Ref<KS_Item> chosen;
        MissionManager::ForBestAvailableShipForMission(mission, [&](Ref<KS_Item> ship) { chosen = ship; });
        return chosen;
    };
    EXPECT_EQ(choose(), mission.requirementItem) << "the other is not owned";
    PlayerInventory::Instance->AddItem("item_midge", 1);
    // Both aircraft qualify now, and the alternative one is the dearer.
    EXPECT_EQ(choose(), mission.altRequirementItem);
    // The new item has no upgrade, so a required level of 1 rules it out. Once the first aircraft
    // needs level 1 as well, neither qualifies and the result is null.
    mission.altRequirementTechLevel = 1;
    EXPECT_EQ(choose(), mission.requirementItem) << "the other lacks an upgrade";
    mission.requirementTechLevel = 1;
    EXPECT_FALSE(choose());
}

// A mission that runs past its table of waves stalls, and says so only when it is played.
TEST_F(BattleRulesTest, EveryMissionOfTheCampaignHasItsWaves) {
    // The scene itself can be empty, as the campaign comes with the persistent objects.
    OpenWithPersistent("Nothing: {}");
    for (const ChapterSettings& chapter : CampaginManager::Instance->chapterSettings) {
        for (const MissionInfo& mission : chapter.missions) {
            SCOPED_TRACE(chapter.nameTerm + " " + ToString(mission.missionType));
            const MissionTypeInfo& type = CampaginManager::Instance->TypeInfoOf(&mission);
            // Has to stop the test here, because the next line uses the difficulty as an index.
            ASSERT_TRUE(type.levelOptions.HasIndex(mission.difficulty));
            const MissionTypeInfo::LevelOptions& level = type.levelOptions[mission.difficulty];
            EXPECT_TRUE(type.waveOptions.HasIndex(level.startWave));
            // The start wave is an index and must exist, but the end wave is exclusive and may
            // equal the count: a table of one wave is played with endWave 1.
            EXPECT_LE(level.endWave, type.waveOptions.Count());
        }
    }
}

TEST_F(BattleRulesTest, ASceneMayCarryItsOwnWavesAndRespawnMarkers) {
    // The marker is referred to by its object's name, and the ship by its template with a leading
    // "@".
    Open(R"(
Marker: {}
Mode:
  GameMode: {RespawnPoint: [Marker]}
  MissionScenarioInfo:
    waveOptions: [{units: [{ship: "@enemy/Scout", count: 2}]}]
    levelOptions: [{endWave: 1}]
)");
    EXPECT_TRUE(Find<MissionScenarioInfo>()->waveOptions[0].units[0].ship);
    EXPECT_EQ(GameMode::instance->GetRepawnPoint(), FindObject("Marker"));
    GameMode::instance->RespawnPoint.clear();
    // With no markers left the result is null, not an access to an empty list.
    EXPECT_FALSE(GameMode::instance->GetRepawnPoint());
}

TEST(AdvisorStage, LeadsToTheNextUnlessToldOtherwise) {
    // Without a fifth argument the next stage is the index plus one, 3 + 1 = 4; a given one, here
    // 7, replaces it.
    EXPECT_EQ(Advisor::Stage(3, {}, {}, {}).nextStage, 4);
    EXPECT_EQ(Advisor::Stage(3, {}, {}, {}, 7).nextStage, 7);
}

TEST_F(BattleRulesTest, TheLastObjectiveIsNotActivatedAgain) {
    // One object is the mission, its only objective and the actor to activate, as "." refers to
    // the object itself. The counter thus sees each activation.
    OpenBattle(R"(
Cinema: {KS_Cinematic: {_kS_Cinematic: false}}
Mission:
  ActivationCounter: {}
  KS_Mission: {KS_MissionObjectives: [.]}
  KS_MissionObjectiveBase: {ActivateActors: [.], delayTimer: 0, isVisualizate: false}
)");
    KS_Mission::instance->GetCurrentObjective()->SetCompleted(true);
    // Leaves time for a second activation, which would raise the count to 2 after the mission has
    // been completed.
    Step(4);
    EXPECT_TRUE(KS_Mission::instance->isMissionCompleted);
    EXPECT_EQ(Find<ActivationCounter>()->count, 1);
}

TEST_F(BattleRulesTest, SlowMotionEndsWithItsPanels) {
    Open("Panels: {UiTurotial: {_tutorialPanel: [Panel]}, children: {Panel: {}}}");
    Find<UiTurotial>()->EnableTutorial(0, true);
    EXPECT_LT(time::Scale(), 1);
    // Removed at once and not at the end of the step, so the time scale can be read on the next
    // line. The panel was never switched off, so its removal alone has to bring the scale back to
    // 1.
    DestroyAtOnce(FindObject("Panels"));
    EXPECT_EQ(time::Scale(), 1);
}

TEST_F(BattleRulesTest, EveryMapAndChapterNamesASceneAndANewPlayerHasOneOfEachKind) {
    OpenWithPersistent("Maps: {template: menu/LevelSystem}");
    const LevelSystem& maps = *Find<LevelSystem>();
    for (const Level& level : maps.LevelList) {
        // The scenes are named by plain text, so a misspelt name would otherwise show only when
        // the map is loaded.
        EXPECT_TRUE(scenes::Exists(level._levelName)) << level.LocalizedName();
    }
    for (const ChapterSettings& chapter : CampaginManager::Instance->chapterSettings) {
        EXPECT_TRUE(scenes::Exists(chapter.sceneName)) << chapter.GetFullNameLocalized();
    }
    for (const GameTypeMode kind : {GameTypeMode::TUTORIAL, GameTypeMode::SURVIVAL, GameTypeMode::ONLINE}) {
        // A new player must get a map for each of these kinds; STORY has none in the list and
        // gives null.
        EXPECT_NE(maps.GetRandomLevelByCategoy(kind), nullptr);
    }
    EXPECT_EQ(maps.GetRandomLevelByCategoy(GameTypeMode::STORY), nullptr);
    EXPECT_FALSE(maps.IsMapAvailable("Volcano_Survival"));
    EXPECT_FALSE(maps.IsMapAvailable("islands"));
}

}  // namespace
}  // namespace vantorra
