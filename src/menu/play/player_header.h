#pragma once

#include "menu/screens/panel_base.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class PlayerName;

// The pilot's name, rank and experience above the hangar. Its play button is the gate to the play screen.
class MainMenuUiPlayerPanelBehaviour : public MainMenuUiPanelBase {
public:
    Ref<ui::Text> _playerNameText;
    Ref<ui::Text> _levelExpirienceText;
    Ref<ui::Text> _rankText;
    Ref<ui::Text> _playerLevelText;
    Ref<ui::Image> _playerRankImage;
    Ref<ui::Slider> _playerExpirienceSlider;
    Ref<ui::Text> timerText;
    Ref<SceneObject> timerObject;
    List<Ref<SceneObject>> objectsToHideForNewbie;

    // Opens the play screen if the hangar is fit for a battle.
    void PlayGame();
    void GotoPremiumMenu();
    int GetLevel() const;
    // That of the level at the first call.
    ui::Sprite RankSprite();

    static void Describe(Type<MainMenuUiPlayerPanelBehaviour>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void ShowStarterPackTimer();
    void ShowRank();

    Ref<KS_Customizer> _customizer;
    Ref<PlayerName> _playerName;
    Ref<CurrencyBehaviour> _currencyBehaviour;
    ui::Sprite _rankSprite;
    Ref<MainMenuUiState> _uiStateBehaviour;
};

}  // namespace vantorra
