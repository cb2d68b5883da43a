#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/web.h"
#include "server/clock.h"
#include "server/tables/database.h"
#include "server/web/limits.h"
#include "server/web/routes.h"

// The services of the web back end. Each is one function that creates its tables and adds its routes; a new one is
// declared here and called from AllRoutes.
namespace vantorra::server::web {

// It outlives the routes, so handlers may keep a reference.
struct WebContext {
    tables::Database& database;
    const Clock& clock;
    protocol::TableKeys keys;
    // Searched in order.
    std::vector<std::string> documentFolders;
    std::shared_ptr<WriteQuotas> quotas = std::make_shared<WriteQuotas>();
};

// The server's name and version at "/".
void AddFrontPage(Routes& routes);
void AddTimeAndProbe(Routes& routes, const WebContext& context);
void AddTableService(Routes& routes, const WebContext& context);
void AddAnalytics(Routes& routes, const WebContext& context);
void AddAccounts(Routes& routes, const WebContext& context);
void AddDocuments(Routes& routes, const WebContext& context);
// These two answer with documents, so they come after them.
void AddNewsletter(Routes& routes, const WebContext& context);
void AddSocialStandIn(Routes& routes, const WebContext& context);

Routes AllRoutes(const WebContext& context);

}  // namespace vantorra::server::web
