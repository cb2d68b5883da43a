/*
 * Fetches a season's standings from the database, turns the JSON reply into one row per player and
 * shows the player's own place. UpdateLeaderboardTableOnce picks the queries by workingMode; the
 * replies come to OnBestPlayers or OnNearbyPlayers, which both rebuild the table through
 * RebuildWindow. windowRefreshed is set there and not when the request is sent, so an opening that
 * got no rows asks again. playerRecords holds the parsed players in reply order, and a record's
 * index gives its row's first numbering.
 */
#include "meta/leagues/leaderboard_window_logic.h"

#include "core/helpers/extension_methods.h"
#include "core/helpers/json_extender.h"
#include "core/helpers/utilities.h"
#include "meta/leagues/leagues_manager.h"
#include "meta/leagues/seasons_manager.h"
#include "meta/statistics/player_statistics_sender.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "platform/ui/text.h"
#include "profile/ks_player_info.h"
#include "services/back_end/web_database.h"

namespace vantorra {
namespace {

constexpr const char* kBestPlayersQuery = "GET_ELO_LEADERBOARD_FOR_SEASON";
constexpr const char* kNearbyPlayersQuery = "GET_NEARBY_PLAYERS_IN_ELO_LEADERBOARD_FOR_SEASON";
constexpr const char* kPositionQuery = "GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON";
constexpr const char* kBestPlayersCount = "20";

// Clearing the root spares this many children, so the template is still there to be copied.
constexpr int kTemplateCount = 1;
constexpr float kSecondsBetweenRows = 0.055F;

// Nothing for a reply that tells no position, and 0 for a position that is no whole number.
std::optional<std::int64_t> ReadPosition(std::string_view reply) {
    const std::optional<Value> document = json::TryParse(reply);
    if (!document || !document->Is(Value::Kind::Table)) return std::nullopt;
    const Value* position = document->AsTable().Find("position");
    if (position == nullptr) return std::nullopt;
    // The two cases differ for the nearby view: a missing position counts as a failed load, while
    // 0 still shows the rows and only leaves the player's place out.
    return position->IsInteger() ? position->AsLong() : 0;
}

}  // namespace

REGISTER_COMPONENT(LeaderboardWindowLogic);

void LeaderboardWindowLogic::PlayerRecord::Describe(Type<PlayerRecord>& type) {
    DESCRIBE_FIELDS(idMD5, nickname, rank, elo);
}

void LeaderboardWindowLogic::Describe(Type<LeaderboardWindowLogic>& type) {
    DESCRIBE_FIELDS(workingMode, elementsRoot, elementTemplate, loadingBuzzer, loadingError, myPlaceInLeaderboardText,
                    lederboardRestriction, myPlayerColor);
    DESCRIBE_OPERATIONS(UpdateLeaderboardTableOnce);
}

int LeaderboardWindowLogic::GetWorkingSeasonId() const {
    const SeasonsManager& seasons = *SeasonsManager::Instance();
    return workingMode == WorkingMode::LAST_SEASON ? seasons.GetLastSeasonId(false) : seasons.GetCurrentSeasonId(false);
}

void LeaderboardWindowLogic::ShowStatus(Status status) {
    loadingBuzzer->SetActive(status == Status::Loading);
    loadingError->SetActive(status == Status::Failed);
}

void LeaderboardWindowLogic::UpdateLeaderboardTableOnce() {
    if (windowRefreshed) return;
    DestroyAllChildrens(elementsRoot, kTemplateCount);
    myPlaceInLeaderboardText->Object().SetActive(false);

    // Below the ranked level nothing is asked for and windowRefreshed stays false, so the table
    // loads on a later opening once the level is reached.
    const bool isAllowed = KS_PlayerInfo::instance->GetLevel() >= PlayerStatisticsSender::kFirstRankedLevel;
    lederboardRestriction->SetActive(!isAllowed);
    ShowStatus(isAllowed ? Status::Loading : Status::Settled);
    if (!isAllowed) return;

    const std::string season = std::to_string(GetWorkingSeasonId());
    if (workingMode == WorkingMode::MY_POSITION) {
        // The position is asked for only after the rows have arrived; they are captured by copy
        // because the reference need not outlive this callback.
        const auto askPosition = [this](const std::string& rows) {
            QueryPosition([this, rows](const std::string& reply) { OnNearbyPlayers(rows, reply); }, true);
        };
        Query(kNearbyPlayersQuery, {season, WebDatabase::PlayerGUID()}, askPosition, true);
    } else {
        Query(
            kBestPlayersQuery, {kBestPlayersCount, season}, [this](const std::string& rows) { OnBestPlayers(rows); },
            true);
    }
}

void LeaderboardWindowLogic::Query(const std::string& name, List<std::string> arguments, OnReply onReply,
                                   bool failureIsShown) {
    const auto onError = [this, failureIsShown](const std::string& /*error*/) {
        if (failureIsShown) ShowStatus(Status::Failed);
    };
    StartRoutine(
        WebDatabase::Instance()->GetValues("seasons", name, std::move(arguments), std::move(onReply), onError));
}

void LeaderboardWindowLogic::QueryPosition(OnReply onReply, bool failureIsShown) {
    const List<std::string> arguments{WebDatabase::PlayerGUID(), std::to_string(GetWorkingSeasonId())};
    Query(kPositionQuery, arguments, std::move(onReply), failureIsShown);
}

void LeaderboardWindowLogic::OnBestPlayers(const std::string& rows) {
    ShowStatus(Status::Settled);
    RebuildWindow(rows, AnimationType::ON_WINDOW_OPEN);
    // RebuildWindow reports a broken reply only by switching loadingError on, so that object's
    // state is the result read here.
    if (loadingError->IsActiveSelf()) return;

    if (const int mine = IndexOfMyRecord(); mine >= 0) {
        DisplayMyPlaceInLeaderboard(mine + 1);
        return;
    }
    // Outside the best players the place takes a second query. Its failure is not shown, since the
    // table is already up; the place label just stays hidden.
    QueryPosition([this](const std::string& reply) { DisplayMyPlaceInLeaderboard(ReadPosition(reply).value_or(0)); },
                  false);
}

void LeaderboardWindowLogic::OnNearbyPlayers(const std::string& rows, const std::string& positionReply) {
    const std::optional<std::int64_t> position = ReadPosition(positionReply);
    ShowStatus(position ? Status::Settled : Status::Failed);
    // Leaving before RebuildWindow keeps windowRefreshed false, so the next opening asks again.
    if (!position) return;
    RebuildWindow(rows, AnimationType::ON_WINDOW_OPEN);
    DisplayMyPlaceInLeaderboard(*position);

    const int mine = IndexOfMyRecord();
    if (mine < 0 || *position <= 0) return;
    for (int index = 0; index < playerRecords.Count(); ++index) {
        const Ref<ui::Text> place = playerRecords[index].place;
        // FillRow numbered the rows from 1; here they are shifted around the player. At position
        // 57 and index 2, row 0 gets 55, row 2 gets 57 and row 4 gets 59.
        if (place) place->SetText(std::to_string(math::TruncateToInt(static_cast<double>(*position) + index - mine)));
    }
}

int LeaderboardWindowLogic::IndexOfMyRecord() const {
    // Records name players by the MD5 of their id, so the player's own id is hashed before
    // comparing.
    const std::string me = MD5(WebDatabase::PlayerGUID());
    const int index = FindIndex(playerRecords, [&me](const PlayerRecord& record) { return record.idMD5 == me; });
    return playerRecords.HasIndex(index) ? index : -1;
}

void LeaderboardWindowLogic::RebuildWindow(const std::string& leaderboardAsJSON, AnimationType animationType) {
    // Also after a broken reply, which would only come back the same.
    windowRefreshed = true;
    // Cleared before parsing, so that after a broken reply no old records are left to search.
    playerRecords.clear();
    try {
        playerRecords = JsonHelper::getJsonArray<PlayerRecord>(leaderboardAsJSON);
    } catch (const ParseError&) {
        log::Error("Leaderboard not parsed");
        ShowStatus(Status::Failed);
        return;
    }

    DestroyAllChildrens(elementsRoot, kTemplateCount);
    for (int index = 0; index < playerRecords.Count(); ++index) {
        AddRow(index, animationType);
    }
}

void LeaderboardWindowLogic::AddRow(int index, AnimationType animationType) {
    const Ref<SceneObject> object = Instantiate(elementTemplate, elementsRoot);
    object->SetActive(true);
    const RowParts row(object);
    try {
        // A row that throws is dropped alone. Its record stays in the list, so the others keep
        // their numbers: if the third fails, places 1, 2 and 4 are shown.
        FillRow(row, playerRecords[index], index + 1);
    } catch (const std::runtime_error&) {
        log::Error("Malicious player found, removing from leaderboard");
        Destroy(object);
    }
    if (animationType == AnimationType::ON_WINDOW_OPEN) {
        // Rows appear one after another: row 0 without delay, row 10 after 0.55 seconds.
        row.DelayAppearance(static_cast<float>(index) * kSecondsBetweenRows);
    }
}

void LeaderboardWindowLogic::FillRow(const RowParts& row, PlayerRecord& record, int place) const {
    row.SetText("Place", std::to_string(place));
    // Kept so that OnNearbyPlayers can renumber the row later.
    record.place = row.Find("Place")->Get<ui::Text>();
    row.SetSprite("RankIcon", Utilities::GetRankIcon(record.rank));
    row.SetText("RankDescription", fmt::format("{} {}.", text::Translate("level"), record.rank));
    row.SetText("Nickname", record.nickname);

    const int rating = LeaguesManager::GetSummaryEloCorrectedForLeagues(record.elo);
    LeaguesManager::Instance()->ForLeagueBasedOnElo(
        rating, [&row](const LeagueSettings& league) { row.SetSprite("LeagueIcon", league.icon); });
    row.SetText("Elo", std::to_string(rating));

    if (record.idMD5 != MD5(WebDatabase::PlayerGUID())) return;
    for (const char* name : {"Place", "Nickname", "Elo"}) {
        row.SetTextColor(name, myPlayerColor);
    }
}

void LeaderboardWindowLogic::DisplayMyPlaceInLeaderboard(std::int64_t place) {
    if (place <= 0) return;
    // The mode's name is part of the text key, so renaming a mode needs new translation entries.
    const std::string term = "common/YOUR_POSITION_IN_LEADERBOARD_" + ToString(workingMode);
    myPlaceInLeaderboardText->SetText(text::ToUpper(text::Translate(term, place)));
    myPlaceInLeaderboardText->Object().SetActive(true);
}

}  // namespace vantorra
