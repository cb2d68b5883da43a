/*
 * Fills the form for a custom match and turns it into a room request. OnStart fills the map and
 * round lists, a change of map updates the picture and the level notice, and OnTryStartGame reads
 * the form, labels the loading screen, equips the prescribed items and asks Hangar for the match.
 * The notice doubles as the lock: while it is active, no match can be started.
 */
#include "menu/custom_games/create_game.h"

#include "menu/custom_games/loader_labels.h"
#include "menu/play/loading_overlay.h"
#include "menu/screens/menu_state.h"
#include "menu/widgets/arrow_button.h"
#include "meta/tournament/prescribed_items.h"
#include "meta/tournament/tournament.h"
#include "modes/campaign/campaign.h"
#include "modes/game_mode.h"
#include "modes/level_system.h"
#include "net/custom_properties.h"
#include "net/hangar.h"
#include "platform/scene/type.h"
#include "platform/text/localization.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

ArrowButtonContent EntryFor(const std::string& term) {
    // The untranslated term is kept as the entry's name, because maps and round types are looked
    // up and compared by it; the translation is for display.
    return {term, text::Translate(term)};
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiCreateGame);

void MainMenuUiCreateGame::Describe(Type<MainMenuUiCreateGame>& type) {
    type.Base<MainMenuUiPanelBase>();
    DESCRIBE_FIELDS(ServerName, Password, RoundTypeButton, GameMapButton, _tournamentEnabledToggle,
                    _tournamentOptionToggle, MapIcon, gameTypeLoaderCaption, gameTypeLoaderDescription,
                    requirePlayerLevel, requirePlayerLevelText);
    DESCRIBE_OPERATIONS(OnTryStartGame, OnServerNameEntered, OnPasswordEntered);
}

void MainMenuUiCreateGame::OnStart() {
    // Set before the lists are filled, so that the selection of a map below can already reach
    // OnMapChanged.
    GameMapButton->OnContenChanged = WhileAlive([this](const ArrowButtonContent& map) { OnMapChanged(map); });
    for (const Level& level : Find<LevelSystem>()->LevelList) {
        // A map without the ONLINE mode is not offered here.
        if (level._gameModes.Contains(GameTypeMode::ONLINE)) GameMapButton->Content.Add(EntryFor(level._levelName));
    }
    for (const RoundType roundType : {RoundType::KS_DEATHMATCH, RoundType::KS_TEAMDEATHMATCH}) {
        RoundTypeButton->Content.Add(EntryFor(ToString(roundType)));
    }
    RoundTypeButton->SelectFirst();
    GameMapButton->SelectLast();
    // Only a suggestion: the field is read again when the match is started.
    ServerName->SetText(Hangar::GenerateRandomRoomName());
}

void MainMenuUiCreateGame::OnFrame() {
    // The switch keeps its state while hidden; the layout takes the equipment it shows down with the tournament.
    _tournamentOptionToggle->Object().SetActive(_tournamentEnabledToggle->IsOn());
}

void MainMenuUiCreateGame::OnMapChanged(const ArrowButtonContent& content) {
    const Ref<LevelSystem> catalogue = Find<LevelSystem>();
    const Level* level = catalogue->GetLevelByName(content.Name);
    if (MapIcon) MapIcon->sprite = level ? level->_mapSplash : ui::Sprite();
    // For an unknown map the picture has been emptied, but the level notice stays as it was.
    if (!level) return;
    const bool isLocked = !catalogue->IsMapAvailable(content.Name);
    requirePlayerLevel->SetActive(isLocked);
    // The number is written only for a locked map; otherwise the notice is hidden and its old text
    // does not matter.
    if (isLocked) requirePlayerLevelText->SetText(std::to_string(level->minPlayerLevel));
}

void MainMenuUiCreateGame::OnTryStartGame() {
    if (requirePlayerLevel->IsActiveSelf()) return;
    const bool isTeamRound = RoundTypeButton->CurrentContent().Name == ToString(RoundType::KS_TEAMDEATHMATCH);
    // Translates the round type into the mode number that the loader and Hangar take. Any choice
    // but the team round becomes a deathmatch.
    const int mode = isTeamRound ? GameMode::KS_TEAMDEATHMATCH : GameMode::KS_DEATHMATCH;
    LabelLoader(mode);

    const bool isTournament = _tournamentEnabledToggle->IsOn();
    const std::string aircraft = MainMenuUiTournament::DefaultAicraft;
    const std::string guns = MainMenuUiTournament::DefaultGun;
    const std::string missiles = MainMenuUiTournament::DefaultMissiles;
    using namespace room_keys;
    // Runs for an ordinary match too, with kTournament false. The same aircraft, guns and missiles
    // go into the request below, so player and room agree.
    EquipPrescribedItems({{kTournament, isTournament}, {kAircraft, aircraft}, {kGuns, guns}, {kMissiles, missiles}});

    // Before the request: one that fails at once takes the overlay down again, and shown after it the overlay would
    // stay up.
    if (const auto overlay = Find<MainMenuUiLoadingBoxBehaviour>()) overlay->StateLoading(true);
    Hangar::Instance->CreateMatch(mode, GameMapButton->CurrentContent().Name, ServerName->GetText(),
                                  Password->GetText(), isTournament, aircraft, guns, missiles);
}

void MainMenuUiCreateGame::LabelLoader(int mode) {
    gameTypeLoaderCaption->SetTerm("CUSTOM GAME");
    NameMatchOnLoader(gameTypeLoaderCaption, gameTypeLoaderDescription, mode);
    const Ref<CampaginManager> campaign = CampaginManager::Instance;
    const MissionTypeInfo* mission =
        campaign && campaign->CurrentMission ? campaign->CurrentMission->GetTypeInfo() : nullptr;
    // Without a current mission the custom game labels stay; with one, its name and message
    // replace them.
    if (!mission) return;
    gameTypeLoaderCaption->SetTerm(mission->MissionNameUnlocal());
    gameTypeLoaderDescription->SetTerm(mission->MissionMessageUnlocal());
}

void MainMenuUiCreateGame::ReturnBack() {
    MainMenuUiPanelBase::ReturnBack();
    // Follows the base class's own step back, so that Multiplayer is the last state asked for.
    Find<MainMenuUiState>()->ChangeState(UserInterfaceState::Multiplayer, true);
}

}  // namespace vantorra
