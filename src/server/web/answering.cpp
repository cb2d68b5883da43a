/*
 * Finds the handler for a request's method and path, counts what reading the request costs,
 * translates it, runs the handler and turns what is thrown on the way into a reply. Failures
 * inside a handler are caught in Reply, which adds method and path to them; those around it are
 * caught in Answer, where the current step tells how far the request came.
 */
#include "server/web/answering.h"

#include <fmt/core.h>

#include <boost/beast/http/verb.hpp>

namespace vantorra::server::web {
namespace {

namespace http = boost::beast::http;

WebReply Reply(const Routes::Handler& handler, const WebRequest& request, std::string_view method,
               FailureLog& failures) {
    try {
        return handler(request);
    } catch (...) {
        Failure failure = CurrentFailure(Step::kRouting);
        if (!failure.kind.empty()) failure.kind = fmt::format("{} {}: {}", method, request.path, failure.kind);
        failures.Tell(request.address, Step::kRouting, failure);
        return {.body = std::string(failure.Told()), .status = failure.status};
    }
}

}  // namespace

HttpResponse Answering::Answer(HttpRequest& request, Place& place) const {
    Step step = Step::kTranslating;
    try {
        const std::string method(request.method_string().data(), request.method_string().size());
        const std::string path = PathOf(request);
        const Routes::Handler* handler = nullptr;
        // HEAD takes the routes of GET. An unknown path goes to the fallback here, while an
        // unknown POST path or another method leaves the handler null.
        if (request.method() == http::verb::get || request.method() == http::verb::head) {
            const auto route = _routes.get.find(path);
            handler = route != _routes.get.end() ? &route->second : &_routes.fallback;
        } else if (request.method() == http::verb::post) {
            const auto route = _routes.post.find(path);
            if (route != _routes.post.end()) handler = &route->second;
        }
        // The fallback may be an empty function, which would throw when called, so it is answered
        // like a missing route.
        if (handler == nullptr || !*handler) return Refusal(404, "The request cannot be served.");
        // Counted before the translation, so that a refused request is spared that work.
        if (const auto refused = AnswerTo(place.Reading(ReadingCost(request)))) {
            return Refusal(refused->status, refused->reason);
        }
        const WebRequest translated = Translate(request, place.Address());
        step = Step::kRouting;
        return Respond(request, Reply(*handler, translated, method, _failures));
    } catch (...) {
        const Failure failure = CurrentFailure(step);
        _failures.Tell(place.Address(), step, failure);
        return Refusal(failure.status, failure.Told());
    }
}

}  // namespace vantorra::server::web
