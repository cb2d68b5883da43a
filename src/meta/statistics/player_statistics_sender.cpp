/*
 * Sends the player's row to two tables of the back end once the league rewards have settled the
 * rating. DescribePlayer builds both rows from the current profile, and only the one for "seasons"
 * carries a season number.
 */
#include "meta/statistics/player_statistics_sender.h"

#include "core/helpers/extension_methods.h"
#include "meta/leagues/league_rewards_logic.h"
#include "meta/leagues/seasons_manager.h"
#include "platform/scene/type.h"
#include "profile/ks_player_info.h"
#include "profile/player_name.h"
#include "services/back_end/web_database.h"

namespace vantorra {
namespace {

ValueTable DescribePlayer(std::optional<int> season) {
    const std::string& guid = WebDatabase::PlayerGUID();
    ValueTable row{{"id", guid},
                   {"idMD5", MD5(guid)},
                   {"nickname", PlayerName::Instance->Name()},
                   {"rank", KS_PlayerInfo::instance->GetLevel()}};
    if (season) row["season"] = *season;
    row["elo"] = KS_PlayerInfo::instance->FakeRating();
    return row;
}

}  // namespace

REGISTER_COMPONENT(PlayerStatisticsSender);

// The end of a season may cut the rating, which must happen before it is sent.
Routine PlayerStatisticsSender::SendAfterSeasonCheck() {
    // Asks again each second, with no time limit, so nothing is sent until the rating is settled.
    while (!LeagueRewardsLogic::Instance()->IsFinishedWorking()) {
        co_await Seconds(1);
    }
    if (KS_PlayerInfo::instance->GetLevel() >= kFirstRankedLevel) SendStatistics();
}

// Sends at once: the wait and the level check belong to SendAfterSeasonCheck, so a direct caller
// bypasses both.
void PlayerStatisticsSender::SendStatistics() {
    const WebDatabase& database = *WebDatabase::Instance();
    database.SetValues("players", DescribePlayer(std::nullopt));
    database.SetValues("seasons", DescribePlayer(SeasonsManager::Instance()->GetCurrentSeasonId(true)));
}

}  // namespace vantorra
