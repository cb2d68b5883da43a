#pragma once

#include "core/mission_status.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class BattleUIManager;
class HighlighterUi;
class InputHandler;
class MainMenuUiExitFromMessageBox;
class RadarSystem;
class UiKillCamera;
class UiObserver;
class UiPlayerAcircrafthud;
class UiTournament;
class UiWinStatus;
class VehShip;
namespace relay {
class View;
}

// The HUD's hub. It ties the markers and the radar to the local aircraft once that exists, and shows the kill camera,
// the spectator's panel and the round's result for those who ask.
class HudSystemController : public Component {
public:
    Ref<UiPlayerAcircrafthud> _hudAcircrafthud;
    Ref<UiWinStatus> _UiWinStatus;
    Ref<ui::MarkerBoard> HudSystem;
    Ref<MainMenuUiExitFromMessageBox> _messageBoxExit;
    Ref<UiKillCamera> _killCamera;
    Ref<HighlighterUi> _missileHighlighter;
    Ref<UiObserver> _observer;
    Ref<InputHandler> _InputHandler;
    Ref<UiTournament> _tournament;
    Ref<BattleUIManager> _battleUiManager;
    // When set, the live HUD steps aside while the aircraft is dead or landing.
    Ref<ui::Group> canvasGroup;

    bool IsObserver() const { return _isObserver; }
    void SetIsObserver(bool isObserver);
    void PlayWinEffect(MissionStatus status);
    void StopWinEffect();
    void ShowKillCamera(bool isShow, Ref<relay::View> killerView);
    void OnMessageLeaveFromGame();

    static void Describe(Type<HudSystemController>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    Routine SearchPlayer();
    void FollowAircraftState();
    void UpdateMissileHighlighter();

    Ref<RadarSystem> _radarSystem;
    Ref<VehShip> _vehicle;
    bool endLevel = false;
    bool _isObserver = false;
};

}  // namespace vantorra
