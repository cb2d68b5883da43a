#pragma once

#include "menu/screens/panel_base.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class ArrowButton;
struct ArrowButtonContent;

// Where the player sets up a room of their own: round type, map, name, password and the tournament option.
class MainMenuUiCreateGame : public MainMenuUiPanelBase {
public:
    Ref<ui::InputField> ServerName;
    Ref<ui::InputField> Password;
    Ref<ArrowButton> RoundTypeButton;
    Ref<ArrowButton> GameMapButton;
    Ref<ui::Toggle> _tournamentEnabledToggle;
    // Opens the tournament's options. It is shown only while the option is on.
    Ref<ui::Toggle> _tournamentOptionToggle;
    Ref<ui::Image> MapIcon;
    Ref<ui::Text> gameTypeLoaderCaption;
    Ref<ui::Text> gameTypeLoaderDescription;
    // Shown while the chosen map needs a higher level, which the text gives.
    Ref<SceneObject> requirePlayerLevel;
    Ref<ui::Text> requirePlayerLevelText;

    void OnTryStartGame();
    void ReturnBack() override;
    void OnMapChanged(const ArrowButtonContent& content);
    void OnServerNameEntered() {}
    void OnPasswordEntered() {}

    static void Describe(Type<MainMenuUiCreateGame>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void LabelLoader(int mode);
};

}  // namespace vantorra
