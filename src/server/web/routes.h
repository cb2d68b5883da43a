#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantorra::server::web {

// Ends a request with a 4xx status. The reason is sent to the client and must hold no secret.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const std::string& reason, int status = 400) : std::runtime_error(reason), _status(status) {}

    int Status() const { return _status; }

private:
    int _status;
};

struct WebRequest {
    std::string path;
    // Percent-decoded; a "+" stays a plus sign.
    std::map<std::string, std::string> parameters;
    // The names are in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    // The fields of a multipart form.
    std::map<std::string, std::string> files;
    // The client's IP address.
    std::string address;

    // These raise BadRequest when the parameter is missing or no integer.
    const std::string& Parameter(const std::string& name) const;
    int IntegerParameter(const std::string& name) const;
    // Empty when it is missing.
    std::string Header(const std::string& lowerCaseName) const;
};

struct WebReply {
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int status = 200;
    // Of a document, what tells its versions apart, sent as ETag and Last-Modified: an entity tag in its quotes, and
    // an HTTP date. Empty where there is none.
    std::string entityTag;
    std::string modified;

    static WebReply Json(std::string text) { return {std::move(text), "application/json"}; }
};

// How much of a JSON body a route reads: values nested no deeper, and no more of them in all, counted as the
// document's members and array elements are.
struct JsonBounds {
    int depth = 1;
    int values = 16;
};

// The JSON object in `body`. Raises BadRequest with 400 when it is none, and with 413 as soon as it passes `bounds`,
// so that no more of a larger body is read than the route would take.
nlohmann::json ReadJsonObject(std::string_view body, JsonBounds bounds);

// What the web back end answers, by path. Handlers run on several threads at once.
struct Routes {
    using Handler = std::function<WebReply(const WebRequest&)>;

    std::map<std::string, Handler> get;
    std::map<std::string, Handler> post;
    // For every other GET.
    Handler fallback;
};

}  // namespace vantorra::server::web
