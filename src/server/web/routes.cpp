#include "server/web/routes.h"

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

std::string WebRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace vantorra::server
