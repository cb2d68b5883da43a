/*
 * One thread runs an epoll loop that accepts connections, shakes hands over TLS if there is a
 * context, and gathers each HTTP request until it is whole. The request then leaves the loop with
 * its socket as an Arrival, and whichever thread answers it sends what it can; a rest goes through
 * Returns and an eventfd back to the loop, which finishes it. A socket has one owner at a time:
 * the connection map, an Arrival or a Returned. Whoever owns it accounts for its bytes and its
 * address's place in the shared Holdings, and gives both back on closing.
 */
#include "server/web/web_front.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace vantorra::server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::size_t kMaxHeaderBytes = 16 << 10;
constexpr std::size_t kMaxChunkLineBytes = 1024;
// For all connections together. A newcomer beyond the first is sent away at once; one whose request would pass the
// second is refused.
constexpr std::size_t kMaxConnections = 4096;
// Requests still arriving, requests with the handler and unsent answers all count, so slow readers
// of answers leave less room for new requests.
constexpr std::size_t kMaxHeldBytes = 256 << 20;
// Connections beyond their address's limit that are told so; beyond these they are closed at once, so that a flood from
// one address cannot take the places of others.
constexpr std::size_t kMaxToldAway = 256;
constexpr int kBacklog = 256;
constexpr std::size_t kReadBytes = 64 << 10;
constexpr std::size_t kWriteBytes = 64 << 10;
// Reads of one connection in a row, so that a fast sender does not keep the others waiting.
constexpr int kReadsPerTurn = 4;
constexpr auto kSweepInterval = 100ms;
// After a refusal, what still comes is read and thrown away for so long, so that the client gets to read the answer.
constexpr auto kLingering = 1s;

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

// The lower-cased values of the headers of that name among the lines of `head`, in order.
std::vector<std::string> HeaderValues(std::string_view head, std::string_view lowerCaseName) {
    std::vector<std::string> values;
    for (std::size_t start = head.find("\r\n"); start != std::string_view::npos;) {
        start += 2;
        // `head` ends before the blank line, so its last header has no line break; find then gives
        // npos, and the minimum makes it the end of `head`.
        const std::size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && LowerCase(Trimmed(line.substr(0, colon))) == lowerCaseName) {
            values.push_back(LowerCase(Trimmed(line.substr(colon + 1))));
        }
        start = end < head.size() ? end : std::string_view::npos;
    }
    return values;
}

std::optional<std::string> HeaderValue(std::string_view head, std::string_view lowerCaseName) {
    std::vector<std::string> values = HeaderValues(head, lowerCaseName);
    if (values.empty()) return std::nullopt;
    return std::move(values.front());
}

std::optional<std::size_t> ParseNumber(std::string_view text, int base, std::size_t maxDigits) {
    // The bound on digits keeps the number from overflowing: 18 decimal digits stay under 2^60,
    // and so do 15 hexadecimal ones, which leaves callers room to add an offset. Signs, blanks and
    // a leading 0x are refused.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::size_t number = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        // For "1f" in base 16: first 1, then 1 * 16 + 15 = 31.
        number = number * base + digit;
    }
    return number;
}

const char* StatusText(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        default: return "Service Unavailable";
    }
}

int OpenListener(const std::string& host, int port) {
    const addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
        throw std::runtime_error("the TCP address cannot be found");
    }
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // SO_REUSEADDR lets a restarted server bind while connections of the last run are still in
    // TIME_WAIT.
    const int yes = 1;
    // Without SO_REUSEPORT, so that a second server cannot share the port unnoticed.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    const bool isBound =
        listener >= 0 && bind(listener, found->ai_addr, found->ai_addrlen) == 0 && listen(listener, kBacklog) == 0;
    freeaddrinfo(found);
    if (isBound) return listener;
    if (listener >= 0) close(listener);
    throw std::runtime_error("the TCP port cannot be opened");
}

// kWaitingToRead comes only from TLS, which may have to read from the client before it can write
// on.
enum class Sending { kDone, kWaitingToWrite, kWaitingToRead, kFailed };

// Sends what the connection takes at once of `bytes`, from `sent` on, and moves `sent` on. Any thread may call, one
// at a time for each connection. A TLS write that has to wait is repeated with the same bytes.
Sending SendSome(int socket, SSL* tls, const std::string& bytes, std::size_t& sent) {
    // Empty `bytes` are done at once, without a call on the socket.
    while (sent < bytes.size()) {
        // While a TLS write waits, `sent` stands still, so the repeat has the same size, as
        // OpenSSL demands. Over TLS, 100,000 bytes go as 65,536 and 34,464.
        const std::size_t size = std::min(bytes.size() - sent, kWriteBytes);
        if (tls != nullptr) {
            // The thread's queue of TLS errors may hold another connection's.
            ERR_clear_error();
            const int count = SSL_write(tls, bytes.data() + sent, static_cast<int>(size));
            if (count <= 0) {
                const int error = SSL_get_error(tls, count);
                return error == SSL_ERROR_WANT_WRITE  ? Sending::kWaitingToWrite
                       : error == SSL_ERROR_WANT_READ ? Sending::kWaitingToRead
                                                      : Sending::kFailed;
            }
            sent += static_cast<std::size_t>(count);
        } else {
            // MSG_NOSIGNAL turns a client that has gone into an error, where SIGPIPE would end the
            // process.
            const ssize_t count = send(socket, bytes.data() + sent, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Sending::kWaitingToWrite : Sending::kFailed;
            sent += static_cast<std::size_t>(count);
        }
    }
    return Sending::kDone;
}

// Closes a connection that the front's thread does not watch, saying goodbye over TLS when `isSent`.
void Close(int socket, SSL* tls, bool isSent) {
    // The SSL does not own the descriptor, so both are let go, the SSL first. There is no goodbye
    // after a failure, as OpenSSL forbids SSL_shutdown after a fatal error.
    if (tls != nullptr) {
        if (isSent) {
            ERR_clear_error();
            SSL_shutdown(tls);
        }
        SSL_free(tls);
    }
    close(socket);
}

void Discard(Returned& returned, Holdings& holdings) {
    Close(returned.socket, returned.tls, false);
    holdings.bytes -= returned.answer.size();
    holdings.Release(returned.address);
}

}  // namespace

bool Holdings::TryAdd(const std::string& address, int limit) {
    const std::lock_guard lock(_mutex);
    // This makes an entry for a new address, but a refusal needs a count at the limit already, so
    // none stays at zero. Without a limit the address is counted all the same, to match the later
    // Release.
    int& count = _counts[address];
    if (limit > 0 && count >= limit) return false;
    ++count;
    return true;
}

void Holdings::Release(const std::string& address) {
    const std::lock_guard lock(_mutex);
    const auto found = _counts.find(address);
    if (found != _counts.end() && --found->second <= 0) _counts.erase(found);
}

bool Returns::Put(Returned& returned) {
    const std::lock_guard lock(_mutex);
    // On false, `returned` has not been moved from, and the caller still has to close it.
    if (!_isOpen) return false;
    _waiting.push_back(std::move(returned));
    const std::uint64_t one = 1;
    // Written under the lock: once Close has returned, no thread writes to the eventfd any more,
    // and the front can close it. The result does not matter, since a counter too full to add to
    // wakes the loop just as well.
    [[maybe_unused]] const ssize_t written = write(_wake, &one, sizeof(one));
    return true;
}

std::vector<Returned> Returns::Take() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_waiting, {});
}

std::vector<Returned> Returns::Close() {
    const std::lock_guard lock(_mutex);
    _isOpen = false;
    return std::exchange(_waiting, {});
}

// Takes over the socket, the TLS state and the address's place from the front. It shares the
// holdings and the returns by pointer, so it may outlive the front.
Arrival::Arrival(int socket, SSL* tls, std::string bytes, std::string address, int port, bool wasContinued,
                 std::shared_ptr<Holdings> holdings, std::shared_ptr<Returns> returns)
    : _socket(socket),
      _tls(tls),
      _bytes(std::move(bytes)),
      _address(std::move(address)),
      _port(port),
      _wasContinued(wasContinued),
      _holdings(std::move(holdings)),
      _returns(std::move(returns)) {
    _holdings->bytes += _bytes.size();
}

// An unanswered request closes its connection with no answer sent; after an answer this does
// nothing, as the socket is -1 by then.
Arrival::~Arrival() {
    Answer({});
}

void Arrival::Answer(std::string answer) {
    if (_socket < 0) return;
    // What the connection takes at once, which is the whole of most answers, goes from here.
    std::size_t sent = 0;
    const Sending sending = SendSome(_socket, _tls, answer, sent);
    if (sending == Sending::kDone || sending == Sending::kFailed) {
        Close(std::exchange(_socket, -1), std::exchange(_tls, nullptr), sending == Sending::kDone);
        _holdings->bytes -= _bytes.size();
        _holdings->Release(_address);
        return;
    }
    // The rest is held in place of the request.
    _holdings->bytes += answer.size();
    _holdings->bytes -= _bytes.size();
    Returned returned{std::exchange(_socket, -1), std::exchange(_tls, nullptr), _address, std::move(answer), sent};
    // Refused once the front is stopping, as no loop is left to send the rest.
    if (!_returns->Put(returned)) Discard(returned, *_holdings);
}

// A connection that the front's thread watches: one whose request is coming in, one refused, or
// one with the rest of its answer to send. While its request is with the handler it has no
// Connection at all.
struct WebFront::Connection {
    int socket;
    SSL* tls = nullptr;
    std::string address;
    int port = 0;
    // Whether it takes one of its address's places.
    bool isCounted = false;
    bool isShaken = false;
    // What epoll watches for.
    std::uint32_t events = EPOLLIN;
    // Set once for the handshake and the whole request and not moved by each read, so that a
    // client cannot stay by sending a byte now and then.
    Clock::time_point deadline;
    // The request as it comes in, or once it has been answered, the answer.
    std::string bytes;
    // How far the blank line after the headers has been looked for, and where the body starts once it is found.
    std::size_t scanned = 0;
    // Zero until the headers are whole; they are read once, when it is set.
    std::size_t bodyStart = 0;
    // Where the request ends, once that is known.
    std::size_t end = 0;
    bool isChunked = false;
    // The chunk of size 0 has come, and the empty line after it is still due.
    bool isInTrailer = false;
    // The start of the next chunk's line, and the bytes of the chunks before it.
    std::size_t chunkAt = 0;
    std::size_t bodyBytes = 0;
    bool wasContinued = false;
    // It has been refused; what still comes is thrown away.
    bool isLingering = false;
    // It is being sent its answer, of which so many bytes are gone.
    bool isAnswering = false;
    std::size_t sent = 0;
};

WebFront::WebFront(const std::string& host, int port, SSL_CTX* tls, const WebLimits& limits, Handler handle)
    : _limits(limits), _handle(std::move(handle)), _tls(tls), _readBuffer(kReadBytes, '\0') {
    // The front's connections take a descriptor each.
    rlimit descriptors{};
    // Raises the soft limit to 8192, or to the hard limit if that is lower, and leaves a higher
    // one alone. If it cannot be raised, the front starts all the same.
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < kMaxConnections * 2) {
        descriptors.rlim_cur = std::min<rlim_t>(descriptors.rlim_max, kMaxConnections * 2);
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }
    _listener = OpenListener(host, port);
    _poll = epoll_create1(EPOLL_CLOEXEC);
    _wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    _returns = std::make_shared<Returns>(_wake);
    for (const int socket : {_listener, _wake}) {
        epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
        epoll_ctl(_poll, EPOLL_CTL_ADD, socket, &event);
    }
    // Last, since the thread uses everything set up above from its first moment.
    _thread = std::thread([this] { Run(); });
}

WebFront::~WebFront() {
    _isStopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(_wake, &one, sizeof(one));
    _thread.join();
    // Those still being answered close their connections themselves.
    for (Returned& returned : _returns->Close())
        Discard(returned, *_holdings);
    while (!_connections.empty())
        Drop(_connections.begin()->first);
    // Only now: Drop needs the epoll descriptor, and the closing of Returns has stopped writes to
    // the eventfd, whose number could otherwise be another file's by then.
    for (const int socket : {_listener, _poll, _wake})
        close(socket);
}

void WebFront::Run() {
    std::array<epoll_event, 64> events{};
    Clock::time_point lastSweep = Clock::now();
    while (!_isStopping) {
        // The 100 ms let the sweep run when nothing comes. A failed wait gives -1, and the loop
        // over events is skipped.
        const int count = epoll_wait(_poll, events.data(), static_cast<int>(events.size()), 100);
        for (int i = 0; i < count; ++i) {
            const int socket = events[i].data.fd;
            if (socket == _listener) {
                Accept();
            } else if (socket == _wake) {
                Resume();
            } else if (const auto found = _connections.find(socket); found != _connections.end()) {
                // A socket dropped earlier in this batch is no longer found. The event's flags are
                // not looked at: an error or a hang-up shows when the read or write fails.
                if (found->second->isAnswering) {
                    Write(*found->second);
                } else {
                    Read(*found->second);
                }
            }
        }
        if (Clock::now() - lastSweep >= kSweepInterval) {
            lastSweep = Clock::now();
            SendAwayTheLate();
            if (std::exchange(_isListenerResting, false)) {
                epoll_event event{.events = EPOLLIN, .data = {.fd = _listener}};
                epoll_ctl(_poll, EPOLL_CTL_ADD, _listener, &event);
            }
        }
    }
}

void WebFront::Accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t size = sizeof(peer);
        const int socket = accept4(_listener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // Without a descriptor to spare, the waiting connection would wake the loop again at once.
            if (errno == EMFILE || errno == ENFILE) {
                epoll_ctl(_poll, EPOLL_CTL_DEL, _listener, nullptr);
                _isListenerResting = true;
            }
            return;
        }
        if (_connections.size() >= kMaxConnections) {
            close(socket);
            continue;
        }
        const int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        std::array<char, INET_ADDRSTRLEN> text{};
        inet_ntop(AF_INET, &peer.sin_addr, text.data(), text.size());

        auto connection = std::make_unique<Connection>(Connection{.socket = socket, .address = text.data()});
        connection->port = ntohs(peer.sin_port);
        connection->deadline = _limits.requestSeconds > 0 ? Clock::now() + std::chrono::seconds(_limits.requestSeconds)
                                                          : Clock::time_point::max();
        if (_tls != nullptr) {
            connection->tls = SSL_new(_tls);
            SSL_set_fd(connection->tls, socket);
            SSL_set_accept_state(connection->tls);
            // An answer may be moved while a write of it waits.
            SSL_set_mode(connection->tls, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        }
        connection->isCounted = _holdings->TryAdd(connection->address, _limits.connectionsPerAddress);
        epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
        epoll_ctl(_poll, EPOLL_CTL_ADD, socket, &event);
        Connection& added = *_connections.emplace(socket, std::move(connection)).first->second;
        if (!added.isCounted) {
            // Over TLS no answer can be given before the handshake.
            if (_tls != nullptr || _toldAway >= kMaxToldAway) {
                Drop(socket);
                continue;
            }
            // Counted here and taken off by Drop, which knows such a connection by its having no
            // place and being refused; the one dropped above was not refused and never counted.
            ++_toldAway;
            Refuse(added, 429, "Too many connections from your address.");
            continue;
        }
        // A client sends its request with the connection, so it is often here already.
        Read(added);
    }
}

// Drop and HandOn destroy `connection`, so each call of them here is a return. Refuse keeps it.
void WebFront::Read(Connection& connection) {
    // All connections share this thread's queue of TLS errors, so it is emptied before each call, or one client's
    // failure would be read as another's.
    if (connection.tls != nullptr && !connection.isShaken) {
        ERR_clear_error();
        const int result = SSL_do_handshake(connection.tls);
        if (result != 1) {
            const int error = SSL_get_error(connection.tls, result);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return Drop(connection.socket);
            return Watch(connection, error == SSL_ERROR_WANT_WRITE ? EPOLLIN | EPOLLOUT : EPOLLIN);
        }
        connection.isShaken = true;
    }
    // If bytes are left after the last turn, epoll reports the socket again. Over TLS the buffer
    // takes a whole record, 16 KiB at most, so no decrypted bytes stay in the library, where epoll
    // would not see them.
    for (int turn = 0; turn < kReadsPerTurn; ++turn) {
        if (connection.tls != nullptr) ERR_clear_error();
        const ssize_t count = connection.tls != nullptr
                                  ? SSL_read(connection.tls, _readBuffer.data(), static_cast<int>(_readBuffer.size()))
                                  : recv(connection.socket, _readBuffer.data(), _readBuffer.size(), MSG_DONTWAIT);
        if (count <= 0) {
            const int error = connection.tls != nullptr ? SSL_get_error(connection.tls, static_cast<int>(count)) : 0;
            const bool isWaiting = connection.tls != nullptr
                                       ? error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE
                                       : count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            // Also the way out when the client closes its side, since a request not yet whole can
            // no longer become so.
            if (!isWaiting) return Drop(connection.socket);
            return Watch(connection, error == SSL_ERROR_WANT_WRITE ? EPOLLIN | EPOLLOUT : EPOLLIN);
        }
        if (connection.isLingering) continue;
        if (_holdings->bytes + static_cast<std::size_t>(count) > kMaxHeldBytes) {
            return Refuse(connection, 503, "The server is busy; try again in a while.");
        }
        connection.bytes.append(_readBuffer.data(), static_cast<std::size_t>(count));
        _holdings->bytes += static_cast<std::size_t>(count);
        // False may also mean that IsWhole has refused the request; the next turn then throws the
        // bytes away.
        if (IsWhole(connection)) return HandOn(connection);
    }
}

bool WebFront::IsWhole(Connection& connection) {
    std::string& bytes = connection.bytes;
    if (connection.bodyStart == 0) {
        const std::size_t blank = bytes.find("\r\n\r\n", connection.scanned);
        // The last three bytes are looked at again, as they may begin the blank line: 100 bytes
        // that end in CR LF CR give 97, and one LF more completes it.
        connection.scanned = bytes.size() < 3 ? 0 : bytes.size() - 3;
        if (blank == std::string::npos && bytes.size() <= kMaxHeaderBytes) return false;
        // A blank line found beyond the limit is refused as well: the 16,384 bytes include it.
        if (blank == std::string::npos || blank + 4 > kMaxHeaderBytes) {
            Refuse(connection, 431, "The request's headers are too large.");
            return false;
        }
        connection.bodyStart = blank + 4;
        // A view into `bytes`, which Refuse empties, so every refusal below returns at once.
        const std::string_view head(bytes.data(), blank);
        const std::optional<std::string> encoding = HeaderValue(head, "transfer-encoding");
        const std::vector<std::string> lengths = HeaderValues(head, "content-length");
        // Whoever else reads the request on its way might take another of them for its length.
        if (lengths.size() > 1 || (encoding && !lengths.empty())) {
            Refuse(connection, 400, "The length of the body is given more than once.");
            return false;
        }
        if (encoding) {
            if (*encoding != "chunked") {
                Refuse(connection, 501, "Only the chunked transfer encoding is understood.");
                return false;
            }
            connection.isChunked = true;
            connection.chunkAt = connection.bodyStart;
        } else {
            const std::optional<std::size_t> bodyBytes = lengths.empty() ? 0 : ParseNumber(lengths.front(), 10, 18);
            if (!bodyBytes) {
                Refuse(connection, 400, "The length of the body is not a number.");
                return false;
            }
            connection.bodyBytes = *bodyBytes;
            connection.end = connection.bodyStart + *bodyBytes;
        }
        // A chunked body is still at zero here and is measured chunk by chunk below.
        if (connection.bodyBytes > _limits.maxBodyBytes) {
            Refuse(connection, 413, "The body of the request is too large.");
            return false;
        }
        // Sent only once the length has passed the checks, so a body that would be refused for its
        // Content-Length is not called for.
        if (HeaderValue(head, "expect") == "100-continue") {
            constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
            connection.wasContinued = true;
            if (connection.tls != nullptr) {
                ERR_clear_error();
                SSL_write(connection.tls, kGoOn.data(), static_cast<int>(kGoOn.size()));
            } else {
                send(connection.socket, kGoOn.data(), kGoOn.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            }
        }
    }
    if (!connection.isChunked) return bytes.size() >= connection.end;

    // Goes on from `chunkAt`, which moves only past what is complete; when more bytes come, just
    // the unfinished chunk's line is read again. It never passes the end of `bytes`, so the
    // subtraction below cannot wrap.
    for (;;) {
        const std::size_t lineEnd = bytes.find("\r\n", connection.chunkAt);
        if (lineEnd == std::string::npos) {
            if (bytes.size() - connection.chunkAt <= kMaxChunkLineBytes) return false;
            Refuse(connection, 400, "A chunk's line is too long.");
            return false;
        }
        const std::string_view line(bytes.data() + connection.chunkAt, lineEnd - connection.chunkAt);
        if (connection.isInTrailer) {
            // The library would refuse them later.
            if (!line.empty()) {
                Refuse(connection, 400, "Headers after a chunked body are not accepted.");
                return false;
            }
            connection.end = lineEnd + 2;
            return true;
        }
        // What follows a semicolon is an extension and is ignored: "1a;x=1" gives 26.
        const std::optional<std::size_t> size = ParseNumber(Trimmed(line.substr(0, line.find(';'))), 16, 15);
        if (!size) {
            Refuse(connection, 400, "A chunk's size is not a number.");
            return false;
        }
        // Checked on the announced size, before the chunk's bytes are waited for. The 15 digits
        // keep the sum from wrapping.
        if (connection.bodyBytes + *size > _limits.maxBodyBytes) {
            Refuse(connection, 413, "The body of the request is too large.");
            return false;
        }
        if (*size == 0) {
            connection.isInTrailer = true;
            connection.chunkAt = lineEnd + 2;
            continue;
        }
        // The line's break, the data and its break: a line "5" at 100 ends at 101, and the next
        // one starts at 101 + 2 + 5 + 2 = 110.
        const std::size_t next = lineEnd + 2 + *size + 2;
        if (bytes.size() < next) return false;
        connection.bodyBytes += *size;
        connection.chunkAt = next;
    }
}

// The connection stays in the map, and Read throws away what still comes until the client closes
// or the deadline passes. Closing at once with unread bytes would make TCP reset the connection,
// and the client could lose the answer.
void WebFront::Refuse(Connection& connection, int status, std::string_view reason) {
    const std::string answer = fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\n"
        "Connection: close\r\n\r\n{}",
        status, StatusText(status), reason.size(), reason);
    if (connection.tls != nullptr) {
        ERR_clear_error();
        if (connection.isShaken) SSL_write(connection.tls, answer.data(), static_cast<int>(answer.size()));
    } else {
        send(connection.socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        shutdown(connection.socket, SHUT_WR);
    }
    _holdings->bytes -= connection.bytes.size();
    connection.bytes = {};
    connection.isLingering = true;
    connection.deadline = std::min(connection.deadline, Clock::now() + kLingering);
}

void WebFront::HandOn(Connection& connection) {
    const int socket = connection.socket;
    // Until the answer comes back.
    epoll_ctl(_poll, EPOLL_CTL_DEL, socket, nullptr);
    // The arrival counts its own bytes.
    _holdings->bytes -= connection.bytes.size();
    // One connection carries one request, so what came beyond it is let go. The cut comes after
    // the full size was taken off, as that is what Read had counted.
    connection.bytes.resize(connection.end);
    auto arrival =
        std::make_unique<Arrival>(socket, std::exchange(connection.tls, nullptr), std::move(connection.bytes),
                                  connection.address, connection.port, connection.wasContinued, _holdings, _returns);
    // Erased without Drop, which would close the socket and give back the place that the arrival
    // now holds.
    _connections.erase(socket);
    // Runs on the front's thread: a handler that waits here keeps every connection waiting.
    _handle(std::move(arrival));
}

void WebFront::Resume() {
    std::uint64_t count = 0;
    // Read before Take: an answer put in between wakes the loop once more for nothing, whereas in
    // the other order its wake would be lost and the answer left lying.
    [[maybe_unused]] const ssize_t read = ::read(_wake, &count, sizeof(count));
    for (Returned& returned : _returns->Take()) {
        const int socket = returned.socket;
        // The place was taken when the connection was accepted, and the answer's bytes were
        // counted by Arrival::Answer, so neither is counted again.
        auto connection = std::make_unique<Connection>(Connection{.socket = socket,
                                                                  .tls = returned.tls,
                                                                  .address = std::move(returned.address),
                                                                  .isCounted = true,
                                                                  .isShaken = true,
                                                                  .events = EPOLLOUT,
                                                                  .bytes = std::move(returned.answer),
                                                                  .isAnswering = true,
                                                                  .sent = returned.sent});
        connection->deadline = _limits.answerSeconds > 0 ? Clock::now() + std::chrono::seconds(_limits.answerSeconds)
                                                         : Clock::time_point::max();
        epoll_event event{.events = EPOLLOUT, .data = {.fd = socket}};
        epoll_ctl(_poll, EPOLL_CTL_ADD, socket, &event);
        Write(*_connections.emplace(socket, std::move(connection)).first->second);
    }
}

void WebFront::Write(Connection& connection) {
    switch (SendSome(connection.socket, connection.tls, connection.bytes, connection.sent)) {
        case Sending::kWaitingToWrite: return Watch(connection, EPOLLOUT);
        // Run still calls Write for it, since it is answering: the read that TLS needs happens
        // inside the repeated SSL_write.
        case Sending::kWaitingToRead: return Watch(connection, EPOLLIN);
        case Sending::kDone:
            if (connection.tls != nullptr) {
                ERR_clear_error();
                SSL_shutdown(connection.tls);
            }
            break;
        case Sending::kFailed: break;
    }
    Drop(connection.socket);
}

void WebFront::Watch(Connection& connection, std::uint32_t events) {
    // Saves a system call. It relies on `events` matching what epoll was told when the socket was
    // added, EPOLLIN in Accept and EPOLLOUT in Resume.
    if (connection.events == events) return;
    connection.events = events;
    epoll_event event{.events = events, .data = {.fd = connection.socket}};
    epoll_ctl(_poll, EPOLL_CTL_MOD, connection.socket, &event);
}

// Destroys the Connection, so no reference to it may be used afterwards. An unknown socket is
// ignored.
void WebFront::Drop(int socket) {
    const auto found = _connections.find(socket);
    if (found == _connections.end()) return;
    Connection& connection = *found->second;
    epoll_ctl(_poll, EPOLL_CTL_DEL, socket, nullptr);
    if (connection.tls != nullptr) SSL_free(connection.tls);
    close(socket);
    // Of an answer the full size, sent or not, as that is what was counted.
    _holdings->bytes -= connection.bytes.size();
    if (connection.isCounted) {
        _holdings->Release(connection.address);
    } else if (connection.isLingering) {
        --_toldAway;
    }
    _connections.erase(found);
}

void WebFront::SendAwayTheLate() {
    const Clock::time_point now = Clock::now();
    // Collected first, as Drop erases from the map being walked.
    std::vector<int> late;
    for (const auto& [socket, connection] : _connections) {
        if (connection->deadline <= now) late.push_back(socket);
    }
    for (const int socket : late) {
        Connection& connection = *_connections.at(socket);
        if (connection.isAnswering) {
            // Cut off: what the system still holds for the client is thrown away.
            const linger abrupt{.l_onoff = 1, .l_linger = 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &abrupt, sizeof(abrupt));
            Drop(socket);
        } else if (connection.isLingering) {
            Drop(socket);
        } else {
            Refuse(connection, 408, "The request took too long to arrive.");
        }
    }
}

}  // namespace vantorra::server
