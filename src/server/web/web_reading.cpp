#include "server/web/web_reading.h"

#include <fmt/core.h>

#include <boost/beast/http/error.hpp>
#include <boost/core/demangle.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <typeinfo>

#include "protocol/encoding.h"
#include "server/web/occupancy.h"

namespace vantorra::server::web {
namespace {

namespace http = boost::beast::http;

std::string_view View(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The library reads a line only once the blank line after the headers has come, and takes no bare LF for a line's end;
// a request that ends its lines so would otherwise wait for its deadline. Nor does it look again for a CR without its
// LF in headers that came in pieces.
bool HasBareLineEnd(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        if (at == 0 || bytes[at - 1] != '\r') return true;
    }
    for (std::size_t at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1)) {
        if (at + 1 < bytes.size() && bytes[at + 1] != '\n') return true;
    }
    return false;
}

BadRequest RefusalOf(const boost::beast::error_code& error) {
    if (error == http::error::header_limit) return BadRequest("The request's headers are too large.", 431);
    if (error == http::error::body_limit) return BadRequest("The body of the request is too large.", 413);
    if (error == http::error::bad_content_length || error == http::error::bad_transfer_encoding) {
        return BadRequest("The length of the body is given more than once, or badly.");
    }
    if (error == http::error::bad_chunk || error == http::error::bad_chunk_extension) {
        return BadRequest("A chunk of the body is badly framed.");
    }
    return BadRequest("The request is badly formed.");
}

// The value of a parameter such as `boundary` in a header's value, without its quotes.
std::string ParameterOf(std::string_view value, std::string_view name) {
    for (std::string_view part : protocol::SplitAt(value, ';')) {
        part = Trimmed(part);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos || LowerCase(Trimmed(part.substr(0, equals))) != name) continue;
        std::string_view text = Trimmed(part.substr(equals + 1));
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        return std::string(text);
    }
    return {};
}

std::optional<std::uint64_t> ParseDigits(std::string_view text) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    return std::stoull(std::string(text));
}

// The single range asked for, as its first and last byte; nullopt where the whole is sent, and first beyond the
// last where none of it can be.
std::optional<std::pair<std::uint64_t, std::uint64_t>> RangeOf(std::string_view value, std::uint64_t size) {
    value = Trimmed(value);
    constexpr std::string_view kUnit = "bytes=";
    if (value.size() < kUnit.size() || LowerCase(value.substr(0, kUnit.size())) != kUnit) return std::nullopt;
    const std::string_view spec = Trimmed(value.substr(kUnit.size()));
    const std::size_t dash = spec.find('-');
    // More than one range, or a range that cannot be read: the whole document.
    if (spec.find(',') != std::string_view::npos || dash == std::string_view::npos) return std::nullopt;
    const std::string_view first = Trimmed(spec.substr(0, dash));
    const std::string_view last = Trimmed(spec.substr(dash + 1));
    if (first.empty()) {
        const std::optional<std::uint64_t> suffix = ParseDigits(last);
        if (!suffix) return std::nullopt;
        if (*suffix == 0 || size == 0) return std::pair<std::uint64_t, std::uint64_t>{1, 0};
        return std::pair{size - std::min(*suffix, size), size - 1};
    }
    const std::optional<std::uint64_t> start = ParseDigits(first);
    const std::optional<std::uint64_t> end = last.empty() ? std::optional(UINT64_MAX) : ParseDigits(last);
    if (!start || !end || *end < *start) return std::nullopt;
    if (*start >= size) return std::pair<std::uint64_t, std::uint64_t>{1, 0};
    return std::pair{*start, std::min(*end, size - 1)};
}

// Under If-Range a range is sent only of the version that the client has a part of: one whose entity tag is that of
// the condition, compared strongly (a weak tag matches none), or whose date of change is that date. Any other
// condition, or one given twice, gets the whole document.
bool IsRangeCurrent(const HttpRequest& request, const WebReply& reply) {
    const auto condition = request.find(http::field::if_range);
    if (condition == request.end()) return true;
    if (request.count(http::field::if_range) > 1) return false;
    const std::string_view validator = Trimmed(View(condition->value()));
    const std::string& own = validator.starts_with('"') ? reply.entityTag : reply.modified;
    return !own.empty() && validator == own;
}

// A name, an address or an address in brackets, and perhaps a port; empty where there is none.
bool IsHost(std::string_view value) {
    value = Trimmed(value);
    const std::size_t colon = value.starts_with('[') ? value.find("]:") + 1 : value.rfind(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string_view port = value.substr(colon + 1);
        if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
        value = value.substr(0, colon);
    }
    if (value.starts_with('[')) {
        return value.size() > 2 && value.ends_with(']') &&
               std::all_of(value.begin() + 1, value.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
    }
    constexpr std::string_view kAllowed = "-._~!$&'()*+,;=%";
    return std::all_of(value.begin(), value.end(), [&](unsigned char c) {
        return std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// The name in a part's Content-Disposition, read line by line where the lines lie.
std::string NameOfPart(std::string_view headers) {
    std::string name;
    for (std::size_t start = 0; start < headers.size();) {
        const std::size_t end = std::min(headers.find('\n', start), headers.size());
        std::string_view line = headers.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && LowerCase(Trimmed(line.substr(0, colon))) == "content-disposition") {
            name = ParameterOf(Trimmed(line.substr(colon + 1)), "name");
        }
    }
    return name;
}

}  // namespace

std::size_t RequestCap(const WebLimits& limits) {
    // Chunk lines may bring an eighth of the body more, which honest chunks of a few hundred bytes keep within.
    return limits.maxBodyBytes == 0 ? SIZE_MAX : kMaxHeaderBytes + limits.maxBodyBytes + limits.maxBodyBytes / 8;
}

std::size_t ReadingCost(const HttpRequest& request) {
    return request.body().size();
}

std::function<void(Step)> faultForTests;

Failure CurrentFailure(Step step) noexcept {
    try {
        const bool isOfRequest = step == Step::kReading || step == Step::kTranslating;
        try {
            throw;
        } catch (const BadRequest& refusal) {
            return {.status = refusal.Status(), .reason = refusal.what()};
        } catch (const std::length_error& error) {
            // The library's own refusal of a field too large for it, where it is the request that brought one.
            if (isOfRequest)
                return {431, "A field of the request is too large.", fmt::format("length_error: {}", error.what())};
            return {500, "The server could not answer.", fmt::format("length_error: {}", error.what())};
        } catch (const std::bad_alloc&) {
            if (isOfRequest) return {413, "The request is too large to be read.", "bad_alloc"};
            return {500, "The server could not answer.", "bad_alloc"};
        } catch (const std::exception& error) {
            return {500, "The server could not answer.",
                    fmt::format("{}: {}", boost::core::demangle(typeid(error).name()), error.what())};
        } catch (...) {
            return {500, "The server could not answer.", "an exception of no standard type"};
        }
    } catch (...) {
        // Even the words of the failure found no room.
        return {.status = 500};
    }
}

void FailureLog::Tell(std::string_view address, Step step, const Failure& failure) noexcept {
    constexpr int kLinesAMinute = 60;
    if (failure.kind.empty()) return;
    try {
        std::string line;
        {
            const std::lock_guard lock(_mutex);
            const auto now = std::chrono::steady_clock::now();
            if (now - _minute >= std::chrono::minutes(1)) {
                _minute = now;
                _told = 0;
            }
            if (_told == kLinesAMinute) {
                ++_untold;
                return;
            }
            ++_told;
            constexpr std::array kSteps{"reading", "translation", "route", "admission", "TLS handshake", "answer"};
            line = fmt::format("A web request from {} failed in its {}, and only its connection was closed: {}",
                               address, kSteps.at(static_cast<std::size_t>(step)), failure.kind);
            if (_untold > 0) line += fmt::format(" ({} more such failures were not logged)", std::exchange(_untold, 0));
        }
        _log(line);
    } catch (...) {
        // A log that cannot take a line loses it.
    }
}

RequestReader::RequestReader(const WebLimits& limits) {
    _parser.header_limit(kMaxHeaderBytes);
    _parser.body_limit(limits.maxBodyBytes == 0 ? boost::optional<std::uint64_t>()
                                                : boost::optional<std::uint64_t>(limits.maxBodyBytes));
    _onChunk = [](std::uint64_t, boost::beast::string_view extensions, boost::beast::error_code& error) {
        if (extensions.size() > kMaxChunkExtensionBytes) error = http::error::bad_chunk_extension;
    };
    _parser.on_chunk_header(_onChunk);
}

std::string_view RequestReader::Portion(std::string_view bytes) const {
    // After the headers of a chunked body the library reads a chunk's line or the trailers from all that it is given,
    // however long, and a field larger than it can keep ends it with an exception; given no more than headers may be,
    // no line and no field of the trailers is larger.
    if (_parser.is_header_done() && _parser.chunked()) return bytes.substr(0, kMaxHeaderBytes);
    return bytes;
}

namespace {

// The least that ends a chunked body.
constexpr std::string_view kLeastChunkedEnd = "0\r\n\r\n";

}  // namespace

std::size_t RequestReader::Feed(std::string_view whole, Progress& progress) {
    progress = Progress::kMore;
    if (whole.empty()) return 0;
    if (faultForTests) faultForTests(Step::kReading);
    const std::string_view bytes = Portion(whole);
    const bool isHeaderDone = _parser.is_header_done();
    // Once it has seen the line of the last chunk, the library reads that line again with what follows it, and holds
    // that five bytes at least have come: the line and the blank line after it, the least that ends the body. The
    // line with a bare LF after it goes to the library at once, which reads it for the first time: it is refused.
    if (isHeaderDone && _parser.chunked() && !_parser.is_done() && bytes.size() < kLeastChunkedEnd.size() &&
        kLeastChunkedEnd.starts_with(bytes.substr(0, 3)) && bytes != "0\r\n\n") {
        return 0;
    }
    boost::beast::error_code error;
    const std::size_t taken = _parser.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
    if (error && error != http::error::need_more) throw RefusalOf(error);
    // The library bounds the request line and the fields each by the limit when they come at once, and together when
    // they come in pieces; they are bounded together however they come.
    if (!isHeaderDone) _headerBytes += taken;
    if (!isHeaderDone && _parser.is_header_done() && _headerBytes > kMaxHeaderBytes) {
        throw BadRequest("The request's headers are too large.", 431);
    }
    // What the library has taken of the headers now, and what it leaves of them or of a chunked body, which is a
    // chunk's line or the trailers: it takes a chunk's data as it comes.
    const std::string_view left = bytes.substr(taken);
    if (isHeaderDone && !_parser.is_done() && taken == 0 && bytes.size() == kMaxHeaderBytes) {
        throw BadRequest("A chunk's line or the trailers of the request are too large.", 431);
    }
    if ((!isHeaderDone && _parser.is_header_done() && HasBareLineEnd(bytes.substr(0, taken))) ||
        (!_parser.is_done() && (!_parser.is_header_done() || (isHeaderDone && _parser.chunked())) &&
         HasBareLineEnd(left))) {
        throw BadRequest("Each line must end in CR LF.");
    }
    // The headers have all come, and the library still waits: a version too short to read, for one.
    if (!_parser.is_header_done() && left.find("\r\n\r\n") != std::string_view::npos) {
        throw BadRequest("The request is badly formed.");
    }
    if (_parser.is_header_done() && !_isHeaderChecked) {
        _isHeaderChecked = true;
        CheckHeader();
        // The body's bytes come in the next call, once the client has been told to go on if it asked.
        _parser.eager(true);
        progress = _parser.is_done() ? Progress::kWhole : Progress::kHeader;
        return taken;
    }
    if (_parser.is_done()) {
        // Headers after the chunks, which some other reader of the request on its way might take for its own.
        const auto& fields = _parser.get();
        if (static_cast<std::size_t>(std::distance(fields.begin(), fields.end())) != _headerFields) {
            throw BadRequest("Headers after a chunked body are not accepted.");
        }
        progress = Progress::kWhole;
    }
    return taken;
}

void RequestReader::CheckHeader() {
    const HttpRequest& request = _parser.get();
    _headerFields = static_cast<std::size_t>(std::distance(request.begin(), request.end()));
    if (_headerFields > kMaxHeaderFields) throw BadRequest("The request has too many headers.", 431);
    // The library takes one length given twice alike, in two fields or in one; someone else on the way might not.
    const auto length = request.find(http::field::content_length);
    if (request.count(http::field::content_length) > 1 ||
        (length != request.end() && !ParseDigits(Trimmed(View(length->value()))))) {
        throw BadRequest("The length of the body is given more than once, or badly.");
    }
    // Whoever routes by the host must read the same one as we do.
    const auto host = request.find(http::field::host);
    if (request.count(http::field::host) > 1 || (host != request.end() && !IsHost(View(host->value()))) ||
        (host == request.end() && request.version() >= 11)) {
        throw BadRequest("The request must name one host, and name it well.");
    }
    const auto encoding = request.find(http::field::transfer_encoding);
    // Before 1.1 there was no such encoding, and a reader of that age on the way would frame the body otherwise.
    if (encoding != request.end() && request.version() < 11) {
        throw BadRequest("A request of HTTP/1.0 cannot be sent in chunks.");
    }
    if (encoding != request.end() && LowerCase(Trimmed(View(encoding->value()))) != "chunked") {
        throw BadRequest("Only the chunked transfer encoding is understood.", 501);
    }
}

bool RequestReader::WantsContinue() const {
    // A client of HTTP/1.0 knows no such answer.
    if (_parser.get().version() < 11) return false;
    const auto expect = _parser.get().find(http::field::expect);
    return expect != _parser.get().end() && LowerCase(Trimmed(View(expect->value()))) == "100-continue";
}

std::map<std::string, std::string> ReadQuery(std::string_view target) {
    std::map<std::string, std::string> parameters;
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return parameters;
    const std::string_view query = target.substr(mark + 1);
    std::size_t count = 0;
    for (std::size_t start = 0; !query.empty() && start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        start = end + 1;
        if (++count > kMaxQueryParameters) throw BadRequest("The query has too many parameters.");
        const std::size_t equals = std::min(pair.find('='), pair.size());
        const auto value = protocol::PercentDecode(pair.substr(std::min(equals + 1, pair.size())));
        if (!value || value->find('\0') != std::string::npos) throw BadRequest("The query is badly escaped.");
        parameters[std::string(pair.substr(0, equals))] = *value;
    }
    return parameters;
}

std::map<std::string, std::string> ReadForm(std::string_view contentType, std::string_view body) {
    const std::string boundary = ParameterOf(contentType, "boundary");
    if (boundary.empty() || boundary.size() > 200) throw BadRequest("The form has no boundary.");
    const std::string delimiter = "--" + boundary;
    const std::string nextPart = "\r\n" + delimiter;
    const BadRequest broken("The form is badly formed.");
    if (!body.starts_with(delimiter)) throw broken;
    std::map<std::string, std::string> fields;
    std::size_t at = delimiter.size();
    for (std::size_t parts = 0;; ++parts) {
        if (body.substr(at).starts_with("--")) return fields;
        if (!body.substr(at).starts_with("\r\n")) throw broken;
        if (parts == kMaxFormParts) throw BadRequest("The form has too many parts.", 413);
        // A part's headers may be no larger than the request's own, and are looked for no further.
        const std::string_view rest = body.substr(at);
        const std::size_t headersEnd = rest.substr(0, kMaxHeaderBytes + 4).find("\r\n\r\n");
        if (headersEnd == std::string_view::npos) {
            if (rest.size() >= kMaxHeaderBytes + 4)
                throw BadRequest("The headers of a part of the form are too large.", 431);
            throw broken;
        }
        const std::size_t next = rest.find(nextPart, headersEnd + 4);
        if (next == std::string_view::npos) throw broken;
        const std::string name = NameOfPart(headersEnd > 2 ? rest.substr(2, headersEnd - 2) : std::string_view());
        if (!name.empty()) fields[name] = std::string(rest.substr(headersEnd + 4, next - headersEnd - 4));
        at += next + nextPart.size();
    }
}

std::string PathOf(const HttpRequest& request) {
    const std::string_view target = View(request.target());
    std::optional<std::string> path = protocol::PercentDecode(target.substr(0, target.find('?')));
    if (!path || path->find('\0') != std::string::npos) throw BadRequest("The path is badly escaped.");
    return std::move(*path);
}

WebRequest Translate(HttpRequest& request, std::string address) {
    if (faultForTests) faultForTests(Step::kTranslating);
    WebRequest translated{
        .path = PathOf(request), .parameters = ReadQuery(View(request.target())), .address = std::move(address)};
    for (const auto& field : request) {
        translated.headers[LowerCase(View(field.name_string()))] = std::string(View(field.value()));
    }
    const std::string type = translated.Header("content-type");
    if (LowerCase(Trimmed(type.substr(0, type.find(';')))) == "multipart/form-data") {
        translated.files = ReadForm(type, request.body());
        // Its fields are copies, and nothing reads the body again.
        std::string().swap(request.body());
    } else {
        translated.body = std::move(request.body());
    }
    return translated;
}

HttpResponse Respond(const HttpRequest& request, WebReply reply) {
    HttpResponse response(static_cast<http::status>(reply.status), 11);
    response.set(http::field::content_type, reply.contentType);
    const auto range = request.find(http::field::range);
    if (!reply.entityTag.empty()) response.set(http::field::etag, reply.entityTag);
    if (!reply.modified.empty()) response.set(http::field::last_modified, reply.modified);
    if (reply.status == 200 && request.method() == http::verb::get && range != request.end() &&
        IsRangeCurrent(request, reply)) {
        const std::uint64_t size = reply.body.size();
        if (const auto span = RangeOf(View(range->value()), size)) {
            if (span->first > span->second) {
                response = Refusal(416, "The range lies beyond the document.");
                response.set(http::field::content_range, "bytes */" + std::to_string(size));
                return response;
            }
            response.result(http::status::partial_content);
            response.set(http::field::content_range, "bytes " + std::to_string(span->first) + "-" +
                                                         std::to_string(span->second) + "/" + std::to_string(size));
            reply.body = reply.body.substr(span->first, span->second - span->first + 1);
        }
    }
    response.keep_alive(false);
    response.content_length(reply.body.size());
    if (request.method() != http::verb::head) response.body() = std::move(reply.body);
    return response;
}

HttpResponse Refusal(int status, std::string_view reason) {
    HttpResponse response(static_cast<http::status>(status), 11);
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(false);
    response.body() = std::string(reason);
    response.prepare_payload();
    return response;
}

WebReader::WebReader(const WebLimits& limits, Hold hold)
    : _limits(limits), _hold(std::move(hold)), _request(std::in_place, limits), _buffer(kMostBuffered) {}

boost::asio::mutable_buffer WebReader::Room() {
    return _buffer.prepare(std::clamp(_received, kLeastRead, kMostRead));
}

WebReader::Outcome WebReader::Received(std::size_t count) {
    if (_isRefused) return Outcome::kRefused;
    _buffer.commit(count);
    _received += count;
    return Resume();
}

WebReader::Outcome WebReader::Resume() {
    if (_isRefused) return Outcome::kRefused;
    if (_received > RequestCap(_limits)) return Refuse(413, "The request is too large.");
    try {
        if (!Held(_received)) return Outcome::kRefused;
    } catch (...) {
        _refusal = CurrentFailure(Step::kReading);
        _isRefused = true;
        return Outcome::kRefused;
    }
    return Parse();
}

WebReader::Outcome WebReader::Continued() {
    if (_isRefused) return Outcome::kRefused;
    return Parse();
}

bool WebReader::Next() {
    _request.emplace(_limits);
    _emptyLines = 0;
    _hasBegun = false;
    // A client that sent an empty line behind its last request is as idle as one that sent nothing.
    PassEmptyLines();
    _received = _buffer.size();
    _held = 0;
    return _received > 0 || _isRefused;
}

std::optional<WebReader::Outcome> WebReader::PassEmptyLines() {
    while (!_hasBegun) {
        const auto data = _buffer.data();
        const std::string_view bytes(static_cast<const char*>(data.data()), data.size());
        const std::size_t line = bytes.starts_with("\r\n") ? 2 : bytes.starts_with('\n') ? 1 : 0;
        if (line == 0) {
            // A CR alone may be the start of an empty line whose LF is on its way.
            if (bytes.empty() || bytes == "\r") return Outcome::kMore;
            _hasBegun = true;
            break;
        }
        if (++_emptyLines > kMostEmptyLines) return Refuse(400, "The request begins with too many empty lines.");
        _buffer.consume(line);
    }
    return std::nullopt;
}

boost::asio::mutable_buffer WebReader::Discarding(std::size_t size) {
    _buffer.clear();
    return _buffer.prepare(std::min(size, kMostBuffered));
}

bool WebReader::Held(std::size_t bytes) {
    _held = bytes;
    const std::optional<LimitAnswer> refused = _hold ? _hold(bytes) : std::nullopt;
    if (refused) Refuse(refused->status, refused->reason);
    return !refused;
}

WebReader::Outcome WebReader::Refuse(int status, std::string_view reason) {
    _refusal = {.status = status, .reason = std::string(reason)};
    _isRefused = true;
    return Outcome::kRefused;
}

WebReader::Outcome WebReader::Parse() {
    if (const std::optional<Outcome> passing = PassEmptyLines()) return *passing;
    try {
        for (;;) {
            const auto bytes = _buffer.data();
            RequestReader::Progress progress = RequestReader::Progress::kMore;
            const std::size_t taken = _request->Feed({static_cast<const char*>(bytes.data()), bytes.size()}, progress);
            _buffer.consume(taken);
            if (progress == RequestReader::Progress::kWhole) return Outcome::kWhole;
            if (progress == RequestReader::Progress::kHeader) {
                // The library sets the whole body's room aside before its first byte; what came of the body with the
                // headers is still in the buffer, and part of it.
                if (const auto length = _request->DeclaredLength();
                    length && !Held(_received - _buffer.size() + *length)) {
                    return Outcome::kRefused;
                }
                if (_request->WantsContinue()) return Outcome::kContinue;
                continue;
            }
            if (taken == 0 || _buffer.size() == 0) break;
        }
    } catch (...) {
        _refusal = CurrentFailure(Step::kReading);
        _isRefused = true;
        return Outcome::kRefused;
    }
    if (_buffer.size() + kMostRead > kMostBuffered) return Refuse(400, "A line of the request is too long.");
    return Outcome::kMore;
}

std::size_t WebReader::Put(std::string_view bytes, Outcome& outcome) {
    outcome = _isRefused ? Outcome::kRefused : Outcome::kMore;
    std::size_t taken = 0;
    while (outcome == Outcome::kMore && taken < bytes.size()) {
        const boost::asio::mutable_buffer room = Room();
        const std::size_t count = std::min(room.size(), bytes.size() - taken);
        std::copy_n(bytes.data() + taken, count, static_cast<char*>(room.data()));
        taken += count;
        outcome = Received(count);
    }
    return taken;
}

bool IsKeptAlive(const HttpRequest& request) {
    bool isClose = false;
    bool isKeepAlive = false;
    const auto [first, last] = request.equal_range(http::field::connection);
    for (auto field = first; field != last; ++field) {
        for (const std::string_view token : protocol::SplitAt(View(field->value()), ',')) {
            const std::string name = LowerCase(Trimmed(token));
            isClose = isClose || name == "close";
            isKeepAlive = isKeepAlive || name == "keep-alive";
        }
    }
    // HTTP/1.1 keeps a connection unless told to close it; before, only when asked to keep it.
    return !isClose && (request.version() >= 11 || isKeepAlive);
}

WebRequest ReadWebRequest(std::string_view bytes, const WebLimits& limits, const std::string& address) {
    WebReader reader(limits);
    auto outcome = WebReader::Outcome::kMore;
    for (;;) {
        bytes.remove_prefix(reader.Put(bytes, outcome));
        if (outcome != WebReader::Outcome::kContinue) break;
        outcome = reader.Continued();
        if (outcome != WebReader::Outcome::kMore) break;
    }
    if (outcome == WebReader::Outcome::kRefused)
        throw BadRequest(std::string(reader.Refusal().Told()), reader.Refusal().status);
    if (outcome != WebReader::Outcome::kWhole) throw BadRequest("The request is not whole.", 408);
    HttpRequest request = reader.Release();
    return Translate(request, address);
}

}  // namespace vantorra::server::web
