#include <algorithm>
#include <nlohmann/json.hpp>

#include "protocol/encoding.h"
#include "server/web/leaderboard.h"
#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

using namespace protocol;

constexpr int kMaxTopRows = 100;
constexpr std::size_t kMaxNicknameBytes = 128;

int IntegerFrom(std::string_view text, const std::string& what) {
    const std::optional<int> value = ParseInteger(text);
    if (!value) throw BadRequest("The " + what + " is not an integer.");
    return *value;
}

bool IsPrintableText(const std::string& text) {
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < ' '; })) return false;
    try {
        nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;  // not UTF-8
    }
}

WebReply RowsReply(const std::vector<Standing>& standings) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Standing& standing : standings) {
        rows.push_back({{"idMD5", standing.idMd5},
                        {"nickname", standing.nickname},
                        {"rank", standing.rank},
                        {"elo", standing.elo}});
    }
    return WebReply::Json(rows.dump());
}

// Reads and writes the leaderboard's rows by the names that the game uses. No name of a request reaches a statement.
class TableService {
public:
    explicit TableService(const WebContext& context)
        : _board(context.database), _keys(context.keys), _quotas(context.quotas) {}

    WebReply operator()(const WebRequest& request) const {
        const std::string& table = request.Parameter("_table");
        const std::string& kind = request.Parameter("_request");
        const std::string& arguments = request.Parameter("_arguments");
        if (table != "players" && table != "seasons") throw BadRequest("The table is unknown.");
        if (kind == "set") return Set(request, table == "seasons", arguments);
        if (kind != "get") throw BadRequest("The request is neither get nor set.");
        if (table != "seasons") throw BadRequest("The table has no queries.");
        return Get(request.Parameter("_query"), SplitAt(arguments, ','));
    }

private:
    WebReply Get(const std::string& query, const std::vector<std::string_view>& arguments) const {
        if (arguments.size() != 2) throw BadRequest("A query takes two arguments.");
        if (query == "GET_ELO_LEADERBOARD_FOR_SEASON") {
            const int count = IntegerFrom(arguments[0], "number of rows");
            if (count < 0 || count > kMaxTopRows) throw BadRequest("The number of rows is out of range.");
            return RowsReply(_board.Top(IntegerFrom(arguments[1], "season"), count));
        }
        if (query == "GET_NEARBY_PLAYERS_IN_ELO_LEADERBOARD_FOR_SEASON") {
            return RowsReply(_board.Nearby(IntegerFrom(arguments[0], "season"), Md5Hex(arguments[1])));
        }
        if (query == "GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON") {
            const std::int64_t position = _board.Position(IntegerFrom(arguments[1], "season"), Md5Hex(arguments[0]));
            return WebReply::Json(nlohmann::json{{"position", position}}.dump());
        }
        throw BadRequest("The query is unknown.");
    }

    // Takes from the address's quotas once the row has passed its checks, so that a refused one costs nothing.
    WebReply Set(const WebRequest& request, bool isSeason, const std::string& arguments) const {
        const std::optional<ValueTable> row = DecodeRow(arguments, _keys.argument);
        if (!row) throw BadRequest("The row cannot be decoded.");
        const auto column = [&row](const std::string& name) {
            if (!row->Contains(name)) throw BadRequest("The column " + name + " is missing.");
            return row->Get(name).AsText();
        };

        const Standing standing{column("idMD5"), column("nickname"), IntegerFrom(column("rank"), "rank"),
                                IntegerFrom(column("elo"), "rating")};
        const std::string guid = column("id");
        if (!IsPlayerGuid(guid, _keys.tag) || Md5Hex(guid) != standing.idMd5) {
            throw BadRequest("The player's id is not valid.", 403);
        }
        if (standing.nickname.size() > kMaxNicknameBytes || !IsPrintableText(standing.nickname)) {
            throw BadRequest("The nickname is not valid.");
        }
        const int season = isSeason ? IntegerFrom(column("season"), "season") : 0;
        if (row->Count() != (isSeason ? kSeasonColumns : kPlayerColumns)) throw BadRequest("A column is unknown.");

        _quotas->Within(request, [&] {
            if (isSeason) {
                _board.SetSeason(season, standing);
            } else {
                _board.SetPlayer(standing);
            }
        });
        return {"OK"};
    }

    static constexpr int kPlayerColumns = 5;
    static constexpr int kSeasonColumns = 6;

    Leaderboard _board;
    TableKeys _keys;
    std::shared_ptr<WriteQuotas> _quotas;
};

}  // namespace

void AddTableService(Routes& routes, const WebContext& context) {
    routes.get[std::string(kTableServicePath)] = TableService(context);
}

}  // namespace vantorra::server::web
