/*
 * Shows the texts of a round as the game mode reports its progress. The countdown and the wave
 * banner write to the same text field, so the later call replaces what the earlier one wrote.
 * Campaign missions add two panels that take turns: the briefing opens at mission start, and the
 * objective replaces it when a wave starts.
 */
#include "battle_ui/hud/round_banners.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/extension_methods.h"
#include "menu/widgets/typewrite_effect.h"
#include "modes/advisor/advisor_panel.h"
#include "modes/campaign/campaign.h"
#include "modes/rules/mission.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

constexpr float kWaveBannerSeconds = 3;

// Null without a campaign manager or a chosen mission. Callers use the manager's instance only
// after a result that is not null.
const MissionInfo* CurrentMission() {
    return CampaginManager::Instance ? CampaginManager::Instance->CurrentMission : nullptr;
}

}  // namespace

REGISTER_COMPONENT(UiGameMode);

void UiGameMode::Describe(Type<UiGameMode>& type) {
    DESCRIBE_FIELDS(SurvivalRoot, SurivalWaveText, advisorUIPanel, objectiveText, objectivePanel, _WaveStartedClip);
    DESCRIBE_OPERATIONS(OnWaveStarted);
    DESCRIBE_PROPERTIES(_roundType);
}

void UiGameMode::OnStart() {
    _gameMode = Find<GameModeBase>();
    if (!_gameMode) return;
    const GameModeBase& rules = *_gameMode;
    // typeid compares exact types, so a class derived from either of these modes would not open
    // the survival root.
    if (typeid(rules) != typeid(GameModeSurvival) && typeid(rules) != typeid(GameModeMission)) return;
    SurvivalRoot->SetActive(true);
    _roundType = RoundType::KS_SURVIVAL;
}

void UiGameMode::OnGameStartTick(int tick, int timeMax) {
    // With timeMax 10, tick 7 shows 3 and tick 9 shows 1; at tick 10 nothing remains and the text
    // is hidden.
    const int remaining = timeMax - tick;
    SurivalWaveText->Object().SetActive(remaining >= 1);
    if (remaining < 1) return;
    SurivalWaveText->SetText(fmt::format("{} <color=white>{}</color>", text::Translate("GAME STARTS IN"), remaining));
}

void UiGameMode::OnWaveStarted(int wave) {
    // Started ahead of the mission check, so rounds without a campaign mission get the banner as
    // well.
    StartRoutine(ShowWaveBanner(wave));
    if (CurrentMission() == nullptr) return;
    advisorUIPanel->Object().SetActive(false);
    objectivePanel->SetActive(true);
    UpdateText(objectiveText, CampaginManager::Instance->TypeInfoOf(CurrentMission()).MissionObjective());
}

void UiGameMode::OnMissionStart() {
    if (CurrentMission() == nullptr) return;
    advisorUIPanel->Object().SetActive(true);
    UpdateText(advisorUIPanel->text, CampaginManager::Instance->TypeInfoOf(CurrentMission()).MissionMessage());
}

Routine UiGameMode::ShowWaveBanner(int wave) {
    SurivalWaveText->SetText(fmt::format("{} {} {}", text::Translate("WAVE"), wave, text::Translate("STARTED")));
    SurivalWaveText->Object().SetActive(true);
    if (const Ref<UiTypewriteEffect> typewriter = SurivalWaveText->Get<UiTypewriteEffect>()) typewriter->StartEffect();
    if (_WaveStartedClip) PlayAtCamera(_WaveStartedClip);
    co_await Seconds(kWaveBannerSeconds);
    SurivalWaveText->Object().SetActive(false);
}

}  // namespace vantorra
