/*
 * Keeps the preferred team in the player's preferences, and tells Utilities which teams are in the
 * current room. The two are separate: the room's teams come from the players' relay properties.
 */
#include "net/team_holder.h"

#include "core/helpers/extension_methods.h"
#include "core/helpers/utilities.h"
#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "net/custom_properties.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// The local player's team, then the first other one in the room.
List<int> AllTeams() {
    const int ownTeam = GetPropertyAsIntDef(Relay().LocalPlayer(), CustomProperties::TEAM, 0);
    for (const relay::PlayerRef& other : Relay().OtherPlayers()) {
        // A player without a team property counts as one of ours. With own team 0 and others at
        // none, 2 and 1, the result is {0, 2}.
        const int team = GetPropertyAsIntDef(other, CustomProperties::TEAM, ownTeam);
        if (team != ownTeam) return {ownTeam, team};
    }
    return {ownTeam};
}

// The assignment runs as a side effect of initialising this constant, before any call to
// TeamHolder is needed.
const bool kKnowsTheTeams = (Utilities::allTeams = AllTeams, true);

}  // namespace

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
