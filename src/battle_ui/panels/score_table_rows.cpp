/*
 * Fills the score table from the players in the room. ForcedUpdate writes the heading and then
 * takes one of two paths: a single ranked list, or two columns split by team. The team path draws
 * from a list that remembers leavers, the single path straight from the room. Both end in
 * FillColumn, which fits the number of pooled rows to the players and binds them in order.
 */
#include "battle_ui/panels/score_row.h"
#include "battle_ui/panels/score_table.h"
#include "core/helpers/extension_methods.h"
#include "modes/campaign/campaign.h"
#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "platform/base/strings.h"
#include "platform/relay/client.h"
#include "platform/scene/scene.h"
#include "platform/text/unicode.h"
#include "platform/ui/ui.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// More points come first, then the name, then the lower id. The id settles ties between equal
// names, so the order is the same on each refresh and rows do not swap places.
bool RanksAbove(const relay::PlayerRef& a, const relay::PlayerRef& b) {
    const int pointsOfA = GetPropertyAsIntDef(a, CustomProperties::POINTS_SCORE, 0);
    const int pointsOfB = GetPropertyAsIntDef(b, CustomProperties::POINTS_SCORE, 0);
    if (pointsOfA != pointsOfB) return pointsOfA > pointsOfB;
    const int byName = text::CompareNaturally(a->Name(), b->Name());
    return byName != 0 ? byName < 0 : a->Id() < b->Id();
}

// Takes its own copy, so sorting leaves the caller's list in its order.
ScoreUiBehaviour::Players Ranked(ScoreUiBehaviour::Players players) {
    std::sort(players.begin(), players.end(), RanksAbove);
    return players;
}

const MissionInfo* CurrentMission() {
    return CampaginManager::Instance ? CampaginManager::Instance->CurrentMission : nullptr;
}

std::string TitleOf(RoundType round) {
    switch (round) {
        case RoundType::KS_DEATHMATCH: return text::Translate("Death Match");
        case RoundType::KS_TEAMDEATHMATCH: return text::Translate("Team Death Match");
        case RoundType::KS_SURVIVAL: return text::Translate("Survival");
        case RoundType::KS_MISSION:
            // A mission round may be running with no mission chosen; it then gets the general
            // title.
            if (CurrentMission() == nullptr) return text::Translate("Mission");
            return CampaginManager::Instance->TypeInfoOf(CurrentMission()).MissionName();
        default: return text::Translate("Unknown");
    }
}

std::string Labelled(std::string_view term, const std::string& value) {
    return "<color=white>" + text::Translate(term) + ":</color> " + value;
}

std::string PlayersLine() {
    const relay::RoomRef room = Relay().CurrentRoom();
    const std::string limit = room ? "/" + std::to_string(room->MaxPlayers()) : "";
    return Labelled("Players", std::to_string(Relay().Players().size()) + limit);
}

}  // namespace

void ScoreUiBehaviour::ForcedUpdate() {
    UpdateHeading();
    // Team rounds stop here, because there _serverName belongs to the clock that UpdateTimer
    // writes.
    if (IsTeamRound()) return FillTeams();
    FillSingleList();
    _serverName->SetText(RoomHeading());
}

void ScoreUiBehaviour::UpdateHeading() {
    // In these rounds a count of players means nothing, so dashes stand in for it.
    const bool isSolo = _currentRoundType == RoundType::KS_MISSION || _currentRoundType == RoundType::KS_SURVIVAL;
    _gameTitle->SetText(TitleOf(_currentRoundType));
    _playerCountLabel->SetText(isSolo ? "---" : PlayersLine());
}

const std::string& ScoreUiBehaviour::RoomHeading() {
    // Built once and then kept. While there is no room, or a mission is running, the text stays
    // empty and the next call tries again.
    if (_roomName.empty() && Relay().InRoom() && CurrentMission() == nullptr) {
        _roomName = Labelled("Server", strings::Replace(Relay().CurrentRoom()->Name(), "GameRoom", ""));
    }
    return _roomName;
}

void ScoreUiBehaviour::FillSingleList() {
    _rightPart->SetActive(false);
    _team1Score->Object().SetActive(false);
    _team2Score->Object().SetActive(false);
    FillColumn(*_table, Ranked(Relay().Players()));
}

void ScoreUiBehaviour::FillTeams() {
    // Has to come before MembersOfTeam, which reads the list updated here. It also runs while the
    // local team is unknown, so players who leave in the meantime are still remembered.
    UpdateListWithoutDeletion();
    const Value localTeam = GetPropertyDef(Relay().LocalPlayer(), CustomProperties::TEAM, {});
    if (!localTeam.IsInteger()) return;
    const int team = localTeam.IntOr(0);
    // Colour tells friend from foe, not Alpha from Bravo: for a player of team 1 the first heading
    // is a lime Bravo and the second a red Alpha.
    _teamNames[0]->SetText(team == 0 ? "<color=lime>TEAM ALPHA</color>" : "<color=lime>TEAM BRAVO</color>");
    _teamNames[1]->SetText(team == 1 ? "<color=red>TEAM ALPHA</color>" : "<color=red>TEAM BRAVO</color>");

    _playerTeammates = MembersOfTeam(team);
    FillColumn(*_table, _playerTeammates);
    _oppositeTeammates = MembersOfTeam(team == 0 ? 1 : 0);
    // With no opponents the right half is hidden and its rows are left as they were.
    _rightPart->SetActive(!_oppositeTeammates.empty());
    if (!_oppositeTeammates.empty()) FillColumn(*_rightTable, _oppositeTeammates);
    _team1Score->Object().SetActive(true);
    _team2Score->Object().SetActive(true);
}

ScoreUiBehaviour::Players ScoreUiBehaviour::MembersOfTeam(int team) const {
    Players members = playersListWithoutDeletion;
    members.RemoveIf([&](const relay::PlayerRef& player) {
        // A player without a team has a null value, which equals neither team, and so appears in
        // neither column.
        return GetPropertyDef(player, CustomProperties::TEAM, {}) != Value(team);
    });
    return Ranked(members);
}

// Someone who comes back under the same name takes the place of the entry that they left behind.
void ScoreUiBehaviour::UpdateListWithoutDeletion() {
    const Ref<VehShip> vehicle = GameMode::LocalVehicle();
    // Without a local vehicle the warm-up cannot be checked, so the list stays as it is.
    if (!vehicle) return;
    Players& listed = playersListWithoutDeletion;
    // During the warm-up the list is rebuilt from the room on each update, so those who leave then
    // are not kept.
    if (vehicle->IsWarmupTimerStillActive()) listed.clear();

    for (const relay::PlayerRef& player : Relay().Players()) {
        const auto isSame = [&](const relay::PlayerRef& entry) { return entry->Id() == player->Id(); };
        if (std::any_of(listed.begin(), listed.end(), isSame)) continue;
        // The same name alone is not enough: the old entry must also have left the room, or two
        // present players who share a name would push each other out.
        const auto former = std::find_if(listed.begin(), listed.end(), [&](const relay::PlayerRef& entry) {
            return entry->Name() == player->Name() && !Relay().FindPlayer(entry->Id());
        });
        if (former != listed.end()) listed.erase(former);
        listed.Add(player);
    }
}

void ScoreUiBehaviour::FillColumn(SceneObject& column, const Players& players) {
    // Both loops work on the difference alone: with 5 rows and 3 players the last 2 go back to the
    // pool, and the first 3 are bound anew.
    for (int count = column.ChildCount(); count < players.Count(); ++count) {
        pool::Take(_firstTableElement, math::kZero, math::kIdentity, column);
    }
    while (column.ChildCount() > players.Count()) {
        const Ref<SceneObject> last = column.Child(column.ChildCount() - 1);
        // Taken out of the column before it is returned, since the loop ends by the column's child
        // count.
        last->SetParent({}, Keep::LocalPose);
        pool::Return(last);
    }
    // Rows and players are now equal in number, so the index is valid for both. Binding all of
    // them again carries any change of rank into the rows.
    for (int index = 0; index < column.ChildCount(); ++index) {
        column.Child(index)->Get<ScoreUiTableElement>()->SetData(players[index]);
    }
}

}  // namespace vantorra
