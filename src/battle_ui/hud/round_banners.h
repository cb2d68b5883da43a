#pragma once

#include "core/round_type.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class AdvisorUIPanel;
class GameModeBase;
class Sound;

// The banners of survival and campaign rounds: the countdown, the start of a wave, the briefing and the objective.
class UiGameMode : public Component {
public:
    Ref<SceneObject> SurvivalRoot;
    Ref<ui::Text> SurivalWaveText;
    Ref<AdvisorUIPanel> advisorUIPanel;
    Ref<ui::Text> objectiveText;
    Ref<SceneObject> objectivePanel;
    Asset<Sound> _WaveStartedClip;

    void OnGameStartTick(int tick, int timeMax);
    void OnWaveStarted(int wave);
    void OnMissionStart();

    static void Describe(Type<UiGameMode>& type);

private:
    void OnStart() override;
    Routine ShowWaveBanner(int wave);

    Ref<GameModeBase> _gameMode;
    RoundType _roundType = RoundType::KS_DEATHMATCH;
};

}  // namespace vantorra
