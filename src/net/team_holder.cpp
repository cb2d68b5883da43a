#include "net/team_holder.h"

#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(TeamHolder);

void TeamHolder::Describe(Type<TeamHolder>& type) {
    DESCRIBE_OPERATIONS(SetTean, Save, Load, OnTeamChanged);
    DESCRIBE_PROPERTIES(Team);
}

void TeamHolder::OnCreate() {
    if (PublishForTheRun(instance, *this)) Load();
}

void TeamHolder::SetTean(int team) {
    SetTeam(team);
    Save();
}

void TeamHolder::Save() const {
    PlayerPrefsExtended::SetInt(PLAYER_TEAM_PREFIX, _team);
}

void TeamHolder::Load() {
    _team = PlayerPrefsExtended::GetInt(PLAYER_TEAM_PREFIX, DEFAULT_PLAYER_TEAM);
}

}  // namespace vantorra
