/*
 * Derives the season from the time passed since a fixed start and reports a season's change until
 * it is marked. Display uses the best time at hand, while the check for a change insists on
 * trusted time.
 */
#include "meta/leagues/seasons_manager.h"

#include "core/helpers/extension_methods.h"
#include "core/player_prefs_extended.h"
#include "meta/trusted_time.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

DateTime StartOfSeason(int season) {
    const DateTime originSeasonStartDate = DateTime::FromCalendar({.year = 2018, .month = 10, .day = 1});
    // Season 0 starts on the origin itself, and season 2 starts 28 days later, on 29 October 2018.
    return originSeasonStartDate + Duration::FromDays(season * SeasonsManager::SEASON_LENGTH_IN_DAYS);
}

DateTime BestKnownTime() {
    return trusted_time::Now().value_or(DateTime::Now());
}

}  // namespace

REGISTER_COMPONENT(SeasonsManager);

int SeasonsManager::LastPlayedSeasonId() {
    return PlayerPrefsExtended::GetInt(LAST_PLAYED_SEASON_ID_PREFS_KEY, kNoSeason);
}

void SeasonsManager::SetLastPlayedSeasonId(int season) {
    PlayerPrefsExtended::SetInt(LAST_PLAYED_SEASON_ID_PREFS_KEY, season);
}

int SeasonsManager::GetCurrentSeasonId(bool useServerTimeForSecurity) const {
    if (useServerTimeForSecurity && !trusted_time::Now()) return 0;
    // Whole days are divided without remainder: day 13 is still season 0, day 14 is season 1. A
    // clock set before the origin counts as day 0.
    return std::max((BestKnownTime() - StartOfSeason(0)).Days(), 0) / SEASON_LENGTH_IN_DAYS;
}

int SeasonsManager::GetLastSeasonId(bool useServerTimeForSecurity) const {
    return GetCurrentSeasonId(useServerTimeForSecurity) - 1;
}

std::string SeasonsManager::GetCurrentSeasonEndTime() const {
    return GetStringLeft(StartOfSeason(GetCurrentSeasonId(false) + 1) - BestKnownTime(), "{0}d {1}h {2}m.");
}

void SeasonsManager::CheckIfSeasonChanged(const std::function<void()>& callback) const {
    if (!trusted_time::Now() || LastPlayedSeasonId() >= GetCurrentSeasonId(true)) return;
    // A first run has no season to settle, so the current one is recorded without a callback.
    if (LastPlayedSeasonId() == kNoSeason) {
        MarkSeasonAsChanged();
    } else {
        callback();
    }
}

}  // namespace vantorra
