#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/log.h"
#include "server/web/limits.h"
#include "server/web/routes.h"

// Between the HTTP library and the routes: what a request's bytes become, and what a reply becomes on the wire.
namespace vantorra::server::web {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
// In server/web/occupancy.h.
struct LimitAnswer;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// The headers of a request, with its line, may not be larger.
constexpr std::size_t kMaxHeaderBytes = 16 << 10;
// Nor the extensions of one chunk's line.
constexpr std::size_t kMaxChunkExtensionBytes = 1024;
// Each field costs the library and the routes a node of their own, so a request may bring only so many.
constexpr std::size_t kMaxHeaderFields = 128;
constexpr std::size_t kMaxQueryParameters = 64;
constexpr std::size_t kMaxFormParts = 64;

// All that a request may bring, headers and chunk lines with the body: its share of the server's memory.
std::size_t RequestCap(const WebLimits& limits);
// What reading a request's body may cost beside the body itself, once a route is to read it: a form's fields, or the
// members of a JSON body, are copies of parts of it.
std::size_t ReadingCost(const HttpRequest& request);

// What a client is told of a failure that has no words of its own.
constexpr std::string_view kCouldNotAnswer = "The server could not answer.";

// Where the handling of a request may fail: its reading, translation and route, and on the loop its connection's
// admission, its TLS handshake's turn and the sending of its answer.
enum class Step { kReading, kTranslating, kRouting, kAdmitting, kShaking, kSending };

// What is answered for the exception being handled, in a catch, at `step`, and what is logged of it: nothing for a
// refusal, which is the client's own affair, and the kind of failure for every other.
struct Failure {
    int status = 500;
    std::string reason;
    std::string kind;

    // What the client is told.
    std::string_view Told() const { return reason.empty() ? kCouldNotAnswer : std::string_view(reason); }
};
Failure CurrentFailure(Step step) noexcept;

// Logs each failure that is no refusal, with the client's address and the kind of failure; beyond so many a minute
// it only counts them, and says how many with its next line. Any thread may call.
class FailureLog {
public:
    explicit FailureLog(LogSink log) : _log(std::move(log)) {}

    void Tell(std::string_view address, Step step, const Failure& failure) noexcept;

private:
    const LogSink _log;
    std::mutex _mutex;
    std::chrono::steady_clock::time_point _minute;
    int _told = 0;
    int _untold = 0;
};

// For the tests: called as each step begins, so that it may throw what a step could. Set it while no server runs.
extern std::function<void(Step)> faultForTests;

// Reads one request as its bytes come, with the library's parser and the few checks that it leaves to us. Each refusal
// raises BadRequest with the status to answer.
class RequestReader {
public:
    enum class Progress { kMore, kHeader, kWhole };

    explicit RequestReader(const WebLimits& limits);
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Takes what it can of `bytes`, the start of what has come and not been taken, and returns how much. kHeader is
    // told once, when the headers are whole and checked and a body is to come; the rest of `bytes` is then for the
    // next call. Nothing is to be fed after kWhole.
    std::size_t Feed(std::string_view bytes, Progress& progress);
    // Once the headers are whole: the client waits to be told to go on.
    bool WantsContinue() const;
    // Once the headers are whole: the length of the body, which is set aside for it at once, when it is given.
    std::optional<std::uint64_t> DeclaredLength() const {
        const auto length = _parser.content_length();
        return length ? std::optional(*length) : std::nullopt;
    }
    // Once it is whole.
    HttpRequest Release() { return _parser.release(); }

private:
    void CheckHeader();

    // The part of `bytes` that the library is given at a time.
    std::string_view Portion(std::string_view bytes) const;

    boost::beast::http::request_parser<boost::beast::http::string_body> _parser;
    // The library keeps this by reference.
    std::function<void(std::uint64_t, boost::beast::string_view, boost::beast::error_code&)> _onChunk;
    std::size_t _headerFields = 0;
    // The bytes of the headers taken so far, the request line and the blank line after them included.
    std::size_t _headerBytes = 0;
    bool _isHeaderChecked = false;
};

// Reads the requests of one connection as their bytes come, and has no socket: bytes go in, and out come each whole
// request, each refusal with its status and its sentence, the moment to tell the client to go on, and what the request
// holds. The server reads its sockets through it; the tests and the fuzzer put bytes in as reads would bring them.
class WebReader {
public:
    enum class Outcome {
        // More is to be read into Room().
        kMore,
        // The client waits to be told "100 Continue" before it sends the body; then Continued().
        kContinue,
        // Release() gives the request.
        kWhole,
        // Refusal() says why; nothing more is read.
        kRefused,
    };
    // A read asks for about as much as the request has brought so far, within these. A loop reads each of its
    // connections that has bytes in turn: small reads keep that round short, so that many large bodies on their way
    // hold up a small request beside them little (8 kB: 3.4 ms against 8.4 ms with 64 kB, beside 128 connections
    // sending 3.4 MB bodies as fast as they can).
    static constexpr std::size_t kLeastRead = 2 << 10;
    static constexpr std::size_t kMostRead = 8 << 10;
    // What may wait unread: the headers, or a chunk's line.
    static constexpr std::size_t kMostBuffered = kMaxHeaderBytes + kMostRead;
    // Empty lines (CRLF, or a bare LF) before a request line are passed over, so many at most: some clients send one
    // after a body. Beyond them the request is refused.
    static constexpr int kMostEmptyLines = 4;

    // Told what the request holds in all, its bytes that have come and the room set aside for its body, each time
    // that grows; a limit's answer refuses it.
    using Hold = std::function<std::optional<LimitAnswer>(std::size_t bytes)>;

    explicit WebReader(const WebLimits& limits, Hold hold = {});
    WebReader(const WebReader&) = delete;
    WebReader& operator=(const WebReader&) = delete;

    // Where the next read goes: about as much as the request has brought so far, within bounds.
    boost::asio::mutable_buffer Room();
    // So many bytes have been read into Room().
    Outcome Received(std::size_t count);
    // After kContinue: the client has been told to go on.
    Outcome Continued();
    // After kWhole.
    HttpRequest Release() { return _request->Release(); }
    // After kRefused: the status and sentence to answer, and the kind of failure where it is no refusal of the
    // request's own.
    const Failure& Refusal() const { return _refusal; }
    // Starts on the next request of the connection, whose bytes that came behind the last are its first; true where
    // some have, other than empty lines.
    bool Next();
    // After Next(): reads what has come of the request.
    Outcome Resume();
    // What the request holds, as last told.
    std::size_t Holds() const { return _held; }
    // Room to read into what is thrown away, once nothing more is to be read: all that the reader holds is let go.
    boost::asio::mutable_buffer Discarding(std::size_t size);

    // Takes `bytes` as a socket's reads would bring them, until the outcome is other than kMore or all are taken, and
    // returns how many it took.
    std::size_t Put(std::string_view bytes, Outcome& outcome);

private:
    Outcome Parse();
    // Takes the empty lines before the request line out of the buffer: kMore while what is left may still be one,
    // kRefused beyond the most, and nothing once the request line has begun.
    std::optional<Outcome> PassEmptyLines();
    Outcome Refuse(int status, std::string_view reason);
    // Tells what the request holds, or refuses it.
    bool Held(std::size_t bytes);

    const WebLimits _limits;
    const Hold _hold;
    std::optional<RequestReader> _request;
    boost::beast::flat_buffer _buffer;
    // What the request has brought so far, with what came of the next behind it.
    std::size_t _received = 0;
    std::size_t _held = 0;
    // The empty lines passed over before this request, until its request line began.
    int _emptyLines = 0;
    bool _hasBegun = false;
    Failure _refusal;
    bool _isRefused = false;
};

// Whether the connection of `request` may be kept for another after its answer, by its version and every Connection
// field, which together are one list of tokens.
bool IsKeptAlive(const HttpRequest& request);

// Percent-decoded; a "+" stays a plus sign, which a player GUID may hold.
std::map<std::string, std::string> ReadQuery(std::string_view target);
// The fields of a multipart form by name, from the value of its Content-Type.
std::map<std::string, std::string> ReadForm(std::string_view contentType, std::string_view body);
// The path of a request's target, percent-decoded.
std::string PathOf(const HttpRequest& request);
// Takes the body out of `request`; that of a form is read and given back.
WebRequest Translate(HttpRequest& request, std::string address);
// What is sent for `reply`: a GET asking for one range of a whole document gets that range, or 416 when it lies
// beyond it; more than one range gets the whole, so that no answer is larger than the document, and so does a range
// under an If-Range that names another version.
HttpResponse Respond(const HttpRequest& request, WebReply reply);
// One sentence, for a request that reaches no route.
HttpResponse Refusal(int status, std::string_view reason);

// The request in `bytes`, read as the server reads them from one read after another; raises BadRequest with the
// status and the sentence that the server would answer.
WebRequest ReadWebRequest(std::string_view bytes, const WebLimits& limits, const std::string& address = "127.0.0.1");

}  // namespace vantorra::server::web
