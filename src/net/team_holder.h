#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Keeps the team that the player prefers, for the menu screens, across scenes and runs.
class TeamHolder : public Component {
public:
    static constexpr const char* PLAYER_TEAM_PREFIX = "Player.Team";
    static constexpr int DEFAULT_PLAYER_TEAM = 0;

    static inline Ref<TeamHolder> instance;

    int Team() const { return _team; }
    // Does not save.
    void SetTeam(int team) { _team = team; }
    // Sets and saves.
    void SetTean(int team);
    void Save() const;
    void Load();
    void OnTeamChanged(int) {}

    static void Describe(Type<TeamHolder>& type);

private:
    void OnCreate() override;

    int _team = DEFAULT_PLAYER_TEAM;
};

}  // namespace vantorra
