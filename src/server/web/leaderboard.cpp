/*
 * Keeps the players' standings in SQL tables and answers the top, the neighbourhood and the
 * position of a player in a season. The table season_ratings is derived from seasons: SetSeason
 * changes both in one transaction, and Position relies on their agreement. Top, Nearby and
 * Position share one order, by rating and then by id, so that equal ratings have a fixed place.
 */
#include "server/web/leaderboard.h"

#include <algorithm>
#include <set>

namespace vantorra::server::web {

Leaderboard::Leaderboard(tables::Database& database) : _database(database) {
    database.Execute(
        "CREATE TABLE IF NOT EXISTS players ("
        "id_md5 TEXT PRIMARY KEY, nickname TEXT NOT NULL, rank INTEGER NOT NULL, elo INTEGER NOT NULL)");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS seasons ("
        "season INTEGER NOT NULL, id_md5 TEXT NOT NULL, nickname TEXT NOT NULL, rank INTEGER NOT NULL, "
        "elo INTEGER NOT NULL, PRIMARY KEY (season, id_md5))");
    database.Execute("CREATE INDEX IF NOT EXISTS seasons_order ON seasons (season, elo, id_md5)");
    // How many players hold each rating, so that a position is a sum over ratings and not a count over players.
    database.Execute(
        "CREATE TABLE IF NOT EXISTS season_ratings ("
        "season INTEGER NOT NULL, elo INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (season, elo))");
}

// Writes only the players table; the season standings and their counts are left as they are.
void Leaderboard::SetPlayer(const Standing& standing) const {
    _database.Execute(
        "INSERT INTO players (id_md5, nickname, rank, elo) VALUES (?, ?, ?, ?) ON CONFLICT (id_md5) "
        "DO UPDATE SET nickname = excluded.nickname, rank = excluded.rank, elo = excluded.elo",
        {standing.idMd5, standing.nickname, standing.rank, standing.elo});
}

void Leaderboard::SetSeason(int season, const Standing& standing) const {
    const ValueList row{standing.nickname, standing.rank, standing.elo, season, standing.idMd5};
    _database.Transaction([&] {
        const std::int64_t added = _database.Execute(
            "INSERT INTO seasons (nickname, rank, elo, season, id_md5) VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
            row);
        // One row added means that the player is new to the season, so there is no earlier rating
        // to take out of the counts. On a conflict nothing is inserted and the existing row is
        // updated below.
        if (added == 1) return CountAtRating(season, standing.elo, 1);

        // The row is locked by a write before its rating is read, in case another process writes it too.
        const ValueList key{season, standing.idMd5};
        _database.Execute("UPDATE seasons SET elo = elo WHERE season = ? AND id_md5 = ?", key);
        const int before = Select("season = ? AND id_md5 = ?", key).at(0).elo;
        _database.Execute("UPDATE seasons SET nickname = ?, rank = ?, elo = ? WHERE season = ? AND id_md5 = ?", row);
        // The nickname and rank are already written; with an unchanged rating the counts stay
        // right.
        if (before == standing.elo) return;
        // Always the lower rating first, so that two writers cannot wait for each other.
        for (const int elo : std::set{before, standing.elo}) {
            // From 1200 to 1250, rating 1200 gets -1 and then 1250 gets +1; from 1250 to 1200,
            // rating 1200 gets +1 first and then 1250 gets -1.
            CountAtRating(season, elo, elo == before ? -1 : 1);
        }
    });
}

// Adds the change to the count, or starts the count with it when the rating has no row yet. A
// count that falls to 0 keeps its row, which adds nothing to a sum.
void Leaderboard::CountAtRating(int season, int elo, int change) const {
    _database.Execute(
        "INSERT INTO season_ratings (season, elo, players) VALUES (?, ?, ?) ON CONFLICT (season, elo) "
        "DO UPDATE SET players = season_ratings.players + excluded.players",
        {season, elo, change});
}

std::vector<Standing> Leaderboard::Top(int season, int count) const {
    return Select("season = ? ORDER BY elo DESC, id_md5 DESC LIMIT ?", {season, count});
}

std::vector<Standing> Leaderboard::Nearby(int season, const std::string& idMd5) const {
    const std::vector<Standing> own = Select("season = ? AND id_md5 = ?", {season, idMd5});
    if (own.empty()) return {};
    const ValueList place{season, own.front().elo, idMd5, kNeighbours};
    // Read upwards from the player, so that the limit keeps the nearest ones, and then reversed to
    // put the best first. The player in 7th place gets 2nd to 6th, the own row, and 8th to 12th;
    // near either end there are fewer.
    std::vector<Standing> rows = Select("season = ? AND (elo, id_md5) > (?, ?) ORDER BY elo, id_md5 LIMIT ?", place);
    std::reverse(rows.begin(), rows.end());
    rows.push_back(own.front());
    for (Standing& below :
         Select("season = ? AND (elo, id_md5) < (?, ?) ORDER BY elo DESC, id_md5 DESC LIMIT ?", place)) {
        rows.push_back(std::move(below));
    }
    return rows;
}

std::int64_t Leaderboard::Position(int season, const std::string& idMd5) const {
    const std::vector<Standing> own = Select("season = ? AND id_md5 = ?", {season, idMd5});
    if (own.empty()) return 0;
    const int elo = own.front().elo;
    // Counts the players ahead: all with a higher rating, and those with the same rating and a
    // greater id. With 3 players at 1300, 2 at 1250 and one such tie at 1200, the position is 3 +
    // 2 + 1 + 1 = 7. COALESCE is needed for the highest rating, where the sum over no rows is
    // null.
    const std::vector<tables::Database::Row> ahead = _database.Query(
        "SELECT (SELECT COALESCE(SUM(players), 0) FROM season_ratings WHERE season = ? AND elo > ?) + "
        "(SELECT COUNT(*) FROM seasons WHERE season = ? AND elo = ? AND id_md5 > ?)",
        1, {season, elo, season, elo, idMd5});
    return std::stoll(ahead.at(0).at(0)) + 1;
}

// The condition becomes part of the SQL text and may carry an order and a limit, so it must be
// fixed text of this class; anything from outside goes into the values. The column order matches
// the fields of Standing.
std::vector<Standing> Leaderboard::Select(const std::string& condition, const ValueList& values) const {
    std::vector<Standing> standings;
    for (const tables::Database::Row& row :
         _database.Query("SELECT id_md5, nickname, rank, elo FROM seasons WHERE " + condition, 4, values)) {
        standings.push_back({row[0], row[1], std::stoi(row[2]), std::stoi(row[3])});
    }
    return standings;
}

}  // namespace vantorra::server::web
