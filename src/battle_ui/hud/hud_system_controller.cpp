/*
 * Starts by waiting for the local aircraft, then hands it to the markers and the radar and keeps
 * it for the frame updates. From then on each frame compares the aircraft with the battle UI's
 * current state and may switch that state, light the missile highlight or show the result. The
 * spectator, result and kill camera calls come from outside and work on the same state manager.
 * endLevel links them: while it is set, the frame update leaves the state alone and only decides
 * whether the result is visible.
 */
#include "battle_ui/hud/hud_system_controller.h"

#include "battle_ui/cameras/ui_kill_camera.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/hud/weapon_widgets.h"
#include "battle_ui/input/input_handler.h"
#include "battle_ui/overlay/radar_system.h"
#include "battle_ui/panels/observer_panel.h"
#include "battle_ui/panels/score_table.h"
#include "battle_ui/panels/win_status.h"
#include "menu/messages/exit_box.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/relay/client.h"
#include "platform/relay/view.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/marker.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(HudSystemController);

void HudSystemController::Describe(Type<HudSystemController>& type) {
    DESCRIBE_FIELDS(_hudAcircrafthud, _UiWinStatus, HudSystem, _messageBoxExit, _killCamera, _missileHighlighter,
                    _observer, _InputHandler, _tournament, _battleUiManager, canvasGroup);
    DESCRIBE_OPERATIONS(OnMessageLeaveFromGame);
    DESCRIBE_PROPERTIES(IsObserver, endLevel);
}

void HudSystemController::OnStart() {
    if (_messageBoxExit) _messageBoxExit->OnQuitAcceptCustomAction = WhileAlive([this] { OnMessageLeaveFromGame(); });
    const relay::RoomRef room = Relay().CurrentRoom();
    // Without a room, or without the property in it, the tournament panel is hidden.
    _tournament->Object().SetActive(room && room->Property(room_keys::kTournament).BoolOr(false));
    StartRoutine(SearchPlayer());
}

// Checks once a frame until the game mode has a local player, so the HUD may start before the
// aircraft exists. The game mode itself is read once, before the wait, and must be set by then.
Routine HudSystemController::SearchPlayer() {
    const Ref<GameMode> gameMode = GameMode::instance;
    while (!gameMode->GlobalPlayer) {
        co_await NextFrame();
    }
    SceneObject& player = gameMode->GlobalPlayer->Object();
    HudSystem->LocalPlayer = player;
    _radarSystem = Get<RadarSystem>();
    if (_radarSystem) _radarSystem->Player = player;
    // OnFrame does nothing until this is set, so its helpers can use the aircraft without a check
    // of their own.
    _vehicle = player.Get<VehShip>();
    _vehicle->HudSystem = this;
}

// The flag also feeds FollowAircraftState, which keeps the HUD state wanted for a spectator even
// when the aircraft is dead.
void HudSystemController::SetIsObserver(bool isObserver) {
    _isObserver = isObserver;
    if (_hudAcircrafthud) _hudAcircrafthud->Object().SetActive(!isObserver);
    if (_killCamera) _killCamera->Object().SetActive(!isObserver);
    if (_InputHandler) _InputHandler->Object().SetActive(!isObserver);
    if (_radarSystem) _radarSystem->SetEnabled(!isObserver);
    if (_observer) _observer->Object().SetActive(isObserver);
}

void HudSystemController::OnFrame() {
    if (!_vehicle) return;
    if (canvasGroup) FollowAircraftState();
    if (_missileHighlighter) UpdateMissileHighlighter();
    // The result shares the screen with no other state: if another panel opens after the round, it
    // hides, and it returns once the state is CloseAll again.
    if (endLevel) _UiWinStatus->Object().SetActive(_battleUiManager->CurrentState == InGameStateWindowEnum::CloseAll);
}

// Only ever moves between states that show nothing of their own, so it undoes no panel. On the deck the HUD is back,
// since the player needs it to take off.
void HudSystemController::FollowAircraftState() {
    // A finished landing no longer counts as landing, which is what brings the HUD back on the
    // deck.
    const bool isLanding = _vehicle->GetLandingProcess() && !_vehicle->GetLandingComplete();
    const bool isWanted = _isObserver || (!_vehicle->Vehicle_Death && !isLanding);
    // The group's interactable flag stands for what is shown now, so a switch is considered only
    // when it disagrees. For example, a death in state Game gives isWanted false against
    // interactable true, and the state becomes Landing.
    if (isWanted == canvasGroup->interactable || endLevel) return;

    const InGameStateWindowEnum state = _battleUiManager->CurrentState;
    // Score counts as replaceable only once its panel is inactive, so an open table is not closed
    // from here.
    const bool scoresAreGone = state == InGameStateWindowEnum::Score && !ScoreUiBehaviour::Instance->ScorePanelActive();
    if (state == InGameStateWindowEnum::Game || state == InGameStateWindowEnum::Landing || scoresAreGone) {
        _battleUiManager->SwitchState(isWanted ? InGameStateWindowEnum::Game : InGameStateWindowEnum::Landing);
    }
}

void HudSystemController::UpdateMissileHighlighter() {
    // Both a lock and a reload value of at least 1 are needed, so 0.9 keeps the highlight off.
    // Calling this each frame is cheap, as SetState passes on changes only.
    const bool isWanted = _vehicle->AnyTargetLocked() && _vehicle->Vehicle_GetSecondaryReloading(1) >= 1;
    _missileHighlighter->SetState(isWanted);
}

void HudSystemController::PlayWinEffect(MissionStatus status) {
    // From here on FollowAircraftState makes no switch, so it cannot replace the CloseAll state
    // that the result needs to stay visible.
    endLevel = true;
    _UiWinStatus->_winStatus = status;
    _battleUiManager->SwitchState(InGameStateWindowEnum::CloseAll);
    _UiWinStatus->Object().SetActive(true);
}

void HudSystemController::StopWinEffect() {
    endLevel = false;
    _battleUiManager->SwitchState(InGameStateWindowEnum::Game);
    _UiWinStatus->Object().SetActive(false);
}

// Showing closes the other panels first, and then passes the killer's view to the active camera.
// Hiding goes back to Game, except while the battle is being left or the tilt hint is open. The
// killer's view is not used when hiding.
void HudSystemController::ShowKillCamera(bool isShow, Ref<relay::View> killerView) {
    if (!_killCamera) throw NullReferenceError("no kill camera");
    // The aircraft asks for as long as it is dead, but by then the chooser has the screen.
    if (isShow && _battleUiManager->CurrentState == InGameStateWindowEnum::ShipSelector) {
        // The state stays ShipSelector here; only the camera is put away.
        return _killCamera->Object().SetActive(false);
    }
    if (isShow) {
        _battleUiManager->SwitchState(InGameStateWindowEnum::CloseAll);
    } else if (!IsLeavingBattle() && _battleUiManager->CurrentState != InGameStateWindowEnum::GyroCalibr) {
        // The first spawn comes this way too, while the tilt hint may be waiting for its answer.
        _battleUiManager->SwitchState(InGameStateWindowEnum::Game);
    }
    _killCamera->Object().SetActive(isShow);
    if (isShow) _killCamera->SetKiller(killerView);
}

void HudSystemController::OnMessageLeaveFromGame() {
    if (const Ref<LeaveBattleBehaviour> leave = Find<LeaveBattleBehaviour>()) leave->GiveUp();
}

}  // namespace vantorra
