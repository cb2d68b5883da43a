#pragma once

#include "server/web/occupancy.h"
#include "server/web/routes.h"
#include "server/web/web_reading.h"

namespace vantorra::server::web {

// Answers a request that has come whole by its route, on a worker.
class Answering {
public:
    Answering(Routes routes, FailureLog& failures) : _routes(std::move(routes)), _failures(failures) {}

    // Never throws: a failure of the translation or of the route is answered. What reading the body costs is counted
    // for `place` while the route has it.
    HttpResponse Answer(HttpRequest& request, Place& place) const;

private:
    const Routes _routes;
    FailureLog& _failures;
};

}  // namespace vantorra::server::web
