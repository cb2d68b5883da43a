/*
 * Keeps the player's league progress in the preferences and turns ratings into places in the
 * league table. The lookups by rating go through IndexOfLeague, and those for the player's own
 * league first take the rating from KS_PlayerInfo, raised to 0 if it is negative. Leagues are
 * handed to callbacks as references into leaguesSettings, so a caller may keep their addresses
 * while the table stays unchanged.
 */
#include "meta/leagues/leagues_manager.h"

#include "core/player_prefs_extended.h"
#include "platform/scene/type.h"
#include "profile/ks_player_info.h"

namespace vantorra {

REGISTER_COMPONENT(LeaguesManager);

void LeagueSettings::Describe(Type<LeagueSettings>& type) {
    DESCRIBE_FIELDS(name, elo, color, icon, seasonal, rewards);
}

void LeaguesManager::Describe(Type<LeaguesManager>& type) {
    DESCRIBE_FIELDS(leaguesSettings);
}

int LeaguesManager::BestReachedCommonLeague() {
    return PlayerPrefsExtended::GetInt(BEST_REACHED_COMMON_LEAGUE_PREFS_KEY);
}

void LeaguesManager::SetBestReachedCommonLeague(int index) {
    PlayerPrefsExtended::SetInt(BEST_REACHED_COMMON_LEAGUE_PREFS_KEY, index);
}

int LeaguesManager::BestReachedSeasonalLeague() {
    return PlayerPrefsExtended::GetInt(BEST_REACHED_SEASONAL_LEAGUE_PREFS_KEY);
}

void LeaguesManager::SetBestReachedSeasonalLeague(int index) {
    PlayerPrefsExtended::SetInt(BEST_REACHED_SEASONAL_LEAGUE_PREFS_KEY, index);
}

int LeaguesManager::GetSummaryEloCorrectedForLeagues() {
    return GetSummaryEloCorrectedForLeagues(KS_PlayerInfo::instance->FakeRating());
}

// Walks down from the top and stops at the first league whose threshold is not above the rating,
// so the table must ascend. With thresholds 0, 100 and 250, a rating of 180 passes over 250 and
// gives 1.
int LeaguesManager::IndexOfLeague(int elo) const {
    int index = leaguesSettings.Count() - 1;
    while (index >= 0 && leaguesSettings[index].elo > elo) {
        --index;
    }
    return index;
}

void LeaguesManager::ForLeagueBasedOnElo(int elo, const Callback& callback) const {
    if (const int index = IndexOfLeague(elo); index >= 0) callback(leaguesSettings[index]);
}

void LeaguesManager::ForCurrentLeague(const IndexedCallback& callback) const {
    if (const int index = IndexOfLeague(GetSummaryEloCorrectedForLeagues()); index >= 0) {
        callback(leaguesSettings[index], index);
    }
}

// Leagues are matched by address, not by content: `from` must be an element of this table, as a
// copy would find no successor.
void LeaguesManager::ForNextLeagueFrom(const LeagueSettings& from, const Callback& callback) const {
    for (int index = 1; index < leaguesSettings.Count(); ++index) {
        if (&leaguesSettings[index - 1] == &from) callback(leaguesSettings[index]);
    }
}

void LeaguesManager::ForEachLeague(const IndexedCallback& callback) const {
    for (int index = 0; index < leaguesSettings.Count(); ++index) {
        callback(leaguesSettings[index], index);
    }
}

}  // namespace vantorra
