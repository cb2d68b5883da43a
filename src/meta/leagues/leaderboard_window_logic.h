#pragma once

#include "meta/leagues/row_parts.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One view of a season's leaderboard. It is fetched when it is first opened, and again only after a network error.
class LeaderboardWindowLogic : public Component {
public:
    // The players around this one, or the best of the running or of the previous season.
    enum class WorkingMode { MY_POSITION, CURRENT_SEASON, LAST_SEASON };

    struct PlayerRecord {
        std::string idMD5;
        std::string nickname;
        int rank = 0;
        int elo = 0;
        Ref<ui::Text> place;

        static void Describe(Type<PlayerRecord>& type);
    };

    WorkingMode workingMode = WorkingMode::MY_POSITION;
    // Its first child is the template.
    Ref<SceneObject> elementsRoot;
    Ref<SceneObject> elementTemplate;
    Ref<SceneObject> loadingBuzzer;
    Ref<SceneObject> loadingError;
    Ref<ui::Text> myPlaceInLeaderboardText;
    Ref<SceneObject> lederboardRestriction;
    Color myPlayerColor;

    void UpdateLeaderboardTableOnce();
    int GetWorkingSeasonId() const;
    void RebuildWindow(const std::string& leaderboardAsJSON, AnimationType animationType);
    void DisplayMyPlaceInLeaderboard(std::int64_t place);

    static void Describe(Type<LeaderboardWindowLogic>& type);

private:
    enum class Status { Loading, Settled, Failed };
    using OnReply = std::function<void(const std::string&)>;

    void Query(const std::string& name, List<std::string> arguments, OnReply onReply, bool failureIsShown);
    void QueryPosition(OnReply onReply, bool failureIsShown);
    void OnBestPlayers(const std::string& rows);
    void OnNearbyPlayers(const std::string& rows, const std::string& positionReply);
    void ShowStatus(Status status);

    void AddRow(int index, AnimationType animationType);
    void FillRow(const RowParts& row, PlayerRecord& record, int place) const;
    // -1 when the player is not among the records.
    int IndexOfMyRecord() const;

    bool windowRefreshed = false;
    List<PlayerRecord> playerRecords;
};

DESCRIBE_ENUM(LeaderboardWindowLogic::WorkingMode, MY_POSITION, CURRENT_SEASON, LAST_SEASON);

}  // namespace vantorra
