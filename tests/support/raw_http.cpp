#include "support/raw_http.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace vantorra::raw_http {

int Connect(int port, const std::string& from, int receiveBuffer) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Before the connection, so that the window offered to the server is as small.
    if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    sockaddr_in own{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &own.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(socket, reinterpret_cast<sockaddr*>(&own), sizeof(own)) != 0 ||
        connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
        ADD_FAILURE() << "cannot connect from " << from << ": " << std::strerror(errno);
    }
    return socket;
}

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

Answer ReadAnswer(int socket, std::chrono::milliseconds patience) {
    std::string bytes;
    std::array<char, 65536> buffer{};
    pollfd waiting{.fd = socket, .events = POLLIN};
    while (poll(&waiting, 1, static_cast<int>(patience.count())) == 1) {
        const ssize_t count = recv(socket, buffer.data(), buffer.size(), 0);
        if (count <= 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(socket);
    Answer answer;
    // Past a "100 Continue".
    const std::size_t start = bytes.rfind("HTTP/1.1 ");
    if (start == std::string::npos || bytes.size() < start + 12) return answer;
    answer.status = std::stoi(bytes.substr(start + 9, 3));
    answer.isContinued = bytes.starts_with("HTTP/1.1 100 ");
    const std::size_t body = bytes.find("\r\n\r\n", start);
    if (body != std::string::npos) answer.body = bytes.substr(body + 4);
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
