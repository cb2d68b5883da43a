/*
 * Fills the leaders' board one row at a time. The game mode is asked for anew in each call and
 * decides between the single grid and the grid per team; in other modes nothing is added, sorted
 * or shown. `AddPlayerToBoard` records its rows in `LeadersList`, which is what `ClearBoard` works
 * from, and `ResetGrid` switches on sorting by the names those rows were given.
 */
#include "battle_ui/older/match_leaders.h"

#include "core/helpers/extension_methods.h"
#include "modes/game_mode.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui.h"

namespace vantorra {
namespace {

constexpr int kHighestPing = 99;

bool IsTeamRound() {
    return GameMode::GetCurrentMode() == GameMode::KS_TEAMDEATHMATCH;
}

bool IsDeathmatch() {
    return GameMode::GetCurrentMode() == GameMode::KS_DEATHMATCH;
}

}  // namespace

REGISTER_COMPONENT(UIMatchPlayerLead);
REGISTER_COMPONENT(UIMatchLeaders);

void UIMatchPlayerLead::Describe(Type<UIMatchPlayerLead>& type) {
    DESCRIBE_FIELDS(_name, _frags, _deaths, _ping, _level, _KD, _mePlayer, RankIco);
    DESCRIBE_PROPERTIES(_isModerator, _isVIP);
}

void UIMatchPlayerLead::SetName(std::string name) {
    _name->SetText(std::move(name));
}

void UIMatchPlayerLead::SetFrags(int frags) {
    _frags->SetText(std::to_string(frags));
}

void UIMatchPlayerLead::SetDeaths(int deaths) {
    _deaths->SetText(std::to_string(deaths));
}

void UIMatchPlayerLead::SetPing(int ping) {
    _ping->SetText(std::to_string(ping));
}

void UIMatchPlayerLead::SetLevel(int level) {
    _level->SetText(std::to_string(level));
}

void UIMatchPlayerLead::SetKD(float kd) {
    // A ratio of exactly 0 is green like those from 1 up; 0.5 is red.
    _KD->SetText((kd == 0 || kd >= 1 ? "[00ff00]" : "[ff0000]") + text::FormatValue(kd, "F1"));
}

void UIMatchPlayerLead::SetModerator(bool /*moderator*/) {
    _isModerator = true;
    // Appends to the text already there, so `SetName` has to come first, and a second call would
    // add the tag twice.
    _name->SetText(_name->GetText() + " [ADMIN]");
    _name->color = colors::kRed;
}

void UIMatchPlayerLead::SetVIP(bool /*vip*/) {
    _isVIP = true;
    _name->SetText(_name->GetText() + " [VIP]");
    _name->color = {1, 1, 0, 1};
}

void UIMatchPlayerLead::SetRankIco(Asset<Material> material) {
    RankIco->SetMaterial(std::move(material));
}

void UIMatchLeaders::Describe(Type<UIMatchLeaders>& type) {
    DESCRIBE_FIELDS(DMLeads, TDMLeads, deathmatchRow, teamRow, PlayerCount, UILeadersGrid, UITDMLeadersGrid);
    DESCRIBE_OPERATIONS(ClearBoard, AddPlayerToBoard, SetPlayerCount, ResetGrid, ActivateLeads);
}

void UIMatchLeaders::ClearBoard() {
    ClearObjects(LeadersList);
}

void UIMatchLeaders::AddPlayerToBoard(std::string name, int frags, int deaths, int lvl, int ping, bool moderator,
                                      bool vip, bool isMe, int count, int team) {
    if (!IsTeamRound() && !IsDeathmatch()) return;
    // `team` is an index into the team grids and must be within them; a deathmatch ignores it.
    const Ref<SceneObject> grid = (IsTeamRound() ? UITDMLeadersGrid[team] : UILeadersGrid)->Object();
    const Ref<UIMatchPlayerLead> row = Instantiate(IsTeamRound() ? teamRow : deathmatchRow, grid);
    row->SetName(std::move(name));
    row->SetFrags(frags);
    row->SetPing(std::clamp(ping, 0, kHighestPing));
    // Without both a frag and a death the ratio is shown as 1, so 5 frags with 0 deaths and 0
    // frags with 7 deaths look alike; 3 with 4 gives 0.75.
    row->SetKD(frags > 0 && deaths > 0 ? static_cast<float>(frags) / static_cast<float>(deaths) : 1);
    row->SetLevel(lvl);
    row->SetDeaths(deaths);
    // Someone who is both gets only the moderator's tag and colour.
    if (moderator) {
        row->SetModerator(true);
    } else if (vip) {
        row->SetVIP(true);
    }
    row->SetMe(isMe);
    // `SetSortName` appends `cnt` less this number to the object's name. While `cnt` is 0 and
    // `count` is 10, 3 frags append -7 and 8 frags append -2.
    row->SetSortName(count - frags);
    LeadersList.Add(row->Object());
}

void UIMatchLeaders::SetPlayerCount(int count) {
    PlayerCount->SetText(std::to_string(count));
}

void UIMatchLeaders::ResetGrid() {
    if (IsDeathmatch()) UILeadersGrid->sortByName = true;
    if (!IsTeamRound()) return;
    for (const Ref<ui::Grid>& grid : UITDMLeadersGrid) {
        grid->sortByName = true;
    }
}

void UIMatchLeaders::ActivateLeads(bool state) {
    // Touches only the current mode's panel; the other keeps its state.
    if (IsTeamRound()) TDMLeads->SetActive(state);
    if (IsDeathmatch()) DMLeads->SetActive(state);
}

}  // namespace vantorra
