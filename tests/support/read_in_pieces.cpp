#include "support/read_in_pieces.h"

#include <utility>

namespace vantorra {

ReadRequest ReadInPieces(std::string_view bytes, const server::web::WebLimits& limits,
                         const std::vector<std::size_t>& cuts) {
    using Progress = server::web::RequestReader::Progress;
    try {
        if (bytes.size() > server::web::RequestCap(limits)) return {.status = 413};
        server::web::RequestReader reader(limits);
        std::string pending;
        auto progress = Progress::kMore;
        std::size_t from = 0;
        for (std::size_t i = 0; i <= cuts.size() && progress != Progress::kWhole; ++i) {
            const std::size_t to = i < cuts.size() ? cuts[i] : bytes.size();
            pending += bytes.substr(from, to - from);
            from = to;
            while (!pending.empty()) {
                const std::size_t taken = reader.Feed(pending, progress);
                pending.erase(0, taken);
                if (progress == Progress::kWhole) break;
                if (progress != Progress::kHeader && taken == 0) break;
            }
        }
        if (progress != Progress::kWhole) return {.status = 408};
        server::web::HttpRequest request = reader.Release();
        server::web::WebRequest read = server::web::Translate(request, "127.0.0.1");
        return {.path = std::move(read.path),
                .parameters = std::move(read.parameters),
                .body = std::move(read.body),
                .headers = std::move(read.headers),
                .files = std::move(read.files)};
    } catch (const server::web::BadRequest& refusal) {
        return {.status = refusal.Status()};
    }
}

}  // namespace vantorra
