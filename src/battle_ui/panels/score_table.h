/*
 * Declares the score panel, whose code falls into two halves that share this state: one opens the
 * panel and runs the HUD, the other fills the table's rows. ForcedUpdate is the way from the first
 * half into the second.
 */
#pragma once

#include "core/round_type.h"
#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class MainMenuUiExitFromMessageBox;

// The table of everyone in the room, split by team in a team deathmatch, where it also keeps the HUD's team scores,
// clock and respawn markers. Its buttons leave the battle, start spectating and buy fuel.
class ScoreUiBehaviour : public Component {
public:
    using Players = List<relay::PlayerRef>;

    // Set on creation, so it is null before then.
    static inline Ref<ScoreUiBehaviour> Instance;

    Ref<ui::Button> _scoresButton;
    Ref<ui::Button> _scoresTDMButton;
    Ref<ui::Text> myTeamScore;
    Ref<ui::Text> enemyTeamScore;
    Ref<ui::Text> remainingTimeText;
    Ref<ui::Image> myTeamHelicopters;
    Ref<ui::Image> enemyTeamHelicopters;
    int respawnMarkerWidth = 0;
    int respawnMarkerHeight = 0;

    Ref<SceneObject> _scorePanel;
    // Holds all players in a single list, or the local player's team in a team round; _rightTable
    // then holds the opponents.
    Ref<SceneObject> _table;
    Ref<SceneObject> _rightTable;
    Ref<SceneObject> _rightPart;
    // The template from which rows are pooled; it must carry a ScoreUiTableElement.
    Ref<SceneObject> _firstTableElement;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> leaveButton;
    Ref<ui::Image> background;
    Ref<ui::Text> _gameTitle;
    Ref<ui::Text> _playerCountLabel;
    // Shows the room's name in a single list, but the remaining time in a team round.
    Ref<ui::Text> _serverName;
    Ref<MainMenuUiExitFromMessageBox> exitMessageBox;
    Ref<SceneObject> _teamSquadPanel;
    Ref<ui::Text> _team1Score;
    Ref<ui::Text> _team2Score;
    // Needs two entries: the local player's team first, the opponents second.
    List<Ref<ui::Text>> _teamNames;

    bool ScorePanelActive() const { return _scorePanel->IsActiveSelf(); }
    void StateScorePanel(bool state, bool disableExitAndLeave);
    void EnableDisableScorePanel(bool enable);
    void OpenEndLevelScores();
    void ForcedUpdate();

    void CalLExit();
    void ToSpectator();
    void CallRefuel();

    static void Describe(Type<ScoreUiBehaviour>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;
    Routine PrepareForRound();
    bool IsTeamRound() const { return _currentRoundType == RoundType::KS_TEAMDEATHMATCH; }

    void UpdateHeading();
    const std::string& RoomHeading();
    void FillSingleList();
    void FillTeams();
    void UpdateListWithoutDeletion();
    Players MembersOfTeam(int team) const;
    void FillColumn(SceneObject& column, const Players& players);

    void UpdateTeamScores();
    void UpdateRespawnMarkers();
    void UpdateTimer();

    // Stays at this default until a room has been joined.
    RoundType _currentRoundType = RoundType::KS_DEATHMATCH;
    // The finished heading, empty until it is first built.
    std::string _roomName;
    Players _playerTeammates;
    Players _oppositeTeammates;
    // Keeps those who leave, once the warm-up is over.
    Players playersListWithoutDeletion;
    // Seconds since the markers were last refreshed.
    float respawnedHelicoptersDisplayTimer = 0;
};

}  // namespace vantorra
