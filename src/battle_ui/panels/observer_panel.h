#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class ObserverKillCameraBehaviour;

// The two team totals that a tournament's referee publishes.
class UiTournament : public Component {
public:
    Ref<ui::Text> _teamA;
    Ref<ui::Text> _teamB;

    static void Describe(Type<UiTournament>& type);

private:
    void OnFrame() override;
};

// The spectator's panel. It names the watched player, publishes the teams' kill totals, and lets a referee hold all
// weapons or move a player to the other team.
class UiObserver : public Component {
public:
    Ref<ui::Text> _playerNameText;
    Ref<ui::Text> _team;
    Ref<ui::Text> _teamA;
    Ref<ui::Text> _TeamB;
    Ref<ui::Text> _block;

    void NextPlayer();
    void PrevPlayer();
    void ChangeToOtherTeam();
    void OnChoose();
    void BlockFire();
    void ChangeBlock();
    void UdpateBlockButton();

    // Setting a total publishes it.
    int TeamAScores() const { return _teamAScores; }
    void SetTeamAScores(int scores);
    int TeamBScores() const { return _teamBScores; }
    void SetTeamBScores(int scores);

    static void Describe(Type<UiObserver>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void ShowWatchedPlayer();
    void UpdateTotals();

    Ref<ObserverKillCameraBehaviour> _killCamera;
    Ref<UiTournament> _uiTournament;
    int _teamAScores = 0;
    int _teamBScores = 0;
    int _teamAScoresLast = 0;
    int _teamBScoresLast = 0;
};

}  // namespace vantorra
