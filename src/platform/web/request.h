#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorra::web {

struct RequestOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    // Real seconds for the whole exchange.
    float timeout = 15.0F;
    std::size_t maxReplyBytes = std::size_t{64} << 20;
};

// An HTTP request and, once it is done, its reply. Copies share one exchange, which runs to its end whether or not
// anyone keeps it. It never blocks a frame and is done on a later frame at the earliest. A routine can `co_await` it.
class Request {
public:
    struct State;

    explicit Request(std::shared_ptr<State> state) : _state(std::move(state)) {}

    const std::string& Url() const;
    bool IsDone() const;
    bool Failed() const { return !Error().empty(); }
    // Empty unless the exchange failed or the status is 400 or more ("404 Not Found").
    const std::string& Error() const;
    // 0 when no reply came.
    int Status() const;
    const std::string& Body() const;
    // 0 to 1.
    float Progress() const;
    // Ends the exchange with an error, unless it is done.
    void Cancel() const;

    bool operator==(const Request&) const = default;

private:
    std::shared_ptr<State> _state;
};

// Only "http" and "https" addresses are followed. One that starts with "/" is a path on the game's server.
Request Get(std::string_view url, const RequestOptions& options = {});
Request Post(std::string_view url, std::string body, std::string_view contentType, const RequestOptions& options = {});

// Percent-encodes all but letters, digits and "-._~".
std::string Escape(std::string_view text);
// Reads a value of an address's query, where "+" is a space. A broken escape leaves the text as it is.
std::string Unescape(std::string_view text);

}  // namespace vantorra::web
