#pragma once

#include "menu/screens/panel_base.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class Hangar;
class MainMenuUiPlayGameItem;
enum class GameTypeMode;

// Where the player picks a kind of battle. It checks what the online modes require and hands over to the matchmaking.
class MainMenuUiPlayGamePanelBehaviour : public ReturningPanel {
public:
    Ref<ui::Text> companyProgress;
    Ref<ui::Text> gameTypeLoaderCaption;
    Ref<ui::Text> gameTypeLoaderDescription;
    Ref<SceneObject> lockedByHangarInfoForTDM;
    Ref<ui::Text> unlockByHangarTDMRequirementText;
    int minRequiredRankForDM = 0;
    ui::Sprite minRequiredRankForDMIcon;
    Ref<SceneObject> lockedByRankInfoForDM;
    Ref<SceneObject> lockedByHangarInfoForDM;
    Ref<ui::Text> unlockByRankDMRequirementText;
    Ref<ui::Text> unlockByHangarDMRequirementText;
    Ref<ui::Text> unlockDMRequirementRankAsText;
    Ref<ui::Image> unlockDMRequirementImage;
    Ref<SceneObject> loadingCancelButton;
    Ref<ui::Button> playTDMButton;

    void PlaySelectedGame(Ref<MainMenuUiPlayGameItem> item);
    // Names the mode on the loading overlay.
    void SetLabels(GameTypeMode game);
    void PlayTutorial();
    void PlaySurvival();
    void PlayOnline();
    void PlayOnlineTDM();
    void PlayCampaign();
    bool IsPlayerAbleToPlayDMbyRank() const;

    static void Describe(Type<MainMenuUiPlayGamePanelBehaviour>& type);

private:
    void OnEnable() override;
    void ShowLocks();
    void StartFirstBattle();
    void SetLabelTerms(const std::string& caption, const std::string& description);
    void ChooseDeathmatch();
    void ChooseTeamDeathmatch();
    void AskToFlyWithOneAircraft(const char* headerTerm, std::function<void()> play);
    void Launch(void (Hangar::*start)());
};

// One mode's button on the play screen.
class MainMenuUiPlayGameItem : public Component {
public:
    GameTypeMode GameMode{};
    Ref<ui::Text> _recordText;
    // Shown on an online mode while there is no connection.
    Ref<SceneObject> _error;

    void PlayGame();
    void CustomGames();

    static void Describe(Type<MainMenuUiPlayGameItem>& type);

private:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace vantorra
