#include "server/web/leaderboard.h"

#include <algorithm>

namespace vantorra::server {

Leaderboard::Leaderboard(Database& database) : _database(database) {
    database.Execute(
        "CREATE TABLE IF NOT EXISTS players ("
        "id_md5 TEXT PRIMARY KEY, nickname TEXT NOT NULL, rank INTEGER NOT NULL, elo INTEGER NOT NULL)");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS seasons ("
        "season INTEGER NOT NULL, id_md5 TEXT NOT NULL, nickname TEXT NOT NULL, rank INTEGER NOT NULL, "
        "elo INTEGER NOT NULL, PRIMARY KEY (season, id_md5))");
    database.Execute("CREATE INDEX IF NOT EXISTS seasons_order ON seasons (season, elo, id_md5)");
}

void Leaderboard::SetPlayer(const Standing& standing) const {
    _database.Execute(
        "INSERT INTO players (id_md5, nickname, rank, elo) VALUES (?, ?, ?, ?) ON CONFLICT (id_md5) "
        "DO UPDATE SET nickname = excluded.nickname, rank = excluded.rank, elo = excluded.elo",
        {standing.idMd5, standing.nickname, standing.rank, standing.elo});
}

void Leaderboard::SetSeason(int season, const Standing& standing) const {
    _database.Execute(
        "INSERT INTO seasons (season, id_md5, nickname, rank, elo) VALUES (?, ?, ?, ?, ?) ON CONFLICT (season, id_md5) "
        "DO UPDATE SET nickname = excluded.nickname, rank = excluded.rank, elo = excluded.elo",
        {season, standing.idMd5, standing.nickname, standing.rank, standing.elo});
}

std::vector<Standing> Leaderboard::Top(int season, int count) const {
    return Select("season = ? ORDER BY elo DESC, id_md5 DESC LIMIT ?", {season, count});
}

std::vector<Standing> Leaderboard::Nearby(int season, const std::string& idMd5) const {
    const std::vector<Standing> own = Select("season = ? AND id_md5 = ?", {season, idMd5});
    if (own.empty()) return {};
    const ValueList place{season, own.front().elo, idMd5, kNeighbours};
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
    // Two plain ranges are counted about twice as fast as one range of pairs.
    const std::vector<Database::Row> ahead = _database.Query(
        "SELECT (SELECT COUNT(*) FROM seasons WHERE season = ? AND elo > ?) + "
        "(SELECT COUNT(*) FROM seasons WHERE season = ? AND elo = ? AND id_md5 > ?)",
        1, {season, elo, season, elo, idMd5});
    return std::stoll(ahead.at(0).at(0)) + 1;
}

std::vector<Standing> Leaderboard::Select(const std::string& condition, const ValueList& values) const {
    std::vector<Standing> standings;
    for (const Database::Row& row :
         _database.Query("SELECT id_md5, nickname, rank, elo FROM seasons WHERE " + condition, 4, values)) {
        standings.push_back({row[0], row[1], std::stoi(row[2]), std::stoi(row[3])});
    }
    return standings;
}

}  // namespace vantorra::server
