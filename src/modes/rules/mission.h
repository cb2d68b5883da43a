#pragma once

#include "modes/rules/survival.h"

namespace vantorra {
struct MissionInfo;

// The rules of a campaign scene. The waves and the objective come from the mission that the campaign window started.
class GameModeMission : public GameModeSurvival {
public:
    // What the objective is about: escaping aircraft, supply drops, boats or turrets.
    List<Ref<SceneObject>> specialEnemies;
    Vec3 escapePoint;
    bool wavesCompleted = false;
    bool objectiveCompleted = false;

    SpawnPointRecord GetSpawnPoint(SpawnPointType stype) override;
    SpawnPointRecord GetSpawnPoint(SpawnPointType stype, Ref<AIShip> ai) override;
    bool IsWin() override;

    int ObjectivesLeft() const;
    void disableAllEnemies();

    static void Describe(Type<GameModeMission>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void SpecAwake() override {}
    Routine StartNewWave() override;

    void SetUpObjective();
    void SetUpInterception();
    void SetUpSupplyDrops();
    template <class Unit>
    void WakeObjectiveUnits(int count);
    void RepeatWaves(int roundDelay);
    void SpawnUnit(Ref<SceneObject> original);

    void CheckWaves();
    void CheckObjective();
    void CheckEscape();
    void BreakOff();
    static bool IsInterception();

    // Owned by the campaign, which outlives every battle.
    MissionInfo* currentMission = nullptr;
    int _startWave = 0;
};

}  // namespace vantorra
