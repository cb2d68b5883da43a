#pragma once

#include "menu/menu_fwd.h"
#include "menu/screens/menu_state.h"
#include "platform/scene/component.h"

namespace vantorra {

// One screen that the menu can switch to. The name of its object is its id.
struct MainMenuUiPanel {
    Ref<SceneObject> Panel;
    // Shown together with the panel.
    List<Ref<SceneObject>> AdditionPanels;
    // Only a forced open or close changes it.
    bool IgnoreHidding = false;
    bool isMainPanel = false;

    void PanelState(bool state, bool force) const;
    void OpenPanel(bool force) const { PanelState(true, force); }
    void ClosePanel(bool force) const { PanelState(false, force); }
    const std::string& GetPanelId() const { return Panel->Name(); }
    bool GetPanelState() const { return Panel->IsActiveSelf(); }
    bool IsMainPanel() const { return isMainPanel; }

    static void Describe(Type<MainMenuUiPanel>& type);
};

// The menu's screen switcher, on the menu's canvas. Every frame it shows the panel of the requested state and closes
// the others, so opening a listed panel without changing the state is undone at once.
class MainMenuUiBehaviour : public Component {
public:
    static constexpr float FADEOUTSPEED = 1;
    static inline Ref<MainMenuUiBehaviour> Instance;

    Ref<ui::Button> MainButton;
    Ref<ui::Button> BackButton;
    List<MainMenuUiPanel> PanelsList;

    Ref<MainMenuUiState> UiStageBehavoir() const { return _uiStateBehaviour; }
    // These three answer null for no panel.
    const MainMenuUiPanel* GetCurrentPanel() const { return _currentPanel; }
    const MainMenuUiPanel* GetPanelById(std::string_view panelId) const;
    const MainMenuUiPanel* OpenPanel(std::string_view panelId, bool closeAllOtherPanels, bool fadeOut, bool force);
    void CloseAllPanels(bool force);

    void GoBack() { Open(UserInterfaceState::MainMenu); }
    void OpenSettings() { Open(UserInterfaceState::Settings); }
    void OpenBonusesWindow() { Open(UserInterfaceState::Bonuses); }
    void OpenRateUsWindow() { Open(UserInterfaceState::RateUs); }
    void OpenRenameWindow() { Open(UserInterfaceState::Rename); }
    void OpenSocialPackageWindow() { Open(UserInterfaceState::SocialPackage); }
    void OpenSpecialDealPackageWindow() { Open(UserInterfaceState::NoAdsPackage); }
    void OpenPremiumMenuWindow() { Open(UserInterfaceState::PremiumMenu); }
    void OpenPhotoMode() { Open(UserInterfaceState::PhotoMode); }
    void OpenChallenges() { Open(UserInterfaceState::Challenges); }
    void OpenExchange() { Open(UserInterfaceState::Exchange); }
    void OpenCampagin() { Open(UserInterfaceState::Campagin); }
    void OpenGamepadRebind() { Open(UserInterfaceState::GamepadRedind); }
    void OpenRoundStats() { Open(UserInterfaceState::RoundStats); }
    void OpenSeasonRewardWindow() { Open(UserInterfaceState::SeasonReward); }
    void CloseSeasonRewardPanel();
    void OpenFeedback();

    // The hand-over to and from the loading overlay.
    void ClosePanelsUnderLoader();
    void BackToMainFromLoader();
    bool isLoading() const;
    // For whatever opens by itself: if a battle's results are showing, waits until the player is back on the main
    // screen.
    static Routine WaitOutResults();

    static void Describe(Type<MainMenuUiBehaviour>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Open(UserInterfaceState state) { _uiStateBehaviour->ChangeState(state, true); }
    void ForceClose(std::string_view panelId);
    void ShowButtons(bool onMainScreen);

    const MainMenuUiPanel* _currentPanel = nullptr;
    Ref<MainMenuUiState> _uiStateBehaviour;
};

}  // namespace vantorra
