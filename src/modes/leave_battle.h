#pragma once

#include "core/mission_status.h"
#include "platform/scene/component.h"

namespace vantorra {
class HudSystemController;

// The one way out of a battle: it fixes and shows the result, freezes the aircraft, opens the scores and ends the
// network game.
class LeaveBattleBehaviour : public Component {
public:
    static inline Ref<LeaveBattleBehaviour> Instance;

    bool ExitInProgress = false;
    bool scoreLimit = false;
    // The round-result handler writes this before it calls LeaveGame.
    TDMMissionEndStatus tdmMissionEndStatus = TDMMissionEndStatus::UNKNOWN;

    void LeaveGame(bool byScoreLimit);
    // The pilot leaves of their own accord, by the leave box: that wins nothing, whatever the rules would say. Once the
    // battle is ending, it changes nothing.
    void GiveUp();
    // A paid refuel calls the end off.
    void StopLeaving();

    static void Describe(Type<LeaveBattleBehaviour>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;

    Routine ExitFromMission();
    MissionStatus Result(bool win) const;

    Ref<HudSystemController> _hudSystem;
    RoutineHandle _exit;
    MissionStatus _resultStatus = MissionStatus::FAILED;
    bool _isGivenUp = false;
};

}  // namespace vantorra
