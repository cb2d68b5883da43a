#pragma once

#include "core/singleton.h"
#include "meta/leagues/leagues_manager.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Pays, whenever the menu starts, for the leagues newly reached and for a season that has ended: one window a league.
// A season's end also cuts the rating back to the top common league.
class LeagueRewardsLogic : public SingletonObject<LeagueRewardsLogic> {
public:
    struct LeagueSettingsWithMarker {
        int moveBestCommonLeagueMarkerTo = 0;
        // A season-end reward.
        bool changeSeasonAfterClaim = false;
        LeagueSettings leagueSettings;
        // It was paid with an earlier window and only waits to be shown.
        bool isPaid = false;
    };

    Ref<ui::Image> LeagueIcon;
    Ref<ui::Text> LeagueName;
    Ref<ui::Text> RewardInfoText;
    Ref<ui::Text> SoftAmount;
    Ref<ui::Text> HardAmount;

    // The rating is settled, although windows may still be to come.
    bool IsFinishedWorking() const { return finishedWorking; }
    void CheckIfReachedNewLeague();
    void SeasonCompleteImplementation();
    void OpenRewardWindow(LeagueSettingsWithMarker marker);
    // Only leaves the window: the reward was paid when it opened.
    void ClaimRewardButton();

    static void Describe(Type<LeagueRewardsLogic>& type);

private:
    void OnStart() override;

    void StartReceiving();
    Routine ReceiveRewards();
    void ShowLeague(const LeagueSettings& league);
    void CloseSeason();

    List<LeagueSettingsWithMarker> RewardForLeagueQueue;
    RoutineHandle _receiving;
    bool finishedWorking = false;
};

}  // namespace vantorra
