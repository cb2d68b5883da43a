/*
 * Speaks HTTP over a plain blocking socket, so that a test decides which bytes go out and when.
 * Connect yields a socket, SendAll writes to it, and ReadAnswer collects the reply and closes it;
 * Exchange chains the three, with Post building a request for it. The same two parsing helpers
 * judge when the reply is complete and then cut it into an Answer.
 */
#include "support/raw_http.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

#include "support/patience.h"

namespace vantorra::raw_http {

int Connect(int port, const std::string& from, int receiveBuffer) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Before the connection, so that the window offered to the server is as small.
    if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    // The port stays 0, so the system picks a free one; only the source address is chosen, which
    // lets one test appear as several loopback clients.
    sockaddr_in own{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &own.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(socket, reinterpret_cast<sockaddr*>(&own), sizeof(own)) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
        // This marks the test as failed without stopping it, and the socket is still returned for
        // the caller to close.
        ADD_FAILURE() << "cannot connect from " << from << ": " << std::strerror(errno);
    }
    return socket;
}

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL makes a closed
        // connection an error result; without it SIGPIPE would end the test process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

namespace {

// Where the first answer in `bytes` past any "100 Continue" starts, and where its headers end.
std::pair<std::size_t, std::size_t> FirstAnswer(std::string_view bytes) {
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find("\r\n\r\n", start);
        // For example, "HTTP/1.1 100 Continue" and its blank line take 25 bytes: end is 21 and the
        // next search starts at 25. While the headers are incomplete, end is npos.
        if (end == std::string_view::npos || !bytes.substr(start).starts_with("HTTP/1.1 1")) return {start, end};
        start = end + 4;
    }
}

// The length that the headers in `head` give the body.
std::optional<std::size_t> LengthOf(std::string head) {
    // Header names may come in any case, so the search runs on a lowered copy.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t field = head.find("\r\ncontent-length:");
    if (field == std::string::npos) return std::nullopt;
    // 17 is the length of the text searched for, line break included; stoul skips the space after
    // the colon and stops at the line's end.
    return std::stoul(head.substr(field + 17));
}

}  // namespace

Answer ReadAnswer(int socket) {
    return ReadAnswer(socket, std::chrono::milliseconds(static_cast<std::int64_t>(Patience(3) * 1000)));
}

Answer ReadAnswer(int socket, std::chrono::milliseconds patience) {
    std::string bytes;
    std::array<char, 65536> buffer{};
    pollfd waiting{.fd = socket, .events = POLLIN};
    // Until the first answer is whole, by its length: the server may keep the connection for another.
    const auto isWhole = [&bytes] {
        const auto [start, end] = FirstAnswer(bytes);
        if (end == std::string::npos) return false;
        const auto length = LengthOf(bytes.substr(start, end - start));
        // Without a length this stays false, so such an answer is read until the server closes or
        // falls silent.
        return length && bytes.size() - (end + 4) >= *length;
    };
    // The time-out starts anew with each wait, so a slow answer that keeps trickling in is not cut
    // off.
    while (!isWhole() && poll(&waiting, 1, static_cast<int>(patience.count())) == 1) {
        const ssize_t count = recv(socket, buffer.data(), buffer.size(), 0);
        if (count <= 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(socket);
    Answer answer;
    const auto [start, end] = FirstAnswer(bytes);
    // Twelve bytes hold "HTTP/1.1 " and three digits of status. Anything shorter or different
    // leaves the status at 0.
    if (bytes.size() < start + 12 || !std::string_view(bytes).substr(start).starts_with("HTTP/1.1 ")) return answer;
    answer.status = std::stoi(bytes.substr(start + 9, 3));
    answer.isContinued = start > 0;
    if (end == std::string::npos) return answer;
    answer.body = bytes.substr(end + 4);
    // Bytes past the stated length belong to a later answer on the same connection and are cut; a
    // body that came short stays short.
    if (const auto length = LengthOf(bytes.substr(start, end - start)); length && answer.body.size() > *length) {
        answer.body.resize(*length);
    }
    return answer;
}

Answer Exchange(int port, const std::string& request, const std::string& from) {
    const int socket = Connect(port, from);
    SendAll(socket, request);
    return ReadAnswer(socket);
}

std::string Post(const std::string& path, const std::string& body, const std::string& token) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\nContent-Length: {}\r\n{}\r\n{}", path,
        body.size(), token.empty() ? "" : "Authorization: Bearer " + token + "\r\n", body);
}

}  // namespace vantorra::raw_http
