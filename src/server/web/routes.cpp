#include "server/web/routes.h"

#include <nlohmann/json.hpp>

#include "protocol/encoding.h"

namespace vantorra::server {

const std::string& WebRequest::Parameter(const std::string& name) const {
    const auto found = parameters.find(name);
    if (found == parameters.end()) throw BadRequest("The parameter " + name + " is missing.");
    return found->second;
}

int WebRequest::IntegerParameter(const std::string& name) const {
    const std::optional<int> value = protocol::ParseInteger(Parameter(name));
    if (!value) throw BadRequest("The parameter " + name + " is not an integer.");
    return *value;
}

nlohmann::json ReadJsonObject(std::string_view body, JsonBounds bounds) {
    int values = 0;
    const auto bound = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        // The object itself is at depth 0, and its members at 1.
        if (event == Event::object_start || event == Event::array_start) {
            if (depth + 1 > bounds.depth) throw BadRequest("The JSON of the request is nested too deeply.", 413);
            if (depth > 0 && ++values > bounds.values) throw BadRequest("The JSON of the request is too large.", 413);
        } else if (event == Event::value && depth > 0 && ++values > bounds.values) {
            throw BadRequest("The JSON of the request is too large.", 413);
        }
        return true;
    };
    nlohmann::json read = nlohmann::json::parse(body, bound, false);
    if (!read.is_object()) throw BadRequest("The body is not a JSON object.");
    return read;
}

std::string WebRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace vantorra::server
