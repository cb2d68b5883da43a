#pragma once

#include "modes/scripted/objectives.h"

namespace vantorra {
class KS_Cinematic;

// Plays a scene's objectives one after another, then fades the screen out and loads the scene that follows.
class KS_Mission : public Component {
public:
    static inline Ref<KS_Mission> instance;

    Ref<KS_Cinematic> _kS_Cinematic;
    int mCurrentObjective = 0;
    List<Ref<KS_MissionObjectiveBase>> KS_MissionObjectives;
    bool isMissionCompleted = false;
    bool isMissionFailed = false;
    // Go on to the next scene after a failure too.
    bool WinningIsNotImportant = false;
    // Empty: this scene again.
    std::string _nextMission;

    void StartMission();
    Ref<KS_MissionObjectiveBase> GetCurrentObjective() const { return KS_MissionObjectives[mCurrentObjective]; }
    std::string GetObjectiveDesc() const;
    void SetCompleted(bool state);
    void SetFailed(bool state);
    void ExitMission();
    void NextMission();
    void StartCinematic(const std::string& name);

    static void Describe(Type<KS_Mission>& type);

private:
    enum class Delay { Idle, Running, Elapsed };

    void OnCreate() override { instance = this; }
    void OnStart() override { StartMission(); }
    void OnFrame() override;

    void TryToNext();
    void NextObjective();
    bool GetTimerCompleted();
    void StartDelayTimer();
    void UpdateDelayTimer();

    bool _beginToExit = false;
    Delay missionDelayTimerStatus = Delay::Idle;
    float missionDelayTime = 0;
};

}  // namespace vantorra
