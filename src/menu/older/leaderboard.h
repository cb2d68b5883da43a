#pragma once

#include <string>

#include "menu/older/wheel_scrolling.h"

namespace vantorra {

// One row of the older leaderboard. Rows are numbered in the order in which they start, over the whole run.
class UILeaderboardPlayer : public Component {
public:
    Ref<ui::Text> Name, Place, Frags, Fleet, Level;
    Ref<SceneObject> Me;
    std::string uid;
    // The player's id is appended to it.
    std::string profilePagePrefix;

    void HighlightTOP();
    void OpenVK() const;

    static void Describe(Type<UILeaderboardPlayer>& type);

private:
    void OnStart() override;

    static inline int cnt = 0;
};

// The older leaderboard: the players of the older back end's reply.
class UILeaderboard : public WheelScrolledTable {
public:
    Ref<SceneObject> UILeadersTemplate;
    Ref<SceneObject> UILeadersGrid;
    Ref<ui::Text> UIPlace;

    // True for the local player's row.
    bool AddPlayerToBoard(const std::string& uid, const std::string& name, const std::string& fleet, int frags,
                          int vip);
    void ClearBoard() { DestroyRows(); }
    static std::string ReplaceString(const std::string& s) { return s.empty() ? "---" : s; }

    static void Describe(Type<UILeaderboard>& type);

private:
    void OnEnable() override { FlushScroll(); }
    void OnStart() override;
};

}  // namespace vantorra
