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
    // The kind of failure, where the reading failed otherwise than by refusing the request.
    std::string failure;
    std::string path;
    std::map<std::string, std::string> parameters;
    std::string body;
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> files;
    bool operator==(const ReadRequest&) const = default;
};

// The request read as the server reads it, its bytes coming in pieces that end at `cuts`, each piece in as many reads
// as the server would make of it; a client that is told to go on sends the rest. `hold` is told what the request
// holds, as the server's occupancy is.
ReadRequest ReadInPieces(std::string_view bytes, const server::web::WebLimits& limits,
                         const std::vector<std::size_t>& cuts, const server::web::WebReader::Hold& hold = {});

}  // namespace vantorra
