#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Decides which layers of the battle screen are seen: the live HUD, the score table, the radar and the tilt hint.
class BattleUIManager : public Component {
public:
    enum class InGameStateWindowEnum { Game, Score, Landing, CloseAll, GyroCalibr, Controls, ShipSelector };

    static inline Ref<BattleUIManager> Instance;

    Ref<ui::Group> gameUI;
    Ref<SceneObject> gyroHint;
    // Writing it changes no layer; SwitchState does.
    InGameStateWindowEnum CurrentState = InGameStateWindowEnum::Game;

    void SwitchState(InGameStateWindowEnum state);
    void SwitchState(int state) { SwitchState(static_cast<InGameStateWindowEnum>(state)); }
    void CheckForGyroCalibr();
    void OpenEndScoresWindow();

    static void Describe(Type<BattleUIManager>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override { CheckForGyroCalibr(); }
    void OnFrame() override;
    void ToggleScores();
};

// Whether the end-of-battle sequence is running.
bool IsLeavingBattle();

using InGameStateWindowEnum = BattleUIManager::InGameStateWindowEnum;
DESCRIBE_ENUM(InGameStateWindowEnum, Game, Score, Landing, CloseAll, GyroCalibr, Controls, ShipSelector);

}  // namespace vantorra
