/*
 * Runs the screen where the player picks a game mode. Opening it refreshes the campaign progress
 * and the locks, and sends a player who has never been in battle straight into a team deathmatch.
 * A click on a MainMenuUiPlayGameItem goes to PlaySelectedGame, which sets the loader's labels and
 * applies the mode's conditions. The modes that start from there end in Launch, which calls the
 * matching Hangar method and raises the loading overlay.
 */
#include "menu/play/play_screen.h"

#include "core/round_type.h"
#include "menu/menu_support.h"
#include "menu/play/loading_overlay.h"
#include "menu/screens/menu_state.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/advisor/advisor.h"
#include "modes/campaign/campaign.h"
#include "modes/campaign/mission_info.h"
#include "net/hangar.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

constexpr int kAircraftForOnlineBattle = 2;
constexpr const char* kDeathmatch = "Death Match";
constexpr const char* kTeamDeathmatch = "Team Death Match";
constexpr const char* kTwoAircraftRequired = "MIN_TWO_HELICOPTERS_REQUIRED";

}  // namespace

REGISTER_COMPONENT(MainMenuUiPlayGamePanelBehaviour);

void MainMenuUiPlayGamePanelBehaviour::Describe(Type<MainMenuUiPlayGamePanelBehaviour>& type) {
    type.Base<ReturningPanel>();
    DESCRIBE_FIELDS(companyProgress, gameTypeLoaderCaption, gameTypeLoaderDescription, lockedByHangarInfoForTDM,
                    unlockByHangarTDMRequirementText, minRequiredRankForDM, minRequiredRankForDMIcon,
                    lockedByRankInfoForDM, lockedByHangarInfoForDM);
    DESCRIBE_FIELDS(unlockByRankDMRequirementText, unlockByHangarDMRequirementText, unlockDMRequirementRankAsText,
                    unlockDMRequirementImage, loadingCancelButton, playTDMButton);
}

void MainMenuUiPlayGamePanelBehaviour::OnEnable() {
    companyProgress->SetText(
        text::Translate("CAMPAIGN_COMPLETION", CampaginManager::Instance->CurrentCampaginProgress()));
    // The locks are more than decoration: ChooseDeathmatch and ChooseTeamDeathmatch read their
    // active state to decide whether to ask first, so they must be set before a mode is chosen.
    ShowLocks();
    if (!menu::HasBeenInBattle()) StartFirstBattle();
}

void MainMenuUiPlayGamePanelBehaviour::ShowLocks() {
    const bool lacksRank = !IsPlayerAbleToPlayDMbyRank();
    lockedByRankInfoForDM->SetActive(lacksRank);
    unlockByRankDMRequirementText->SetText(text::Translate("NeedRankToUnlockGameMode", minRequiredRankForDM));
    unlockDMRequirementRankAsText->SetText(std::to_string(minRequiredRankForDM));
    unlockDMRequirementImage->sprite = minRequiredRankForDMIcon;

    const bool lacksAircraft = PlayerInventory::Instance->GetHowManyShipsInHangar() < kAircraftForOnlineBattle;
    // Deathmatch shows one lock at a time, and rank comes first. A player with one aircraft and
    // too low a rank sees the rank lock there, but the hangar lock on team deathmatch.
    lockedByHangarInfoForDM->SetActive(lacksAircraft && !lacksRank);
    lockedByHangarInfoForTDM->SetActive(lacksAircraft);
    unlockByHangarDMRequirementText->SetTerm(kTwoAircraftRequired);
    unlockByHangarTDMRequirementText->SetTerm(kTwoAircraftRequired);
}

void MainMenuUiPlayGamePanelBehaviour::StartFirstBattle() {
    Advisor::Instance->SetEnabled(false);
    Advisor::Instance->marker->Object().SetActive(false);
    // Raises the button's own click event, so the first battle takes the same path as a press by
    // the player. The advisor is switched off beforehand, and the cancel button is hidden
    // afterwards.
    playTDMButton->onClick.Raise();
    loadingCancelButton->SetActive(false);
}

bool MainMenuUiPlayGamePanelBehaviour::IsPlayerAbleToPlayDMbyRank() const {
    // The required rank itself is enough: with a minimum of 5, level 5 may play and level 4 may
    // not.
    return KS_PlayerInfo::instance->GetLevel() >= minRequiredRankForDM;
}

void MainMenuUiPlayGamePanelBehaviour::SetLabelTerms(const std::string& caption, const std::string& description) {
    gameTypeLoaderCaption->SetTerm(caption);
    gameTypeLoaderDescription->SetTerm(description);
}

void MainMenuUiPlayGamePanelBehaviour::SetLabels(GameTypeMode game) {
    switch (game) {
        case GameTypeMode::TUTORIAL: SetLabelTerms("TUTORIAL", "GAMEMODE1_DESC"); break;
        case GameTypeMode::SURVIVAL: SetLabelTerms("TRAINING", "GAMEMODE1_DESC"); break;
        case GameTypeMode::ONLINE: SetLabelTerms(kDeathmatch, "GAMEMODE2_DESC"); break;
        case GameTypeMode::TDM: SetLabelTerms(kTeamDeathmatch, "GAMEMODE3_DESC"); break;
        case GameTypeMode::STORY:
            // These team deathmatch labels are the fallback. They stay only when there is no
            // current mission; otherwise the mission's own name and message replace them.
            SetLabelTerms(kTeamDeathmatch, "GAMEMODE3_DESC");
            if (const MissionInfo* mission = CampaginManager::Instance->CurrentMission) {
                SetLabelTerms(mission->GetTypeInfo()->MissionNameUnlocal(),
                              mission->GetTypeInfo()->MissionMessageUnlocal());
            }
            break;
    }
}

void MainMenuUiPlayGamePanelBehaviour::PlaySelectedGame(Ref<MainMenuUiPlayGameItem> item) {
    // The labels are set before the mode starts, so the loader has its caption by the time the
    // overlay appears.
    SetLabels(item->GameMode);
    switch (item->GameMode) {
        case GameTypeMode::TUTORIAL: PlayTutorial(); break;
        case GameTypeMode::SURVIVAL: PlaySurvival(); break;
        case GameTypeMode::ONLINE: ChooseDeathmatch(); break;
        case GameTypeMode::TDM: ChooseTeamDeathmatch(); break;
        // A story item only sets the labels here; PlayCampaign is the separate method that
        // launches the campaign.
        case GameTypeMode::STORY: break;
    }
}

void MainMenuUiPlayGamePanelBehaviour::ChooseDeathmatch() {
    // Rank is a firm condition and ends with a message, while too few aircraft only leads to a
    // question that the player can accept.
    if (!IsPlayerAbleToPlayDMbyRank()) {
        menu::Tell(text::Translate(kDeathmatch), text::Translate("RankIncreasedByCompletingLevels"));
    } else if (lockedByHangarInfoForDM->IsActiveSelf()) {
        AskToFlyWithOneAircraft(kDeathmatch, [this] { PlayOnline(); });
    } else {
        PlayOnline();
    }
}

void MainMenuUiPlayGamePanelBehaviour::ChooseTeamDeathmatch() {
    // The first battle skips the question, because StartFirstBattle opens it without the player
    // having chosen anything.
    if (menu::HasBeenInBattle() && lockedByHangarInfoForTDM->IsActiveSelf()) {
        AskToFlyWithOneAircraft(kTeamDeathmatch, [this] { PlayOnlineTDM(); });
    } else {
        PlayOnlineTDM();
    }
}

// The callers' callbacks capture the panel itself, so it has to outlive the open question.
void MainMenuUiPlayGamePanelBehaviour::AskToFlyWithOneAircraft(const char* headerTerm, std::function<void()> play) {
    menu::Ask(text::Translate(headerTerm),
              text::Translate(kTwoAircraftRequired) + "\n" + text::Translate("CONTINUE_ANYWAY"), play);
}

// Takes the Hangar method as a member pointer so that all modes share one way to start. The
// overlay call is the version without a message, which leaves the overlay's heading and its
// wheel's isLoading flag as they were.
void MainMenuUiPlayGamePanelBehaviour::Launch(void (Hangar::*start)()) {
    if (const Ref<Hangar> matchmaking = Find<Hangar>()) std::invoke(start, *matchmaking);
    Find<MainMenuUiLoadingBoxBehaviour>()->StateLoading(true);
}

void MainMenuUiPlayGamePanelBehaviour::PlayTutorial() {
    Launch(&Hangar::PlayTutorialGame);
}

void MainMenuUiPlayGamePanelBehaviour::PlaySurvival() {
    Launch(&Hangar::PlaySutvivalGame);
}

void MainMenuUiPlayGamePanelBehaviour::PlayOnline() {
    Launch(&Hangar::QuickNetworkGame);
}

void MainMenuUiPlayGamePanelBehaviour::PlayOnlineTDM() {
    Launch(&Hangar::QuickNetworkGameTDM);
}

void MainMenuUiPlayGamePanelBehaviour::PlayCampaign() {
    Launch(&Hangar::PlayCampaign);
}

REGISTER_COMPONENT(MainMenuUiPlayGameItem);

void MainMenuUiPlayGameItem::Describe(Type<MainMenuUiPlayGameItem>& type) {
    DESCRIBE_FIELDS(GameMode, _recordText, _error);
    DESCRIBE_OPERATIONS(PlayGame, CustomGames);
}

void MainMenuUiPlayGameItem::OnStart() {
    // Only the survival item shows a record, so the items of other modes can do without
    // _recordText.
    if (GameMode != GameTypeMode::SURVIVAL) return;
    const StatisticLabel* record = StatisticTracker::Instance->GetLabel(StatisticTracker::SURVIVAL_STAT);
    // A missing statistic is reported here, before the record is read through the pointer.
    if (record == nullptr) RaiseNullReference();
    _recordText->SetText(std::to_string(record->_value));
}

void MainMenuUiPlayGameItem::OnFrame() {
    if (GameMode != GameTypeMode::ONLINE && GameMode != GameTypeMode::TDM) return;
    // Being connected isn't enough, as the relay can also be in offline mode. The state is polled
    // every frame, so the button follows a connection that drops or returns while the screen is
    // open.
    const bool isOffline = !Relay().IsConnected() || Relay().IsOffline();
    Get<ui::Button>()->interactable = !isOffline;
    // The error widget is optional, but an item of either online mode needs a button on its own
    // object.
    if (_error) _error->SetActive(isOffline);
}

void MainMenuUiPlayGameItem::PlayGame() {
    // The flag is shared by the whole Hangar class and is cleared before the launch, so a value
    // left from an earlier game doesn't carry over into this one.
    Hangar::isBreak = false;
    Find<MainMenuUiPlayGamePanelBehaviour>()->PlaySelectedGame(this);
}

void MainMenuUiPlayGameItem::CustomGames() {
    Find<MainMenuUiState>()->Open(UserInterfaceState::CustomGames);
}

}  // namespace vantorra
