/*
 * Runs HTTP exchanges on libcurl's multi interface without blocking the frame loop. Get and Post
 * have Prepare build a state with its easy handle, then pass it to the one Transfers object, whose
 * Advance moves all exchanges along. Finish is the single way out for success, failure and
 * cancelling alike: it fills in the result, sets done and frees the library's handles. A Request
 * is only a shared pointer to that state, so its holders see the result there.
 */
#include "platform/web/request.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "platform/web/back_end.h"
#include "platform/web/exchanges.h"
#include "protocol/encoding.h"

namespace vantorra::web {

// What one exchange needs and yields. The library holds raw pointers to the payload, to the error
// buffer and to the state itself, so it must stay at one address until Finish has freed the
// transfer. The state owns transfer and headers, and both are null once it is done.
struct Request::State {
    std::string url;
    std::string payload;
    std::size_t maxReplyBytes = 0;
    CURL* transfer = nullptr;
    curl_slist* headers = nullptr;

    bool done = false;
    int status = 0;
    std::string error;
    std::string body;
    // The library's own words on what went wrong, fuller than those of its error code.
    std::array<char, CURL_ERROR_SIZE> detail{};
};

namespace {

constexpr long kConnectSeconds = 5;
constexpr long kMaxRedirects = 4;
constexpr int kFirstErrorStatus = 400;

// A status that is not listed gets a general word: 502 gives "502 Error".
std::string ReasonFor(int status) {
    static const std::map<int, const char*> kReasons{{400, "Bad Request"},
                                                     {401, "Unauthorized"},
                                                     {403, "Forbidden"},
                                                     {404, "Not Found"},
                                                     {409, "Conflict"},
                                                     {413, "Payload Too Large"},
                                                     {429, "Too Many Requests"},
                                                     {500, "Internal Server Error"},
                                                     {503, "Service Unavailable"},
                                                     {507, "Insufficient Storage"}};
    const auto found = kReasons.find(status);
    return fmt::format("{} {}", status, found == kReasons.end() ? "Error" : found->second);
}

// The library's write callback, called for each piece of the body; the unused size argument is
// always 1. Returning less than count makes the library abort the exchange. With a limit of 10
// bytes and two pieces of 6, the first is stored, the second would make 12, and the request fails
// with 6 bytes in its body.
std::size_t Append(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& state = *static_cast<Request::State*>(target);
    if (state.body.size() + count > state.maxReplyBytes) return 0;
    state.body.append(bytes, count);
    return count;
}

// The requests under way, which it keeps alive until they are done. Their connections outlive them in the multi
// handle, so that the next request to a server that keeps its connections goes over the same one; and the requests
// share their TLS sessions and name look-ups, so that a new connection to a server that has closed the last one
// resumes its session in place of a whole handshake. All of it runs on the thread of the frame loop.
class Transfers {
public:
    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, kKeptConnections);
        _shared = curl_share_init();
        curl_share_setopt(_shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(_shared, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers() {
        // The transfers must leave the multi handle before it is cleaned up, and the share handle
        // goes last, once no transfer uses it.
        CancelAll();
        curl_multi_cleanup(_multi);
        curl_share_cleanup(_shared);
    }

    void Start(std::shared_ptr<Request::State> state) {
        curl_easy_setopt(state->transfer, CURLOPT_SHARE, _shared);
        curl_multi_add_handle(_multi, state->transfer);
        // This pointer keeps the state alive when the caller drops its Request, which the raw
        // pointers held by the library rely on.
        _running.emplace(state->transfer, std::move(state));
    }

    bool Advance(int patienceMilliseconds) {
        if (_running.empty()) return false;
        // Returns early when a connection has something to do. With a patience of 0 there is no
        // wait at all.
        if (patienceMilliseconds > 0) curl_multi_poll(_multi, nullptr, 0, patienceMilliseconds, nullptr);
        int count = 0;
        curl_multi_perform(_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            // The message becomes invalid when Finish removes its handle, so the result is copied
            // out first.
            const CURLcode result = message->data.result;
            if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
                // Must come before Finish, which takes the entry out of _running.
                NoteRefusedCertificate(*_running.at(message->easy_handle));
            }
            Finish(message->easy_handle, result == CURLE_OK ? "" : curl_easy_strerror(result));
        }
        return !_running.empty();
    }

    // The transfer must be in _running, since the extracted node is used unchecked.
    // Request::Cancel makes sure of that by testing IsDone first.
    void Finish(CURL* transfer, std::string error) {
        // Holds the state until the end of this method, even when no Request refers to it any
        // more.
        const std::shared_ptr<Request::State> state = std::move(_running.extract(transfer).mapped());
        long status = 0;
        // Has to be read before the handle is freed. It stays 0 when no reply came.
        curl_easy_getinfo(transfer, CURLINFO_RESPONSE_CODE, &status);
        state->status = static_cast<int>(status);
        // A transport error wins over the status, so an exchange that breaks off after a 200 has
        // both that status and an error. Without one, 200 leaves the error empty and 404 gives
        // "404 Not Found".
        state->error = error.empty() && status >= kFirstErrorStatus ? ReasonFor(state->status) : std::move(error);
        state->done = true;

        // The order matters: the handle leaves the multi handle before it is freed, and the header
        // list goes after the transfer that refers to it.
        curl_multi_remove_handle(_multi, transfer);
        curl_easy_cleanup(transfer);
        curl_slist_free_all(state->headers);
        state->transfer = nullptr;
        state->headers = nullptr;
    }

    void CancelAll() {
        while (!_running.empty()) {
            // Finish removes the entry, so each round meets a new first one until none is left.
            Finish(_running.begin()->first, "Cancelled");
        }
    }

private:
    static void NoteRefusedCertificate(const Request::State& state) {
        // ServerUrl("/") is the root of the game's server, so a certificate refused by some other
        // host is not noted.
        if (state.url.starts_with(ServerUrl("/"))) NoteUntrustedServer(state.detail.data());
    }

    // Idle connections kept for later requests: the game's server, and a few others.
    static constexpr long kKeptConnections = 8;

    CURLM* _multi;
    CURLSH* _shared;
    std::map<CURL*, std::shared_ptr<Request::State>> _running;
};

// Built on the first call and destroyed at exit, where it cancels whatever still runs.
Transfers& AllTransfers() {
    static Transfers transfers;
    return transfers;
}

// Sets a transfer up without starting it, so that Post can still add its body.
std::shared_ptr<Request::State> Prepare(std::string_view url, const RequestOptions& options) {
    AllTransfers();  // initialises the library
    auto state = std::make_shared<Request::State>();
    state->url = ServerUrl(url);
    state->maxReplyBytes = options.maxReplyBytes;
    for (const auto& [name, value] : options.headers) {
        // The library copies the text, so the temporary string may go at once.
        state->headers = curl_slist_append(state->headers, fmt::format("{}: {}", name, value).c_str());
    }

    CURL* transfer = state->transfer = curl_easy_init();
    curl_easy_setopt(transfer, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps the library from using signals for its time-outs, which do not go well with several
    // threads.
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Rooms and time reach the game's server directly, so its web side needs no proxy either.
    curl_easy_setopt(transfer, CURLOPT_NOPROXY, Server().host.c_str());
    curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // The library takes 0 as no time-out at all, so the least is 1 ms: 0.0004 s is cut to 0 and
    // raised to 1, while 15 s gives 15000.
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(options.timeout * 1000)));
    curl_easy_setopt(transfer, CURLOPT_HTTPHEADER, state->headers);
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(transfer, CURLOPT_ERRORBUFFER, state->detail.data());
    // A file of trusted certificates, such as a server's own, in place of the machine's bundle of authorities.
    if (const char* trusted = std::getenv("SSL_CERT_FILE"); trusted && *trusted) {
        curl_easy_setopt(transfer, CURLOPT_CAINFO, trusted);
    }
    return state;
}

}  // namespace

const std::string& Request::Url() const {
    return _state->url;
}

bool Request::IsDone() const {
    return _state->done;
}

const std::string& Request::Error() const {
    return _state->error;
}

int Request::Status() const {
    return _state->status;
}

const std::string& Request::Body() const {
    return _state->body;
}

float Request::Progress() const {
    // Must come first, because transfer is null once the exchange is done.
    if (IsDone()) return 1;
    curl_off_t total = 0;
    curl_easy_getinfo(_state->transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // The total is -1 while the length is unknown, which counts as no progress. 256 bytes of 1024
    // give 0.25.
    return total > 0 ? std::min(1.0F, static_cast<float>(_state->body.size()) / static_cast<float>(total)) : 0;
}

void Request::Cancel() const {
    if (!IsDone()) AllTransfers().Finish(_state->transfer, "Cancelled");
}

Request Get(std::string_view url, const RequestOptions& options) {
    const std::shared_ptr<Request::State> state = Prepare(url, options);
    AllTransfers().Start(state);
    return Request(state);
}

Request Post(std::string_view url, std::string body, std::string_view contentType, const RequestOptions& options) {
    RequestOptions withType = options;
    withType.headers.emplace_back("Content-Type", contentType);
    const std::shared_ptr<Request::State> state = Prepare(url, withType);
    // The body moves to its final place before its address is taken, since the library does not
    // copy what CURLOPT_POSTFIELDS points to.
    state->payload = std::move(body);
    // The explicit size lets the body contain zero bytes.
    curl_easy_setopt(state->transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->payload.size()));
    curl_easy_setopt(state->transfer, CURLOPT_POSTFIELDS, state->payload.data());
    AllTransfers().Start(state);
    return Request(state);
}

std::string Unescape(std::string_view text) {
    std::string spaced(text);
    // Plus signs are replaced before decoding, so that an escaped one survives: "a+b%2Bc" becomes
    // "a b%2Bc" and then "a b+c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return protocol::PercentDecode(spaced).value_or(spaced);
}

std::string Escape(std::string_view text) {
    return protocol::PercentEncode(text);
}

bool AdvanceRequests(int patienceMilliseconds) {
    return AllTransfers().Advance(patienceMilliseconds);
}

void CancelRequests() {
    AllTransfers().CancelAll();
}

}  // namespace vantorra::web
