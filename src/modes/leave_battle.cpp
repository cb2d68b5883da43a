/*
 * Runs the end of a battle as one timed routine: LeaveGame starts it, GiveUp starts it with a win
 * ruled out, and StopLeaving cancels it. The routine works out the result, shows it on the HUD,
 * freezes the vehicle, opens the scores and ends the network game. It learns why the battle ends
 * from scoreLimit, _isGivenUp and tdmMissionEndStatus, which it reads after its first wait.
 */
#include "modes/leave_battle.h"

#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/hud_system_controller.h"
#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "modes/game_mode_base.h"
#include "net/custom_properties.h"
#include "net/net_game.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kResultDelay = 0.3F;
constexpr float kResultSeconds = 3.5F;
constexpr float kScoresSeconds = 6;

// In a mission or a survival round a win by the rules does not count if the local vehicle is
// missing or dead. In other rounds a dead pilot can still win. Without rules in the scene there is
// no win.
bool HasWon(Ref<VehShip> vehicle) {
    const Ref<GameModeBase> rules = Find<GameModeBase>();
    const bool win = rules && rules->IsWin();
    const RoundType roundType = Utilities::GetRoundType();
    const bool mustSurvive = roundType == RoundType::KS_MISSION || roundType == RoundType::KS_SURVIVAL;
    const bool isDead = !vehicle || vehicle->Vehicle_GetDeathStatus();
    return win && !(mustSurvive && isDead);
}

int TeamOf(const relay::PlayerRef& player) {
    return GetPropertyAsIntDef(player, CustomProperties::TEAM, 0);
}

// A player without the property reads as 0 and so still has aircraft, which keeps the team in
// play. A team with no members counts as wiped out.
bool IsWipedOut(int team) {
    for (const relay::PlayerRef& player : Relay().Players()) {
        const bool hasAircraft = GetPropertyAsIntDef(player, CustomProperties::ALL_HELICOPTERS_DEAD, 0) == 0;
        if (TeamOf(player) == team && hasAircraft) return false;
    }
    return true;
}

}  // namespace

REGISTER_COMPONENT(LeaveBattleBehaviour);

void LeaveBattleBehaviour::Describe(Type<LeaveBattleBehaviour>& type) {
    DESCRIBE_OPERATIONS(LeaveGame, GiveUp, StopLeaving);
    DESCRIBE_PROPERTIES(ExitInProgress, scoreLimit, tdmMissionEndStatus, _resultStatus);
}

void LeaveBattleBehaviour::OnStart() {
    ExitInProgress = false;
    _hudSystem = Find<HudSystemController>();
}

void LeaveBattleBehaviour::LeaveGame(bool byScoreLimit) {
    scoreLimit = byScoreLimit;
    // Set at once, before the routine's first wait, so that GiveUp is refused from here on.
    ExitInProgress = true;
    _exit = StartRoutine(ExitFromMission());
}

// The leave box stays open while the battle goes on: once the rules have ended it, its answer comes too late to
// change the result.
void LeaveBattleBehaviour::GiveUp() {
    if (ExitInProgress) return;
    _isGivenUp = true;
    LeaveGame(false);
}

void LeaveBattleBehaviour::StopLeaving() {
    if (!ExitInProgress) return;
    ExitInProgress = false;
    // Left set, this would make a later, regular end of the battle skip the rules and count as no
    // win.
    _isGivenUp = false;
    _exit.Stop();
    if (_hudSystem) _hudSystem->StopWinEffect();
}

// Counted from the start, the result comes at 0.3 seconds, the scores at 3.8 and the end of the
// network game at 9.8. StopLeaving can cut the routine off during any of the three waits.
Routine LeaveBattleBehaviour::ExitFromMission() {
    co_await Seconds(kResultDelay);
    // Looked up after the wait, so a vehicle lost meanwhile is seen as missing.
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    if (vehicle) vehicle->StopCamera();
    // Given up, the rules are not asked: a mission's win test also marks the mission won, to be paid in the menu.
    const bool win = !_isGivenUp && HasWon(vehicle);
    if (_hudSystem) {
        _resultStatus = Result(win);
        _hudSystem->PlayWinEffect(_resultStatus);
    }
    if (vehicle) vehicle->Freeze();

    co_await Seconds(kResultSeconds);
    BattleUIManager::Instance->OpenEndScoresWindow();

    co_await Seconds(kScoresSeconds);
    kSNetGame::instance->EndGame();
}

// The first match decides: the verdict of the round-result handler, then a wiped-out own team in a
// team deathmatch, then the score limit, and the win flag last. For a pilot of team 0, ALPHA_WIN
// gives TDM_WIN even when win is false.
MissionStatus LeaveBattleBehaviour::Result(bool win) const {
    const int myTeam = TeamOf(Relay().LocalPlayer());
    switch (tdmMissionEndStatus) {
        case TDMMissionEndStatus::ALPHA_WIN: return myTeam == 0 ? MissionStatus::TDM_WIN : MissionStatus::TDM_DEFEAT;
        case TDMMissionEndStatus::BRAVO_WIN: return myTeam == 1 ? MissionStatus::TDM_WIN : MissionStatus::TDM_DEFEAT;
        case TDMMissionEndStatus::DRAW: return MissionStatus::TDM_DRAW;
        case TDMMissionEndStatus::UNKNOWN: break;
    }
    if (Utilities::GetRoundType() == RoundType::KS_TEAMDEATHMATCH && IsWipedOut(myTeam != 0 ? 1 : 0)) {
        return MissionStatus::TDM_DEFEAT;
    }
    if (scoreLimit) return MissionStatus::SCORE_LIMIT;
    return win ? MissionStatus::WIN : MissionStatus::FAILED;
}

}  // namespace vantorra
