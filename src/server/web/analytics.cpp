/*
 * Stores analytics events sent by POST as rows of one table, and answers how many rows bear a
 * given event name. A report is bounded in bytes, depth and values, and its name is checked,
 * before the quotas or the database are touched. Both handlers keep a reference to the context, so
 * it must outlive the routes.
 */
#include <nlohmann/json.hpp>

#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

constexpr std::size_t kMaxEventBytes = 4096;
constexpr std::size_t kMaxEventNameBytes = 128;
// The event's name and its parameters, which may hold a table or a list of their own.
constexpr JsonBounds kEventBounds{.depth = 4, .values = 256};

WebReply Record(const WebContext& context, const WebRequest& request) {
    if (request.body.size() > kMaxEventBytes) throw BadRequest("The event is too large.", 413);
    const nlohmann::json report = ReadJsonObject(request.body, kEventBounds);
    // The report is const, so operator[] may only be used on a key that exists; contains has to
    // come first.
    if (!report.contains("event") || !report["event"].is_string()) {
        throw BadRequest("The body is not a JSON object with an event name.");
    }
    const auto name = report["event"].get<std::string>();
    if (name.size() > kMaxEventNameBytes || name.find('\0') != std::string::npos) {
        throw BadRequest("The event name is not valid.");
    }
    const auto now = static_cast<std::int64_t>(context.clock.UnixSeconds());
    context.quotas->Within(request, [&] {
        // The parameters are kept as JSON text; a report without them is stored as {}, since the
        // column may not be null.
        context.database.Execute("INSERT INTO analytics (at, event, parameters) VALUES (?, ?, ?)",
                                 {now, name, report.value("parameters", nlohmann::json::object()).dump()});
    });
    return {"OK"};
}

WebReply Count(const WebContext& context, const WebRequest& request) {
    const ValueList event{request.Parameter("event")};
    // COUNT gives one row even when nothing matches, so both at calls find a value and an unknown
    // name is answered with 0.
    return {context.database.Query("SELECT COUNT(*) FROM analytics WHERE event = ?", 1, event).at(0).at(0)};
}

}  // namespace

void AddAnalytics(Routes& routes, const WebContext& context) {
    context.database.Execute(
        "CREATE TABLE IF NOT EXISTS analytics (at BIGINT NOT NULL, event TEXT NOT NULL, parameters TEXT NOT NULL)");
    context.database.Execute("CREATE INDEX IF NOT EXISTS analytics_event ON analytics (event, at)");
    routes.post["/analytics"] = [&context](const WebRequest& request) { return Record(context, request); };
    routes.get["/analytics/count"] = [&context](const WebRequest& request) { return Count(context, request); };
}

}  // namespace vantorra::server::web
