/*
 * Runs a campaign mission on top of the survival rules: it sets up the objective, sends waves, and
 * ends the battle when the objective is met, the waves run out or a target escapes. OnStart takes
 * the wave range from the difficulty and prepares specialEnemies, the list that the objective and
 * escape tests read. Each frame then checks the waves first and the objective second, until
 * _gameIsStarted is cleared. The end goes through LeaveBattleBehaviour, whose routine asks IsWin
 * after a short wait.
 */
#include "modes/rules/mission.h"

#include "ai/ai_ship.h"
#include "ai/brains/surface_brains.h"
#include "ai/spawn_points.h"
#include "ai/turrets/ai_turret.h"
#include "battle_ui/hud/round_banners.h"
#include "modes/campaign/campaign.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/power_ups/power_up_manager.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kEscapeDistance = 100;
constexpr int kSupplyDrops = 3;
constexpr int kSupplyRoundDelay = 5;
// At the lowest difficulty. Each step up adds a unit and takes a second off the delay.
constexpr int kFleetSize = 2;
constexpr int kTurretCount = 4;
constexpr int kStrikeRoundDelay = 17;

// A destroyed unit and one that is merely switched off both count as out of play.
bool IsInPlay(const Ref<SceneObject>& object) {
    return object && object->IsActive();
}

void ReportEnd(MissionResult result) {
    if (AnalyticsBehaviour::Instance) AnalyticsBehaviour::Instance->MissionEnd(result);
}

}  // namespace

REGISTER_COMPONENT(GameModeMission);

void GameModeMission::Describe(Type<GameModeMission>& type) {
    type.Base<GameModeSurvival>();
    DESCRIBE_PROPERTIES(wavesCompleted, objectiveCompleted, ObjectivesLeft);
}

void GameModeMission::OnStart() {
    GameModeSurvival::OnStart();
    MissionInfo* mission = CampaginManager::Instance->CurrentMission;
    const auto& levels = CampaginManager::Instance->GetCurrentMissionTypeInfo()->levelOptions;
    if (!levels.HasIndex(mission->difficulty)) {
        log::Error("Empty difficulty level");
        return;
    }
    // Assigned only once the difficulty has proved valid. While it is null, OnFrame does nothing,
    // so no wave starts with unset wave numbers.
    currentMission = mission;
    _startWave = levels[mission->difficulty].startWave;
    _wave = _startWave;
    _maxWave = levels[mission->difficulty].endWave;
    _gameModeUi->OnMissionStart();
    SetUpObjective();
}

void GameModeMission::SetUpObjective() {
    // In the fleet and turret missions the difficulty shifts both numbers: at 2, up to 4 boats or
    // 6 turrets are woken, and the round delay is 17 - 2 = 15 seconds.
    const int difficulty = currentMission->difficulty;
    switch (currentMission->missionType) {
        // Unlike the three cases below, an interception does not call RepeatWaves, so its waves
        // advance and clearing the last one ends it.
        case MissionTypeEnum::INTERCEPT: SetUpInterception(); break;
        case MissionTypeEnum::RESUPPLY:
            SetUpSupplyDrops();
            RepeatWaves(kSupplyRoundDelay);
            break;
        case MissionTypeEnum::FLEET:
            WakeObjectiveUnits<BoatAritifitialInteligence>(kFleetSize + difficulty);
            RepeatWaves(kStrikeRoundDelay - difficulty);
            break;
        case MissionTypeEnum::TURRETS:
            WakeObjectiveUnits<TurretAritifitialInteligence>(kTurretCount + difficulty);
            RepeatWaves(kStrikeRoundDelay - difficulty);
            break;
        default: break;
    }
}

void GameModeMission::SetUpInterception() {
    const SpawnPointSystem& points = *SpawnPointSystem::Instance;
    if (navpoint) {
        navpoint->_hudInfo.target = points.GetRespawnPoint(SpawnPointType::CARAVAN_END).transform;
        navpoint->Object().SetActive(true);
    }
    // Needed even without a marker, because CheckEscape measures against this point.
    escapePoint = points.GetRespawnPoint(SpawnPointType::CARAVAN_END).transform->Position();
}

void GameModeMission::SetUpSupplyDrops() {
    List<SpawnPointRecord> points = SpawnPointSystem::Instance->GetRespawnPoints(SpawnPointType::DROP);
    // Points are struck out at random until three are left; a scene with fewer uses them all.
    while (points.Count() > kSupplyDrops)
        points.RemoveAt(Random().Range(0, points.Count()));

    for (const SpawnPointRecord& point : points) {
        const Ref<SceneObject> drop =
            PowerUpManager::Instance->SpawnBonus(point.transform->Position(), "PowerUpCurrency", true);
        specialEnemies.Add(drop);
        // Below the drop, the marker goes when that is collected.
        Instantiate(navpoint, drop->Position(), drop->Rotation(), drop)->Object().SetActive(true);
    }
}

// Wakes sleeping units of one kind until specialEnemies holds the wanted number. If the scene has
// fewer, the objective is made of those it has.
template <class Unit>
void GameModeMission::WakeObjectiveUnits(int count) {
    for (const Ref<Unit>& unit : FindAll<Unit>(Among::Everything)) {
        SceneObject& object = unit->Object();
        if (specialEnemies.Count() == count) return;
        // The search also yields active units and templates. Neither joins the objective, and a
        // template must not be switched on.
        if (object.IsActiveSelf() || object.IsTemplate()) continue;
        specialEnemies.Add(object);
        object.SetActive(true);
    }
}

// The same wave comes again and again, without a countdown, until the objective is met.
void GameModeMission::RepeatWaves(int roundDelay) {
    _startDelay = 0;
    _roundDelay = roundDelay;
    _infinityWave = true;
}

Routine GameModeMission::StartNewWave() {
    if (_waveStarted) co_return;
    // CheckWaves can ask for a wave on one frame after another. This flag lets a single routine
    // through until its units are out.
    _waveStarted = true;

    // A round delay below 1 skips the countdown too. With a round delay of 5 and a start delay of
    // 3, the wave comes after 8 seconds.
    if (_roundDelay >= 1) {
        co_await Seconds(static_cast<float>(_roundDelay));
        for (int tick = 0; tick < _startDelay; ++tick) {
            OnGameStartTick(tick, _startDelay);
            co_await Seconds(1);
        }
    }
    // The objective may have been met during the wait.
    if (!_gameIsStarted) co_return;

    // Waves are announced from 1, wherever the difficulty starts: with a start wave of 4, wave 4
    // is announced as 1 and wave 5 as 2.
    OnWaveStarted(_wave - _startWave + 1);
    const auto& waves = CampaginManager::Instance->GetCurrentMissionTypeInfo()->waveOptions;
    if (!waves.HasIndex(_wave)) {
        log::Error("Empty wave");
        // _waveStarted stays set, so the error is not logged again on each frame.
        co_return;
    }
    for (const MissionTypeInfo::WaveOptions::WaveUnit& unit : waves[_wave].units) {
        for (int count = 0; count < unit.count; ++count) {
            SpawnUnit(unit.ship->Object());
        }
    }
    if (!_infinityWave) ++_wave;
    _waveStarted = false;
}

// Each unit joins _targets, which disableAllEnemies goes through, but only one whose brain is set
// to escape joins specialEnemies, which CheckEscape watches. A unit without a brain is logged and
// stays in play.
void GameModeMission::SpawnUnit(Ref<SceneObject> original) {
    const Ref<SceneObject> unit = spawn(original);
    _targets.Add(unit);
    const auto brain = unit->Get<AritifitialInteligence>();
    if (!brain) {
        log::Error("No ai in spawned object");
    } else if (brain->_behaviour == AritifitialInteligenceBehaviour::ESCAPE) {
        specialEnemies.Add(unit);
    }
}

// Without a mission that could be set up there is nothing to win, and the player can only leave.
void GameModeMission::OnFrame() {
    if (!_gameIsStarted || currentMission == nullptr) return;
    CheckWaves();
    // CheckWaves may just have ended the battle. Without this second test the objective could end
    // it again and report another result.
    if (!_gameIsStarted) return;
    switch (currentMission->missionType) {
        case MissionTypeEnum::RESUPPLY:
        case MissionTypeEnum::FLEET:
        case MissionTypeEnum::TURRETS: CheckObjective(); break;
        case MissionTypeEnum::INTERCEPT: CheckEscape(); break;
        default: break;
    }
}

// The end wave itself is not sent. With a start of 0 and an end of 3, waves 0, 1 and 2 come; _wave
// is then 3, and a cleared field ends the battle. An end of 0 or less sets no limit.
void GameModeMission::CheckWaves() {
    if (!WaveIsCleared()) return;
    if (_maxWave <= 0 || _wave != _maxWave) {
        StartRoutine(StartNewWave());
        return;
    }
    // Cleared before the test below, so the frame checks stop even in a scene that has no
    // LeaveBattleBehaviour.
    _gameIsStarted = false;
    if (!LeaveBattleBehaviour::Instance) return;
    wavesCompleted = true;
    log::Info("leaveBehaviour.LeaveGame()");
    LeaveBattleBehaviour::Instance->LeaveGame(false);
    ReportEnd(MissionResult::won);
}

// Counted afresh on each call, since units that are lost keep their entry in specialEnemies.
int GameModeMission::ObjectivesLeft() const {
    return static_cast<int>(std::count_if(specialEnemies.begin(), specialEnemies.end(), IsInPlay));
}

void GameModeMission::CheckObjective() {
    if (ObjectivesLeft() > 0) return;
    // Must be set by the time the leave routine asks IsWin, which reads it.
    objectiveCompleted = true;
    log::Info("leaveBehaviour.LeaveGame()");
    BreakOff();
    ReportEnd(MissionResult::won);
}

// One unit within the distance is enough: at 99 from the point it has escaped, at 100 it has not.
// Neither completion flag is set here, so IsWin answers false afterwards.
void GameModeMission::CheckEscape() {
    const bool hasEscaped = std::any_of(specialEnemies.begin(), specialEnemies.end(), [this](const auto& unit) {
        return IsInPlay(unit) && math::Distance(unit->Position(), escapePoint) < kEscapeDistance;
    });
    if (!hasEscaped) return;
    BreakOff();
    ReportEnd(MissionResult::failed);
}

// Ends a battle while enemies may still be flying, so they are switched off as well. CheckWaves
// does not need this, as it ends on a cleared field.
void GameModeMission::BreakOff() {
    _gameIsStarted = false;
    LeaveBattleBehaviour::Instance->LeaveGame(false);
    disableAllEnemies();
}

void GameModeMission::disableAllEnemies() {
    for (const Ref<SceneObject>& enemy : _targets) {
        // Entries of destroyed units are null and are skipped.
        if (enemy) enemy->SetActive(false);
    }
}

// The player's vehicle may ask before these rules have started.
bool GameModeMission::IsInterception() {
    const MissionInfo* mission = CampaginManager::Instance->CurrentMission;
    return mission != nullptr && mission->missionType == MissionTypeEnum::INTERCEPT;
}

SpawnPointRecord GameModeMission::GetSpawnPoint(SpawnPointType stype) {
    return GameModeSurvival::GetSpawnPoint(IsInterception() ? SpawnPointType::CARAVAN_PLAYER_SPAWN : stype);
}

// The requested type is ignored in favour of the unit's own wish, except in an interception. The
// call goes straight to GameModeBase and so passes over the survival version that the player's
// overload uses.
SpawnPointRecord GameModeMission::GetSpawnPoint(SpawnPointType /*stype*/, Ref<AIShip> ai) {
    return GameModeBase::GetSpawnPoint(IsInterception() ? SpawnPointType::CARAVAN_START : ai->DesiredSpawnPointType);
}

// A met objective wins whatever the fuel, while cleared waves win only if the local vehicle has
// fuel left. A true answer also sets IsWinner on the current mission, so this is more than a
// query.
bool GameModeMission::IsWin() {
    if (!GameModeSurvival::IsWin()) return false;
    const bool isWon =
        objectiveCompleted || (wavesCompleted && !GameMode::LocalVehicle()->_ship->Fuel->IsFuelDepleted());
    if (isWon) currentMission->IsWinner = true;
    return isWon;
}

}  // namespace vantorra
