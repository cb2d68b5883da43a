#pragma once

#include "modes/game_mode_base.h"

namespace vantorra {
class AIShip;
class GameMode;
class StatisticTracker;
class Targetable;
class UiGameMode;

enum class TutorialState { missed = 0, enabled = 1, running = 2, finished = 99 };
DESCRIBE_ENUM(TutorialState, missed, enabled, running, finished);

// An enemy template and the wave power at which it appears.
struct SurvivalEnemies {
    int EnemyPower = 1;
    Ref<SceneObject> EnemyGameObject;

    static void Describe(Type<SurvivalEnemies>& type);
};

// The rules of a survival scene: a countdown, then waves of growing strength, each as soon as the last is destroyed.
// On the first launch it runs the training flight (tutorial_flow.cpp) before two such waves.
class GameModeSurvival : public GameModeBase {
public:
    static constexpr int ENEMIES_MAXIMUM = 8;

    List<SurvivalEnemies> Enemies;
    int _preStartDelay = 2;
    int _startDelay = 5;
    int _roundDelay = 0;
    // 0 or less: waves without end.
    int _maxWave = 10;
    Ref<SceneObject> fakeRocket;
    Ref<Targetable> navpoint;

    int possiblePower = 0;
    int kills = 0;
    bool tutorial = false;
    bool skipped = false;

    static TutorialState GetTutorialState();
    static void SetTutorialState(TutorialState state);

    void OnKIllObject() override;
    void OnPlayerDestroyTarget() override;
    void OnPlayerLaunchMissile() override;
    SpawnPointRecord GetSpawnPoint(SpawnPointType stype) override;
    virtual SpawnPointRecord GetSpawnPoint(SpawnPointType stype, Ref<AIShip> ai);
    bool IsWin() override;

    // Makes one enemy and puts it on a spawn point that suits it.
    Ref<SceneObject> spawn(Ref<SceneObject> enemyRef);
    // A random entry of exactly that power; null when there is none.
    const SurvivalEnemies* GetEnemyNearWavePower(int power) const;

    void OnGameStartTick(int tick, int timeMax);
    void OnWaveStarted(int newWave);
    void OnGameStarted() { _gameIsStarted = true; }
    void OnMessageClickOkay() { skipped = true; }

    int Wave() const { return _wave; }
    const List<Ref<SceneObject>>& WaveTargets() const { return _targets; }

    static void Describe(Type<GameModeSurvival>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    virtual void SpecAwake();
    virtual Routine StartNewWave();

    bool WaveIsCleared() const { return _targets.empty() && !_waveStarted; }

    Ref<UiGameMode> _gameModeUi;
    List<Ref<SceneObject>> _targets;
    int _wave = 0;
    bool _waveStarted = false;
    bool _infinityWave = false;
    bool _gameIsStarted = false;

private:
    Routine CountDown();
    Routine SweepTargets();
    int NearestPowerWithEnemies(int power) const;

    Routine TutorialFlow();
    static void LockControls();
    Routine TeachFlying(Ref<SceneObject> player);
    Routine TeachCannon(Ref<SceneObject> player);
    Routine TeachMissiles(Ref<SceneObject> player);
    Routine TeachPickingUp();
    Routine TeachFlares(Ref<SceneObject> player);
    Routine HandOverToWaves();
    Routine FinishLesson(int stage);
    void ShowMessage(const std::string& key);
    void HideMessage();
    Ref<SceneObject> Spawn(Vec3 position);
    void SendStat(int stage);

    Ref<StatisticTracker> _statTracker;
    Ref<GameMode> _gameMode;
    int _maximumPower = 0;
    int _tutorialStage = 0;
    std::string _tutorialMessage;
};

}  // namespace vantorra
