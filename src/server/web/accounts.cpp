// Accounts, and what is kept under them: saved games, key-value texts and the social feed.
#include <nlohmann/json.hpp>

#include "protocol/encoding.h"
#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxNoteBytes = 4096;
constexpr std::size_t kMaxDataBytes = 512 << 10;
// Saved games and values are counted apart, so an account may hold 16 of the one and 16 of the
// other.
constexpr int kMaxRowsPerAccount = 16;
// Older posts of an account's feed make room for newer ones.
constexpr int kFeedPostsKept = 50;
// The arguments of every account's route are a flat object of a few texts and numbers.
constexpr JsonBounds kArgumentBounds{.depth = 1, .values = 16};

// A request that has shown a valid token, with its JSON arguments.
class AccountRequest {
public:
    // The token is hashed as the text in the header, the same form that CreateAccount hashed, and
    // the digest is the account's id. The body is parsed only after that, so a caller without a
    // known token gets 401 whatever the body holds.
    AccountRequest(const WebContext& context, const WebRequest& request)
        : database(context.database),
          now(static_cast<std::int64_t>(context.clock.UnixSeconds())),
          _request(request),
          _quotas(*context.quotas) {
        constexpr std::string_view kScheme = "Bearer ";
        const std::string header = request.Header("authorization");
        // Without the scheme, account stays empty. Ids are SHA-256 digests in hex, so the query
        // below finds no row and the request ends in 401.
        if (header.starts_with(kScheme)) account = protocol::Sha256Hex(header.substr(kScheme.size()));
        if (database.Query("SELECT 1 FROM accounts WHERE id = ?", 1, {account}).empty()) {
            throw BadRequest("The account's token is missing or unknown.", 401);
        }
        _arguments = ReadJsonObject(request.body, kArgumentBounds);
    }

    std::string Text(const std::string& name, std::size_t maxBytes) const {
        // contains must come first: on a const Json, operator[] with an absent key is undefined
        // behaviour.
        if (!_arguments.contains(name) || !_arguments[name].is_string())
            throw BadRequest("The text " + name + " is missing.");
        auto text = _arguments[name].get<std::string>();
        // PostgreSQL's text type cannot hold a zero byte, though JSON can carry one as an escape.
        if (text.size() > maxBytes || text.find('\0') != std::string::npos)
            throw BadRequest("The text " + name + " is not valid.", 413);
        return text;
    }

    std::int64_t Number(const std::string& name) const {
        if (!_arguments.contains(name) || !_arguments[name].is_number_integer())
            throw BadRequest("The number " + name + " is missing.");
        return _arguments[name].get<std::int64_t>();
    }

    // `countOthers` counts the account's rows under other names than `name`.
    void RequireRoom(std::string_view countOthers, const std::string& name) const {
        // Leaving out the row being replaced lets a full account still overwrite: with 16 games
        // stored, writing one of them counts 15 and passes, while a new title counts 16 and is
        // refused. The query must take the account first and the name second.
        if (std::stoi(database.Query(countOthers, 1, {account, name}).at(0).at(0)) >= kMaxRowsPerAccount) {
            throw BadRequest("The account is full.", 413);
        }
    }

    // Checks that the account can keep `bytes` more in place of its saved game `title` or its value `key`, where one is
    // being replaced, and takes from the address's quotas: the last check before anything is written, so that a write
    // refused for any reason costs nothing.
    void TakeWrite(std::int64_t bytes, const std::string& title, const std::string& key) const {
        // Sums what stays beside the new write: the row to be replaced is left out, and feed posts
        // all count. If a game of 1000 gives way to one of 1200 beside 300 of other rows, the sum
        // is 300 and the next check sees 1500. COALESCE turns SUM's NULL over no rows into 0.
        const std::vector<tables::Database::Row> stored = database.Query(
            "SELECT (SELECT COALESCE(SUM(LENGTH(title) + LENGTH(description) + LENGTH(cover) + LENGTH(data)), 0) "
            "FROM saved_games WHERE account = ? AND title <> ?) + (SELECT COALESCE(SUM(LENGTH(name) + "
            "LENGTH(value)), 0) FROM account_values WHERE account = ? AND name <> ?) + (SELECT "
            "COALESCE(SUM(LENGTH(post)), 0) FROM feed_posts WHERE account = ?)",
            1, {account, title, account, key, account});
        // Must come before TakeWrite. Nothing gives back a taking until Within runs, so a refusal
        // after it would leave the address charged.
        _quotas.RequireRoom(account, std::stoll(stored.at(0).at(0)) + bytes);
        _quotas.TakeWrite(_request);
    }
    // Makes the write of `write`, which returns whether it wrote, once TakeWrite has taken; a write that fails or
    // changes nothing gives back what it took.
    template <class Write>
    bool Within(Write&& write) const {
        bool isWritten = false;
        try {
            isWritten = write();
        } catch (...) {
            _quotas.GiveBack(_request);
            throw;
        }
        if (!isWritten) _quotas.GiveBack(_request);
        return isWritten;
    }

    tables::Database& database;
    std::int64_t now;
    // The hash of the token, which is all that is kept of it.
    std::string account;

private:
    const WebRequest& _request;
    WriteQuotas& _quotas;
    Json _arguments;
};

// No name is as long, so that it can stand for none.
const std::string kNoName(kMaxNameBytes + 1, '-');

WebReply Answer(const Json& body, int status = 200) {
    return {body.dump(), "application/json", status};
}

WebReply CreateAccount(const WebContext& context) {
    const std::string token = protocol::ToHex(protocol::RandomBytes(kTokenBytes));
    context.database.Execute("INSERT INTO accounts (id, created) VALUES (?, ?)",
                             {protocol::Sha256Hex(token), static_cast<std::int64_t>(context.clock.UnixSeconds())});
    // Only the digest is stored, so this reply is the one time the token can be read.
    return Answer({{"token", token}});
}

// Expects title, description, played, modified and revision in this order, which both SELECTs on
// saved_games below follow. Every column arrives as text, so the numbers are converted back.
Json DescribeGame(const tables::Database::Row& row) {
    return {{"title", row.at(0)},
            {"description", row.at(1)},
            {"playedTime", std::stoll(row.at(2))},
            {"modified", std::stoll(row.at(3))},
            {"revision", std::stoll(row.at(4))}};
}

WebReply ListGames(const AccountRequest& request) {
    // Starts as an array, so that an account without games answers [] instead of null.
    Json games = Json::array();
    for (const tables::Database::Row& row : request.database.Query(
             "SELECT title, description, played, modified, revision FROM saved_games WHERE account = ? ORDER BY title",
             5, {request.account})) {
        games.push_back(DescribeGame(row));
    }
    return Answer({{"games", games}});
}

Json StoredGame(const AccountRequest& request) {
    const std::vector<tables::Database::Row> rows = request.database.Query(
        "SELECT title, description, played, modified, revision, data FROM saved_games WHERE account = ? AND title = ?",
        6, {request.account, request.Text("title", kMaxNameBytes)});
    if (rows.empty()) throw BadRequest("There is no such saved game.", 404);
    Json game = DescribeGame(rows.front());
    game["data"] = rows.front().at(5);
    return game;
}

// One statement both tests the revision and writes, so that of two devices only one can win.
WebReply WriteGame(const AccountRequest& request) {
    const std::string title = request.Text("title", kMaxNameBytes);
    const std::int64_t revision = request.Number("revision");
    // INT64_MAX is refused because revision + 1 below would overflow.
    if (revision < 0 || revision == INT64_MAX) throw BadRequest("The revision is not valid.");
    request.RequireRoom("SELECT COUNT(*) FROM saved_games WHERE account = ? AND title <> ?", title);
    const std::string description = request.Text("description", kMaxNoteBytes);
    const std::string cover = request.Text("cover", kMaxNoteBytes);
    const std::string data = request.Text("data", kMaxDataBytes);
    const std::int64_t played = request.Number("playedTime");
    request.TakeWrite(static_cast<std::int64_t>(title.size() + description.size() + cover.size() + data.size()), title,
                      kNoName);
    // A stale revision writes nothing, and costs nothing.
    const bool written = request.Within([&] {
        // With 4 stored and 4 sent, 4 + 1 equals the new 5, so the row is replaced and 5 is
        // answered. A second device that also sends 4 then meets 5 + 1 against 5, changes no row
        // and makes Within return false. With no row for the title, the insert takes place
        // whatever revision was sent.
        return request.database.Execute(
                   "INSERT INTO saved_games (account, title, description, played, modified, revision, cover, data) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, title) DO UPDATE SET description = "
                   "excluded.description, "
                   "played = excluded.played, modified = excluded.modified, revision = excluded.revision, cover = "
                   "excluded.cover, "
                   "data = excluded.data WHERE saved_games.revision + 1 = excluded.revision",
                   {request.account, title, description, played, request.now, revision + 1, cover, data}) > 0;
    });
    return written ? Answer({{"revision", revision + 1}}) : Answer(StoredGame(request), 409);
}

WebReply GetValue(const AccountRequest& request) {
    const std::vector<tables::Database::Row> rows =
        request.database.Query("SELECT value FROM account_values WHERE account = ? AND name = ?", 1,
                               {request.account, request.Text("key", kMaxNameBytes)});
    // A key that was never set and one set to an empty text answer alike.
    return Answer({{"value", rows.empty() ? std::string() : rows.front().at(0)}});
}

WebReply SetValue(const AccountRequest& request) {
    const std::string key = request.Text("key", kMaxNameBytes);
    request.RequireRoom("SELECT COUNT(*) FROM account_values WHERE account = ? AND name <> ?", key);
    const std::string value = request.Text("value", kMaxDataBytes);
    request.TakeWrite(static_cast<std::int64_t>(key.size() + value.size()), kNoName, key);
    request.Within([&] {
        request.database.Execute(
            "INSERT INTO account_values (account, name, value) VALUES (?, ?, ?) "
            "ON CONFLICT (account, name) DO UPDATE SET value = excluded.value",
            {request.account, key, value});
        // The upsert has no condition, so the last writer wins and only an exception gives the
        // quota back.
        return true;
    });
    return Answer(Json::object());
}

WebReply PostToFeed(const AccountRequest& request) {
    Json post;
    for (const char* field : {"link", "linkName", "caption", "description", "picture"}) {
        post[field] = request.Text(field, kMaxNoteBytes);
    }
    const std::string text = post.dump();
    // Posts are only added, so both names are kNoName and nothing stored is left out of the sum.
    request.TakeWrite(static_cast<std::int64_t>(text.size()), kNoName, kNoName);
    request.Within([&] {
        // Insert and trimming take effect together, so a failed DELETE also undoes the post, and
        // the quota given back matches.
        request.database.Transaction([&] {
            request.database.Execute("INSERT INTO feed_posts (account, at, post) VALUES (?, ?, ?)",
                                     {request.account, request.now, text});
            // Finds the time of the oldest among the newest 50 and deletes what is older. With
            // posts at seconds 1 to 51, the newest 50 are 2 to 51, MIN is 2 and the post at 1
            // goes. Posts that share the oldest kept second stay, so more than 50 can remain.
            request.database.Execute(
                "DELETE FROM feed_posts WHERE account = ? AND at < (SELECT MIN(at) FROM (SELECT at FROM feed_posts "
                "WHERE "
                "account = ? ORDER BY at DESC LIMIT ?) AS newest)",
                {request.account, request.account, kFeedPostsKept});
        });
        return true;
    });
    return Answer(Json::object());
}

// IF NOT EXISTS leaves an existing table as it is, so a column changed here does not reach a
// database made earlier.
void CreateTables(tables::Database& database) {
    database.Execute("CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL)");
    // The primary key is also what WriteGame's ON CONFLICT (account, title) needs: without a
    // unique key on the pair, the statement fails.
    database.Execute(
        "CREATE TABLE IF NOT EXISTS saved_games (account TEXT NOT NULL, title TEXT NOT NULL, description TEXT NOT "
        "NULL, "
        "played BIGINT NOT NULL, modified BIGINT NOT NULL, revision BIGINT NOT NULL, cover TEXT NOT NULL, "
        "data TEXT NOT NULL, PRIMARY KEY (account, title))");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS account_values (account TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY (account, name))");
    database.Execute(
        "CREATE TABLE IF NOT EXISTS feed_posts (account TEXT NOT NULL, at BIGINT NOT NULL, post TEXT NOT NULL)");
    try {
        database.Execute("CREATE INDEX IF NOT EXISTS feed_posts_account ON feed_posts (account, at)");
    } catch (const std::runtime_error&) {
        // A full disk leaves a database of an older server without it until a later start; it only saves time.
    }
}

}  // namespace

// The routes keep a reference to context, so it must outlive them. Tables are made first, since
// the handlers' queries need them, and a failure there escapes before any route is added.
void AddAccounts(Routes& routes, const WebContext& context) {
    CreateTables(context.database);
    const auto addGuarded = [&](const std::string& path, WebReply (*handler)(const AccountRequest&)) {
        // The braces build an AccountRequest, whose constructor throws before the handler is
        // entered when the token or the body is refused.
        routes.post[path] = [&context, handler](const WebRequest& request) { return handler({context, request}); };
    };
    routes.post["/account/create"] = [&context](const WebRequest& request) {
        // Outside the try block, so that a refusal here gives nothing back.
        context.quotas->TakeAccount(request);
        try {
            return CreateAccount(context);
        } catch (...) {
            context.quotas->GiveBack(request, true);
            throw;
        }
    };
    // The constructor has done the check already; reaching the handler means that the token is
    // known.
    addGuarded("/account/check", [](const AccountRequest&) { return Answer(Json::object()); });
    addGuarded("/saves/list", ListGames);
    addGuarded("/saves/load", [](const AccountRequest& request) { return Answer(StoredGame(request)); });
    addGuarded("/saves/write", WriteGame);
    addGuarded("/values/get", GetValue);
    addGuarded("/values/set", SetValue);
    addGuarded("/feed/post", PostToFeed);
}

}  // namespace vantorra::server::web
