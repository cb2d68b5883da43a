/*
 * Runs a survival battle: after a countdown or the training flight it sends waves of enemies until
 * the wave limit is cleared, then leaves the battle. The loop turns on _targets: StartNewWave
 * fills it through spawn, SweepTargets drops the entries that no longer exist, and OnFrame starts
 * the next wave once it is empty. Because only the sweep empties the list, a new wave can lag the
 * last kill by about one sweep period. OnFrame does nothing until _gameIsStarted is set, by the
 * countdown or at the end of the training flight.
 */
#include "modes/rules/survival.h"

#include "ai/ai_ship.h"
#include "ai/brains/aircraft_brain.h"
#include "ai/brains/surface_brains.h"
#include "ai/spawn_points.h"
#include "battle_ui/hud/round_banners.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/dialogue/dialogue.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "platform/math/random.h"
#include "platform/nav/agent.h"
#include "platform/scene/type.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kSweepPeriod = 2;
// A random fraction has to reach these for the radio to remark on the event.
constexpr float kLaunchRemarkThreshold = 0.85F;
constexpr float kKillRemarkThreshold = 0.6F;

void MaybeRemark(const std::string& line, float threshold) {
    // If the fraction is spread evenly over 0 to 1, a threshold of 0.85 lets about 15 in 100
    // events through.
    if (Random().Fraction() >= threshold && !UW_Dialogue::HaveInStack(line)) UW_Dialogue::Dialogue(line, true);
}

}  // namespace

REGISTER_COMPONENT(GameModeSurvival);

void SurvivalEnemies::Describe(Type<SurvivalEnemies>& type) {
    DESCRIBE_FIELDS(EnemyPower, EnemyGameObject);
}

void GameModeSurvival::Describe(Type<GameModeSurvival>& type) {
    type.Base<GameModeBase>();
    DESCRIBE_FIELDS(Enemies, _preStartDelay, _startDelay, _roundDelay, _maxWave, fakeRocket, navpoint);
    DESCRIBE_OPERATIONS(OnGameStarted, OnMessageClickOkay);
    DESCRIBE_PROPERTIES(_wave, _gameIsStarted, possiblePower, kills, tutorial, _tutorialStage, _tutorialMessage);
    type.Property("enemyCount", [](const GameModeSurvival& rules) { return rules._targets.Count(); });
}

void GameModeSurvival::OnCreate() {
    _gameModeUi = Find<UiGameMode>();
    _gameMode = Get<GameMode>();
    // SpecAwake reads _gameMode, so it must come after the lookup. GameModeMission overrides it
    // with nothing, and so neither claims the training flight nor removes itself.
    SpecAwake();
}

void GameModeSurvival::SpecAwake() {
    if (GetTutorialState() == TutorialState::enabled) {
        tutorial = true;
        // Going from enabled to running claims the flight: a later battle that finds running in
        // the store starts with the countdown instead.
        SetTutorialState(TutorialState::running);
        AnalyticsBehaviour::Report("TutorialStarting");
    }
    if (_gameMode->DefaulMode != RoundType::KS_SURVIVAL) DeleteMe();
}

void GameModeSurvival::OnStart() {
    _statTracker = StatisticTracker::Instance;
    for (const SurvivalEnemies& enemy : Enemies) {
        _maximumPower = std::max(_maximumPower, enemy.EnemyPower);
    }
    StartRoutine(SweepTargets());
    StartRoutine(tutorial ? TutorialFlow() : CountDown());
}

Routine GameModeSurvival::SweepTargets() {
    for (;;) {
        co_await Seconds(kSweepPeriod);
        _targets.RemoveIf([](const Ref<SceneObject>& target) { return !target; });
    }
}

Routine GameModeSurvival::CountDown() {
    co_await Seconds(static_cast<float>(_preStartDelay));
    int tick = 0;
    // With the defaults the ticks run from 1 to 5 and the game starts after 2 + 5 = 7 seconds. The
    // test comes last, so even a _startDelay of 0 gives one tick.
    do {
        co_await Seconds(1);
        OnGameStartTick(++tick, _startDelay);
    } while (tick < _startDelay);
    OnGameStarted();
}

void GameModeSurvival::OnFrame() {
    if (!_gameIsStarted || !WaveIsCleared() || tutorial) return;
    if (_maxWave < 1 || _wave != _maxWave) {
        StartRoutine(StartNewWave());
        return;
    }
    // Cleared before leaving, so that the next frame returns at the top and LeaveGame is called
    // only once.
    _gameIsStarted = false;
    if (LeaveBattleBehaviour::Instance) LeaveBattleBehaviour::Instance->LeaveGame(false);
}

Routine GameModeSurvival::StartNewWave() {
    if (_waveStarted) co_return;
    ++_wave;
    possiblePower = math::Clamp(_wave, 0, _maximumPower);
    OnWaveStarted(_wave);
    // A scene without enemy templates has nothing to send, and the wave is cleared at once.
    if (Enemies.empty()) co_return;

    // With templates of power 1, 2 and 5, wave 3 wants power 3, falls back to 2 and sends three
    // enemies; wave 12 is held to power 5 and eight enemies. The result is a power found in
    // Enemies, so the lookup below cannot return null.
    const int power = NearestPowerWithEnemies(possiblePower);
    for (int count = math::Clamp(_wave, 0, ENEMIES_MAXIMUM); count > 0; --count) {
        _targets.Add(spawn(GetEnemyNearWavePower(power)->EnemyGameObject));
    }
}

// The power itself, else the next lower one, else the lowest of all.
int GameModeSurvival::NearestPowerWithEnemies(int power) const {
    int lowest = Enemies.front().EnemyPower;
    std::optional<int> nearest;
    for (const SurvivalEnemies& enemy : Enemies) {
        lowest = std::min(lowest, enemy.EnemyPower);
        // An empty optional compares less than any number, so the first power that fits is taken.
        // With powers 4 and 6 and a wanted power of 1 nothing fits, and the result is 4.
        if (enemy.EnemyPower <= power && enemy.EnemyPower > nearest) nearest = enemy.EnemyPower;
    }
    return nearest.value_or(lowest);
}

const SurvivalEnemies* GameModeSurvival::GetEnemyNearWavePower(int power) const {
    List<const SurvivalEnemies*> candidates;
    for (const SurvivalEnemies& enemy : Enemies) {
        if (enemy.EnemyPower == power) candidates.Add(&enemy);
    }
    return candidates.empty() ? nullptr : candidates[Random().Range(0, candidates.Count())];
}

Ref<SceneObject> GameModeSurvival::spawn(Ref<SceneObject> enemyRef) {
    const Ref<SceneObject> enemy = Instantiate(enemyRef);
    if (!enemy->Get<AritifitialInteligence>()) return enemy;

    SpawnPointRecord point;
    Ref<nav::Agent> agent;
    if (const auto boat = enemy->Get<BoatAritifitialInteligence>()) {
        agent = boat->GetNavmeshAgent();
        // The agent stays off while the boat is moved and comes back on only once it is at its
        // spawn point.
        agent->SetEnabled(false);
        point = SpawnPointSystem::Instance->GetRespawnPoint(SpawnPointType::WATER);
    } else if (const auto aircraft = enemy->Get<AircraftAritifitialInteligence>()) {
        aircraft->SetupVehicle();
        point = GetSpawnPoint(SpawnPointType::AIR, enemy->Get<AIShip>());
    }
    // A brain that is neither a boat's nor an aircraft's also arrives here with an empty point.
    if (!point) throw NullReferenceError("Spawn point is not found for! " + enemy->Name());

    point.AttachObject(enemy);
    if (agent) agent->SetEnabled(true);
    return enemy;
}

SpawnPointRecord GameModeSurvival::GetSpawnPoint(SpawnPointType stype) {
    // During training the player's point replaces whatever type was asked for. The overload that
    // takes an AIShip keeps the type, so enemies are not sent there.
    return GameModeBase::GetSpawnPoint(tutorial ? SpawnPointType::TUTORIAL_PLAYER : stype);
}

SpawnPointRecord GameModeSurvival::GetSpawnPoint(SpawnPointType stype, Ref<AIShip> /*ai*/) {
    return GameModeBase::GetSpawnPoint(stype);
}

void GameModeSurvival::OnGameStartTick(int tick, int timeMax) {
    _gameModeUi->OnGameStartTick(tick, timeMax);
}

void GameModeSurvival::OnWaveStarted(int newWave) {
    _gameModeUi->OnWaveStarted(newWave);
}

// The statistic keeps the most kills of any one battle, the training flight's too, since it runs on these rules.
void GameModeSurvival::OnKIllObject() {
    if (!_statTracker) return;
    ++kills;
    const StatisticLabel* record = _statTracker->GetLabel(StatisticTracker::SURVIVAL_STAT);
    // kills grows by one a call, so adding one is enough to keep up: with a record of 7, the first
    // seven kills change nothing and the eighth raises it to 8.
    if (record != nullptr && record->_value < kills) _statTracker->AddStatisticValue(record->_name, 1);
}

void GameModeSurvival::OnPlayerLaunchMissile() {
    MaybeRemark("MissileLaunch1", kLaunchRemarkThreshold);
}

void GameModeSurvival::OnPlayerDestroyTarget() {
    MaybeRemark("TargetDestroy1", kKillRemarkThreshold);
}

bool GameModeSurvival::IsWin() {
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    return vehicle && !vehicle->Vehicle_GetDeathStatus();
}

}  // namespace vantorra
