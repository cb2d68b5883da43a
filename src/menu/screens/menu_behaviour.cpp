/*
 * Turns the requested menu screen into visible panels. The Open methods only write a state into
 * MainMenuUiState; OnFrame reads it, PanelIdOf maps it to a panel id, and OpenPanel shows that
 * panel, closes the others and sets the two buttons. Because this repeats every frame, a lasting
 * change of screen has to go through the state.
 */
#include "menu/screens/menu_behaviour.h"

#include "battle_ui/overlay/screen_fade.h"
#include "menu/menu_support.h"
#include "menu/meta/dropbox.h"
#include "menu/play/loading_overlay.h"
#include "meta/daily_rewards/daily_reward.h"
#include "platform/base/application.h"
#include "platform/base/strings.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"
#include "platform/ui/control.h"

namespace vantorra {
namespace {

constexpr std::string_view kMainPanel = "MainMenu";
constexpr std::string_view kPlayPanel = "PlayGame";

// Empty for a state that leaves the panels as they are.
std::string PanelIdOf(UserInterfaceState state) {
    switch (state) {
        case UserInterfaceState::Nothing:
        case UserInterfaceState::StarterPackage: return "";
        case UserInterfaceState::Connection: return "LoadingMain";
        case UserInterfaceState::DailyReward: return "DailyRewards";
        case UserInterfaceState::Challenges: return "DailyChallenges";
        case UserInterfaceState::GamepadRedind: return "GamepadRebindWindow";
        default: break;
    }
    // A state without a case of its own uses its enum name as the id. A name that reads as a
    // number gives the empty id, which spares OpenPanel a lookup that would throw.
    const std::string name = ToString(state);
    return TryParseEnum<UserInterfaceState>(name) && !strings::TryParseInt(name) ? name : "";
}

}  // namespace

void MainMenuUiPanel::Describe(Type<MainMenuUiPanel>& type) {
    DESCRIBE_FIELDS(Panel, AdditionPanels, IgnoreHidding, isMainPanel);
}

void MainMenuUiPanel::PanelState(bool state, bool force) const {
    if (IgnoreHidding && !force) return;
    Panel->SetActive(state);
    // Closing ends here and leaves the additions as they are; one that is also in PanelsList is
    // dealt with by the loop in OpenPanel.
    if (!state) return;
    for (const Ref<SceneObject>& addition : AdditionPanels) {
        addition->SetActive(true);
    }
}

REGISTER_COMPONENT(MainMenuUiBehaviour);

void MainMenuUiBehaviour::Describe(Type<MainMenuUiBehaviour>& type) {
    DESCRIBE_FIELDS(MainButton, BackButton, PanelsList);
    DESCRIBE_OPERATIONS(GoBack, OpenSettings, OpenBonusesWindow, OpenRateUsWindow, OpenRenameWindow,
                        OpenSocialPackageWindow, OpenSpecialDealPackageWindow, OpenPremiumMenuWindow);
    DESCRIBE_OPERATIONS(OpenPhotoMode, OpenChallenges, OpenExchange, OpenCampagin, OpenGamepadRebind, OpenRoundStats,
                        OpenSeasonRewardWindow, CloseSeasonRewardPanel, OpenFeedback, BackToMainFromLoader);
}

void MainMenuUiBehaviour::OnCreate() {
    Instance = this;
    _uiStateBehaviour = Find<MainMenuUiState>();
    MainButton->Object().SetActive(true);
    BackButton->Object().SetActive(false);
}

void MainMenuUiBehaviour::OnFrame() {
    if (!_uiStateBehaviour) throw NullReferenceError("MainMenuUiState controller is missed");
    // ChangeState with false skips the fade for one switch: the next frame opens the panel without
    // it, then the flag returns to true. Later frames find the panel already active and do not
    // fade either.
    const bool fades = _uiStateBehaviour->GetFadeoutChangeState();
    OpenPanel(PanelIdOf(_uiStateBehaviour->UiState()), true, fades, false);
    if (!fades) _uiStateBehaviour->SetFadeoutChangeState(true);
}

const MainMenuUiPanel* MainMenuUiBehaviour::GetPanelById(std::string_view panelId) const {
    for (const MainMenuUiPanel& panel : PanelsList) {
        if (panel.GetPanelId() == panelId) return &panel;
    }
    log::Error(fmt::format("Cant find ui panel by name: {}", panelId));
    return nullptr;
}

const MainMenuUiPanel* MainMenuUiBehaviour::OpenPanel(std::string_view panelId, bool closeAllOtherPanels, bool fadeOut,
                                                      bool force) {
    if (panelId.empty()) return nullptr;
    if (panelId != kMainPanel && MainMenuDropbox::Instance) MainMenuDropbox::Instance->ForceHide();

    // Looked up before the loop, so an unknown id throws while the panels are still as they were.
    const MainMenuUiPanel* target = GetPanelById(panelId);
    if (target == nullptr) throw NullReferenceError(fmt::format("Current panel by ID: {} is null", panelId));

    for (const MainMenuUiPanel& panel : PanelsList) {
        if (closeAllOtherPanels && panel.GetPanelId() != panelId) {
            // A listed panel that the target names as an addition is opened here instead of
            // closed, so the result does not depend on the order of PanelsList.
            panel.PanelState(target->AdditionPanels.Contains(panel.Panel), force);
            continue;
        }
        // Tested before the panel is opened. OnFrame comes here every frame, and without the test
        // the fade would start anew each time.
        if (fadeOut && !panel.GetPanelState()) ScreenFade::FadeOut(FADEOUTSPEED);
        panel.OpenPanel(force);
        _currentPanel = &panel;
    }
    ShowButtons(panelId == kMainPanel);
    return target;
}

// Unless the state is changed too, the next OnFrame opens its panel again; Nothing and
// StarterPackage are exceptions, as they map to no panel.
void MainMenuUiBehaviour::CloseAllPanels(bool force) {
    for (const MainMenuUiPanel& panel : PanelsList) {
        panel.ClosePanel(force);
    }
    ShowButtons(true);
}

// A newcomer is led straight into a first battle, and gets neither button.
void MainMenuUiBehaviour::ShowButtons(bool onMainScreen) {
    const bool isNewcomer = !menu::HasBeenInBattle();
    MainButton->Object().SetActive(onMainScreen && !isNewcomer);
    BackButton->Object().SetActive(!onMainScreen && !isNewcomer);
}

void MainMenuUiBehaviour::CloseSeasonRewardPanel() {
    _uiStateBehaviour->ChangeState(UserInterfaceState::MainMenu, false);
}

void MainMenuUiBehaviour::OpenFeedback() {
    device::OpenAddress(menu::SiteAddress(fmt::format("/feedback?ver={}&subject=Vantorra", application::Version())));
}

// An id that is not listed is logged and otherwise ignored, whereas OpenPanel throws.
void MainMenuUiBehaviour::ForceClose(std::string_view panelId) {
    if (const MainMenuUiPanel* panel = GetPanelById(panelId)) panel->ClosePanel(true);
}

void MainMenuUiBehaviour::ClosePanelsUnderLoader() {
    // The state change below closes panels without force, which passes over one with IgnoreHidding
    // set, so these two are forced shut first.
    ForceClose(kPlayPanel);
    ForceClose("CustomGames");
    log::Info("ClosePanelsUnderLoader");
    _uiStateBehaviour->ChangeState(UserInterfaceState::MainMenu, false);
}

void MainMenuUiBehaviour::BackToMainFromLoader() {
    Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading(false);
    _uiStateBehaviour->ChangeState(UserInterfaceState::MainMenu, false);
    ForceClose(kPlayPanel);
}

// Ends without waiting unless the results are showing. After that, going from RoundStats to
// Settings keeps it waiting; it ends on MainMenu or when Instance is empty, so it does not wait on
// a menu that is gone.
Routine MainMenuUiBehaviour::WaitOutResults() {
    const auto isOn = [](UserInterfaceState screen) {
        return Instance && Instance->_uiStateBehaviour->UiState() == screen;
    };
    if (!isOn(UserInterfaceState::RoundStats)) co_return;
    while (Instance && !isOn(UserInterfaceState::MainMenu)) {
        co_await NextFrame();
    }
}

bool MainMenuUiBehaviour::isLoading() const {
    return Find<MainMenuUiLoadingBoxBehaviour>()->IsLoading();
}

}  // namespace vantorra
