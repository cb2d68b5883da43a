/*
 * Controls when the score panel is open and keeps the team HUD up to date. PrepareForRound waits
 * for a room to learn the round type, and until then the panel acts as in a plain deathmatch.
 * After that, OnFrame refills the table while it is open and, in a team round, copies the room's
 * scores to the HUD and refreshes clock and markers once a second. The buttons' operations hand
 * over to the battle UI, the local vehicle or the wallet.
 */
#include "battle_ui/panels/score_table.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/panels/refuel_offer.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "menu/messages/exit_box.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/player.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"
#include "profile/economy/currency_behaviour.h"
#include "profile/ks_player_info.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kMarkerRefreshSeconds = 1;

int LocalTeam() {
    return GetPropertyAsIntDef(Relay().LocalPlayer(), CustomProperties::TEAM, 0);
}

// Those still to be taken, and the one in the air.
int AircraftLeft(const relay::PlayerRef& player) {
    const int total = GetPropertyAsIntDef(player, CustomProperties::TOTAL_HELICOPTERS, 0);
    const Ref<Player> pilot =
        NetworkManager::Instance ? NetworkManager::Instance->GetPlayerByActorID(player->Id()) : nullptr;
    // A player who has not published a number of aircraft, or has no Player object here, adds
    // nothing to the markers.
    if (total == 0 || !pilot) return 0;
    const bool isFlying = pilot->Vehicle && !pilot->Vehicle->Vehicle_GetDeathStatus();
    // The aircraft in the air is already among those taken, so it is added back: with 4 in all, 2
    // taken and one of them flying, 3 are left.
    return total - GetPropertyAsIntDef(player, CustomProperties::RESPAWNED_HELICOPTERS, 0) + (isFlying ? 1 : 0);
}

}  // namespace

REGISTER_COMPONENT(ScoreUiBehaviour);

void ScoreUiBehaviour::Describe(Type<ScoreUiBehaviour>& type) {
    // It has to know the round before the window manager starts.
    type.Order(-1);
    DESCRIBE_FIELDS(_scoresButton, _scoresTDMButton, myTeamScore, enemyTeamScore, remainingTimeText, myTeamHelicopters,
                    enemyTeamHelicopters, respawnMarkerWidth, respawnMarkerHeight);
    DESCRIBE_FIELDS(_scorePanel, _table, _rightTable, _rightPart, _firstTableElement, closeButton, leaveButton,
                    background, _gameTitle, _playerCountLabel, _serverName, exitMessageBox, _teamSquadPanel);
    DESCRIBE_FIELDS(_team1Score, _team2Score, _teamNames);
    DESCRIBE_OPERATIONS(CalLExit, ToSpectator, CallRefuel);
    DESCRIBE_PROPERTIES(ScorePanelActive);
}

void ScoreUiBehaviour::OnStart() {
    StateScorePanel(false, false);
    _rightPart->SetActive(false);
    StartRoutine(PrepareForRound());
}

// A battle scene that was opened directly has no room yet, and so no round type.
Routine ScoreUiBehaviour::PrepareForRound() {
    EnableDisableScorePanel(false);
    while (!Relay().InRoom()) {
        co_await NextFrame();
    }
    _currentRoundType = Utilities::GetRoundType();
    for (const Ref<ui::Text>& name : _teamNames) {
        name->Object().SetActive(IsTeamRound());
    }
    // Called a second time because the choice between the two score buttons and the squad panel
    // depends on the round type, which was not known at the first call.
    EnableDisableScorePanel(false);
}

void ScoreUiBehaviour::OnFrame() {
    if (ScorePanelActive()) ForcedUpdate();
    const relay::RoomRef room = Relay().CurrentRoom();
    // Until the room carries Alpha's score and the local player a team, there is nothing to say
    // which side is whose, so the HUD is left alone.
    if (!IsTeamRound() || !room || !room->Properties().Contains(ToString(CustomProperties::TEAM_ALPHA))) return;
    if (!Relay().LocalPlayer()->Properties().Contains(ToString(CustomProperties::TEAM))) return;

    UpdateTeamScores();
    respawnedHelicoptersDisplayTimer += time::Delta();
    if (respawnedHelicoptersDisplayTimer < kMarkerRefreshSeconds) return;
    respawnedHelicoptersDisplayTimer = 0;
    UpdateRespawnMarkers();
}

void ScoreUiBehaviour::StateScorePanel(bool state, bool disableExitAndLeave) {
    _scorePanel->SetActive(state);
    // With the flag false, the two buttons keep their state; they are never switched on here.
    // EnableDisableScorePanel is the one that shows them.
    if (!disableExitAndLeave) return;
    closeButton->SetActive(false);
    leaveButton->SetActive(false);
}

void ScoreUiBehaviour::EnableDisableScorePanel(bool enable) {
    _scorePanel->SetActive(enable);
    closeButton->SetActive(enable);
    leaveButton->SetActive(enable);
    background->SetEnabled(enable);

    // The score buttons belong to live play, and at most one of them is shown, according to the
    // round type.
    const bool isLive = BattleUIManager::Instance->CurrentState == InGameStateWindowEnum::Game;
    if (_scoresButton) _scoresButton->Object().SetActive(isLive && !IsTeamRound());
    if (_scoresTDMButton) _scoresTDMButton->Object().SetActive(isLive && IsTeamRound());
    if (_teamSquadPanel) _teamSquadPanel->SetActive(IsTeamRound());
}

// The end table cannot be closed or left by its own buttons, so both are hidden.
void ScoreUiBehaviour::OpenEndLevelScores() {
    StateScorePanel(true, true);
    background->SetEnabled(true);
}

void ScoreUiBehaviour::UpdateTeamScores() {
    const auto scoreOf = [](bool isAlpha) {
        const CustomProperties key = isAlpha ? CustomProperties::TEAM_ALPHA : CustomProperties::TEAM_BRAVO;
        return std::to_string(GetPropertyAsIntDef(Relay().CurrentRoom(), key, 0));
    };
    // The first score is the local player's side and the second the other. For a player of team 1,
    // the first call gets false and reads Bravo, and the second gets true and reads Alpha.
    _team1Score->SetText(scoreOf(LocalTeam() == 0));
    _team2Score->SetText(scoreOf(LocalTeam() == 1));
    myTeamScore->SetText(_team1Score->GetText());
    enemyTeamScore->SetText(_team2Score->GetText());
}

void ScoreUiBehaviour::UpdateRespawnMarkers() {
    // Cleared first because UpdateTimer writes nothing when no time remains or the round has not
    // started; the old clock would otherwise stay.
    _serverName->SetText("");
    remainingTimeText->SetText("");

    int mine = 0;
    int theirs = 0;
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    // Without a vehicle of one's own the round counts as started. Before the start both counts
    // stay 0, which shrinks the markers to no width.
    if (!vehicle || vehicle->IsRoundStarted()) {
        UpdateTimer();
        for (const relay::PlayerRef& player : Relay().Players()) {
            // A player is on my side if both of us are in team 0 or both are not.
            const bool isAlpha = GetPropertyAsIntDef(player, CustomProperties::TEAM, 0) == 0;
            (isAlpha == (LocalTeam() == 0) ? mine : theirs) += AircraftLeft(player);
        }
    }
    // The count is shown by width: 3 aircraft at a marker width of 20 make the image 60 wide.
    myTeamHelicopters->Get<ui::Box>()->at.size = Vec2(respawnMarkerWidth * mine, respawnMarkerHeight);
    enemyTeamHelicopters->Get<ui::Box>()->at.size = Vec2(respawnMarkerWidth * theirs, respawnMarkerHeight);
}

void ScoreUiBehaviour::UpdateTimer() {
    const int remaining = GetPropertyAsIntDef(Relay().CurrentRoom(), CustomProperties::REMAINING_TIMELIMIT_TIME, 0);
    if (remaining < 1) return;
    // For example, 125 seconds give 2 minutes and 5 seconds, shown as 2:05.
    const int minutes = remaining / 60 % 60;
    const int seconds = remaining % 60;
    const std::string time = text::Translate("TIME_PACK_FORMAT_NO_H", remaining / 3600, minutes, seconds);
    _serverName->SetText("<color=white>" + text::Translate("RoundRemainingTime", time) + "</color>");
    remainingTimeText->SetText(text::Format("{0}:{1:D2}", minutes, seconds));
}

void ScoreUiBehaviour::CalLExit() {
    // The in-game windows are closed even if there is no exit box to open.
    BattleUIManager::Instance->SwitchState(InGameStateWindowEnum::CloseAll);
    if (!exitMessageBox) return;
    background->SetEnabled(false);
    exitMessageBox->SetExit(true);
}

void ScoreUiBehaviour::ToSpectator() {
    if (const Ref<VehShip> vehicle = GameMode::LocalVehicle()) vehicle->SetIsObserver(true);
    StateScorePanel(false, false);
}

void ScoreUiBehaviour::CallRefuel() {
    const Ref<LeaveBattleBehaviour> leave = Find<LeaveBattleBehaviour>();
    // All conditions are tested before anything is changed, so a refused request costs nothing and
    // adds no fuel. The lines below rely on this for the tank and the wallet.
    if (!CanBuyRefuel() || !leave) return;
    LocalFuel()->RefuelPayed();
    CurrencyBehaviour::Instance->SpendCurrency(CurrencyType::HARD, KS_PlayerInfo::instance->BattleRefuelPrice);
    // Having bought fuel, the player no longer has to leave the battle.
    leave->StopLeaving();
}

}  // namespace vantorra
