#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class Material;
class MeshRenderer;

// One row of the leaders' board.
class UIMatchPlayerLead : public Component {
public:
    static inline int cnt = 0;

    Ref<ui::Text> _name;
    Ref<ui::Text> _frags;
    Ref<ui::Text> _deaths;
    Ref<ui::Text> _ping;
    Ref<ui::Text> _level;
    Ref<ui::Text> _KD;
    Ref<SceneObject> _mePlayer;
    Ref<MeshRenderer> RankIco;

    void SetName(std::string name);
    void SetFrags(int frags);
    void SetDeaths(int deaths);
    void SetPing(int ping);
    void SetLevel(int level);
    void SetKD(float kd);
    // Each marks the row, whatever it is given.
    void SetModerator(bool moderator);
    void SetVIP(bool vip);
    void SetMe(bool isMe) { _mePlayer->SetActive(isMe); }
    // The grid orders the rows by their objects' names.
    void SetSortName(int sort) { Object().SetName(Object().Name() + std::to_string(cnt - sort)); }
    void SetRankIco(Asset<Material> material);

    static void Describe(Type<UIMatchPlayerLead>& type);

private:
    bool _isModerator = false;
    bool _isVIP = false;
};

// The older board of a match's leaders: one list in a deathmatch, and one for each team in a team deathmatch.
class UIMatchLeaders : public Component {
public:
    Ref<SceneObject> DMLeads;
    Ref<SceneObject> TDMLeads;
    Ref<UIMatchPlayerLead> deathmatchRow;
    Ref<UIMatchPlayerLead> teamRow;
    Ref<ui::Text> PlayerCount;
    Ref<ui::Grid> UILeadersGrid;
    List<Ref<ui::Grid>> UITDMLeadersGrid;
    List<Ref<SceneObject>> LeadersList;

    void ClearBoard();
    void AddPlayerToBoard(std::string name, int frags, int deaths, int lvl, int ping, bool moderator, bool vip,
                          bool isMe, int count, int team);
    void SetPlayerCount(int count);
    // Has the round's grids put their rows in order.
    void ResetGrid();
    void ActivateLeads(bool state);

    static void Describe(Type<UIMatchLeaders>& type);
};

}  // namespace vantorra
