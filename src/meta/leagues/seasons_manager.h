#pragma once

#include "core/singleton.h"

namespace vantorra {

// Counts the seasons, of 14 days each from 1 October 2018, and remembers the last one whose end was dealt with.
class SeasonsManager : public SingletonPersistent<SeasonsManager> {
public:
    static constexpr int SEASON_LENGTH_IN_DAYS = 14;
    static constexpr const char* LAST_PLAYED_SEASON_ID_PREFS_KEY = "LAST_PLAYED_SEASON_ID";
    static constexpr int kNoSeason = -1;

    static int LastPlayedSeasonId();
    static void SetLastPlayedSeasonId(int season);

    // Without trusted time the device's clock is asked, or with `useServerTimeForSecurity` the answer is 0.
    int GetCurrentSeasonId(bool useServerTimeForSecurity) const;
    int GetLastSeasonId(bool useServerTimeForSecurity) const;
    // As in "2d 3h 4m.".
    std::string GetCurrentSeasonEndTime() const;

    // Calls back at every check from a season's end until MarkSeasonAsChanged.
    void CheckIfSeasonChanged(const std::function<void()>& callback) const;
    void MarkSeasonAsChanged() const { SetLastPlayedSeasonId(GetCurrentSeasonId(true)); }
};

}  // namespace vantorra
