#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/web/web_reading.h"

namespace vantorra {

// What the routes would see of a request, or its refusal's status.
struct ReadRequest {
    int status = 200;
    std::string path;
    std::map<std::string, std::string> parameters;
    std::string body;
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> files;
    bool operator==(const ReadRequest&) const = default;
};

// The request read as the server reads it, its bytes coming in pieces that end at `cuts`: what has come and not been
// taken is fed again with each new piece.
ReadRequest ReadInPieces(std::string_view bytes, const server::web::WebLimits& limits,
                         const std::vector<std::size_t>& cuts);

}  // namespace vantorra
