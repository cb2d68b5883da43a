// The stand-in for the social networks, which the hosting page of a browser build talks to. Its people are a document.
#include <nlohmann/json.hpp>

#include "protocol/encoding.h"
#include "server/web/services.h"

namespace vantorra::server::web {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxPostBytes = 4096;
constexpr JsonBounds kPostBounds{.depth = 4, .values = 256};

// The picture is not kept: its digest stands for it in the post.
WebReply Upload(const WebRequest& request) {
    const bool isAlbum = request.Parameter("form") == "odk";
    const auto file = request.files.find(isAlbum ? "pic1" : "file1");
    if (file == request.files.end() || file->second.empty()) throw BadRequest("The form holds no picture.");
    const std::string digest = protocol::Md5Hex(file->second);
    if (!isAlbum) return WebReply::Json(Json{{"server", "1"}, {"photo", digest}, {"hash", digest}}.dump());
    Json reply;
    reply["photos"][std::to_string(request.IntegerParameter("photo"))]["token"] = digest;
    return WebReply::Json(reply.dump());
}

WebReply Post(const WebContext& context, const WebRequest& request) {
    if (request.body.size() > kMaxPostBytes) throw BadRequest("The post is too long.", 413);
    const Json post = ReadJsonObject(request.body, kPostBounds);
    if (!post.contains("attachments") || post["attachments"] == "") throw BadRequest("The post has no picture.");
    context.quotas->Within(request, [&] {
        context.database.Execute("INSERT INTO wall_posts (at, post) VALUES (?, ?)",
                                 {static_cast<std::int64_t>(context.clock.UnixSeconds()), post.dump()});
    });
    return WebReply::Json(R"({"posted": true})");
}

void AddPortraits(Routes& routes) {
    Json people;
    try {
        people = Json::parse(routes.fallback({.path = "/social/people.json"}).body);
    } catch (const BadRequest&) {
        return;
    }
    for (const Json& person : people) {
        const WebRequest picture{.path = person.at("picture")};
        routes.get["/social/people/" + person.at("id").get<std::string>() + "/picture"] =
            [documents = routes.fallback, picture](const WebRequest&) { return documents(picture); };
    }
}

}  // namespace

void AddSocialStandIn(Routes& routes, const WebContext& context) {
    context.database.Execute("CREATE TABLE IF NOT EXISTS wall_posts (at BIGINT NOT NULL, post TEXT NOT NULL)");
    routes.post["/social/upload"] = Upload;
    routes.post["/social/post"] = [&context](const WebRequest& request) { return Post(context, request); };
    AddPortraits(routes);
}

}  // namespace vantorra::server::web
