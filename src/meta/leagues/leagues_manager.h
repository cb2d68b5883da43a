#pragma once

#include "core/currency.h"
#include "core/singleton.h"
#include "platform/ui/sprite.h"

namespace vantorra {

struct LeagueSettings {
    // A term.
    std::string name;
    // The rating from which it is reached.
    int elo = 0;
    Color color;
    ui::Sprite icon;
    // A seasonal league pays at the end of each season; any other pays once, when it is first reached.
    bool seasonal = false;
    List<CurrencyCost> rewards;

    static void Describe(Type<LeagueSettings>& type);
};

// The table of leagues, and how far the player has come in it. A lookup that finds no league does not call back.
class LeaguesManager : public SingletonPersistent<LeaguesManager> {
public:
    using Callback = std::function<void(const LeagueSettings&)>;
    using IndexedCallback = std::function<void(const LeagueSettings&, int index)>;

    static constexpr const char* BEST_REACHED_COMMON_LEAGUE_PREFS_KEY = "BEST_REACHED_COMMON_LEAGUE";
    static constexpr const char* BEST_REACHED_SEASONAL_LEAGUE_PREFS_KEY = "BEST_REACHED_SEASONAL_LEAGUE";

    // In ascending order from a rating of 0, with the seasonal ones on top.
    List<LeagueSettings> leaguesSettings;

    // The highest league that has paid, and the highest one of the running season.
    static int BestReachedCommonLeague();
    static void SetBestReachedCommonLeague(int index);
    static int BestReachedSeasonalLeague();
    static void SetBestReachedSeasonalLeague(int index);

    static int GetSummaryEloCorrectedForLeagues(int customElo) { return std::max(0, customElo); }
    // The player's own.
    static int GetSummaryEloCorrectedForLeagues();

    // -1 when the rating reaches none.
    int IndexOfLeague(int elo) const;
    void ForLeagueBasedOnElo(int elo, const Callback& callback) const;
    void ForCurrentLeague(const IndexedCallback& callback) const;
    void ForNextLeagueFrom(const LeagueSettings& from, const Callback& callback) const;
    void ForEachLeague(const IndexedCallback& callback) const;

    static void Describe(Type<LeaguesManager>& type);
};

}  // namespace vantorra
