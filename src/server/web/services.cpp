#include "server/web/services.h"

namespace vantorra::server::web {

void AddTimeAndProbe(Routes& routes, const WebContext& context) {
    routes.get[std::string(protocol::kTimeScriptPath)] = [&context](const WebRequest& request) {
        if (request.Parameter("action") != "getservertime") throw BadRequest("The action is unknown.");
        return WebReply{std::to_string(static_cast<std::int64_t>(context.clock.UnixSeconds()))};
    };
    routes.get[std::string(protocol::kProbePath)] = [](const WebRequest&) {
        return WebReply{std::string(protocol::kProbeReply)};
    };
}

Routes AllRoutes(const WebContext& context) {
    Routes routes;
    // Each part makes its tables as it is added.
    context.database.MakeTables([&] {
        AddFrontPage(routes);
        AddTimeAndProbe(routes, context);
        AddTableService(routes, context);
        AddAnalytics(routes, context);
        AddAccounts(routes, context);
        AddDocuments(routes, context);
        AddNewsletter(routes, context);
        AddSocialStandIn(routes, context);
    });
    return routes;
}

}  // namespace vantorra::server::web
