/*
 * Drives a WebReader over a request cut at chosen places and reduces the result to a ReadRequest
 * that tests can compare. A refusal, an unfinished request and a failed translation each become a
 * status; otherwise the translated fields are moved out.
 */
#include "support/read_in_pieces.h"

#include <utility>

namespace vantorra {

ReadRequest ReadInPieces(std::string_view bytes, const server::web::WebLimits& limits,
                         const std::vector<std::size_t>& cuts, const server::web::WebReader::Hold& hold) {
    using Outcome = server::web::WebReader::Outcome;
    server::web::WebReader reader(limits, hold);
    auto outcome = Outcome::kMore;
    std::size_t from = 0;
    // One round more than there are cuts: 10 bytes with cuts {4, 7} give 0-4, 4-7 and 7-10. Cuts
    // must ascend and stay within the bytes.
    for (std::size_t i = 0; i <= cuts.size() && outcome == Outcome::kMore; ++i) {
        const std::size_t to = i < cuts.size() ? cuts[i] : bytes.size();
        std::string_view piece = bytes.substr(from, to - from);
        from = to;
        for (;;) {
            // Put tells how many bytes it took. After kContinue the rest of the piece is offered
            // again, provided that Continued asks for more.
            piece.remove_prefix(reader.Put(piece, outcome));
            if (outcome != Outcome::kContinue) break;
            outcome = reader.Continued();
            if (outcome != Outcome::kMore) break;
        }
    }
    if (outcome == Outcome::kRefused) return {.status = reader.Refusal().status, .failure = reader.Refusal().kind};
    // The bytes ran out before the request was whole, which counts as a client that timed out.
    if (outcome != Outcome::kWhole) return {.status = 408};
    try {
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
