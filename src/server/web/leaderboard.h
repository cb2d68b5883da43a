#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/tables/database.h"

namespace vantorra::server::web {

// A player is known by the MD5 of the GUID. The GUID itself is what proves who is writing, so it is never stored.
struct Standing {
    std::string idMd5;
    std::string nickname;
    int rank = 0;
    int elo = 0;
};

// The tables "players" and "seasons". A season is ordered by rating, and equal ratings by the higher id.
class Leaderboard {
public:
    // How many players on either side Nearby gives.
    static constexpr int kNeighbours = 5;

    explicit Leaderboard(tables::Database& database);

    void SetPlayer(const Standing& standing) const;
    void SetSeason(int season, const Standing& standing) const;

    // Best first. For an unknown player, Nearby is empty and Position is 0.
    std::vector<Standing> Top(int season, int count) const;
    std::vector<Standing> Nearby(int season, const std::string& idMd5) const;
    std::int64_t Position(int season, const std::string& idMd5) const;

private:
    void CountAtRating(int season, int elo, int change) const;
    std::vector<Standing> Select(const std::string& condition, const ValueList& values) const;

    tables::Database& _database;
};

}  // namespace vantorra::server::web
