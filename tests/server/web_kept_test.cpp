// Connections that the web back end keeps between requests, and what still limits them.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <functional>

#include "protocol/encoding.h"
#include "protocol/web.h"
#include "support/certificate.h"
#include "support/logged_server.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;
using testing::HasSubstr;

// What came on a connection until the server closed it or was silent for `patience`; the connection stays open.
struct Received {
    std::string bytes;
    bool isClosed = false;

    int Answers() const {
        int count = 0;
        for (std::size_t at = bytes.find("HTTP/1.1 "); at != std::string::npos; at = bytes.find("HTTP/1.1 ", at + 1))
            ++count;
        return count;
    }
};

// `read` takes up to so many bytes into the buffer, and returns how many, 0 once closed, -1 on silence, or -2 when
// what it read was for the connection alone.
Received ReadFor(const std::function<long(char*, std::size_t)>& read) {
    Received received;
    std::array<char, 65536> buffer{};
    for (;;) {
        const long count = read(buffer.data(), buffer.size());
        if (count == -2) continue;
        if (count < 0) return received;
        if (count == 0) {
            received.isClosed = true;
            return received;
        }
        received.bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

Received ReadFor(int socket, std::chrono::milliseconds patience) {
    return ReadFor([&](char* buffer, std::size_t size) -> long {
        pollfd waiting{.fd = socket, .events = POLLIN};
        if (poll(&waiting, 1, static_cast<int>(patience.count())) != 1) return -1;
        const ssize_t count = recv(socket, buffer, size, 0);
        return count < 0 ? 0 : count;
    });
}

// How many whole answers `bytes` holds, each by its Content-Length.
int WholeAnswers(const std::string& bytes) {
    int count = 0;
    for (std::size_t at = 0;;) {
        const std::size_t end = bytes.find("\r\n\r\n", at);
        if (end == std::string::npos) return count;
        const std::string head = bytes.substr(at, end - at);
        std::size_t length = 0;
        if (const std::size_t field = head.find("Content-Length: "); field != std::string::npos) {
            length = std::stoul(head.substr(field + 16));
        }
        if (bytes.size() < end + 4 + length) return count;
        ++count;
        at = end + 4 + length;
    }
}

// What came on a connection until `count` whole answers have, the server closed it, or it was silent for `patience`.
Received ReadAnswers(int socket, int count, std::chrono::milliseconds patience = 2s) {
    Received received;
    std::array<char, 65536> buffer{};
    while (WholeAnswers(received.bytes) < count) {
        pollfd waiting{.fd = socket, .events = POLLIN};
        if (poll(&waiting, 1, static_cast<int>(patience.count())) != 1) break;
        const ssize_t read = recv(socket, buffer.data(), buffer.size(), 0);
        if (read <= 0) {
            received.isClosed = true;
            break;
        }
        received.bytes.append(buffer.data(), static_cast<std::size_t>(read));
    }
    return received;
}

class WebKept : public LoggedServerTest {
protected:
    const std::string probe = fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n\r\n", protocol::kProbePath);
};

TEST_F(WebKept, RequestsOnOneConnectionAreAnsweredInTurnWithinItsCapAndItsLimits) {
    StartServer({.webLimits = {.maxBodyBytes = 1024, .requestsPerConnection = 3}});
    // Four sent at once: three answered in turn, the last of them saying that it closes.
    const int all = Connect(port, "127.0.0.20");
    SendAll(all, probe + probe + probe + probe);
    const Received three = ReadFor(all, 3s);
    close(all);
    EXPECT_EQ(three.Answers(), 3);
    EXPECT_TRUE(three.isClosed);
    EXPECT_GT(three.bytes.find("Connection: close"), three.bytes.rfind("HTTP/1.1 200")) << three.bytes;
    EXPECT_NE(three.bytes.find("Connection: close"), std::string::npos);
    EXPECT_THAT(three.bytes, testing::EndsWith(protocol::kProbeReply));

    // The second request of a connection has the limits of the first, and a refusal closes.
    const int second = Connect(port, "127.0.0.21");
    SendAll(second, probe);
    const Received first = ReadAnswers(second, 1);
    EXPECT_EQ(first.Answers(), 1);
    EXPECT_FALSE(first.isClosed);
    SendAll(second, "POST /analytics HTTP/1.1\r\nHost: test\r\nContent-Length: 5000\r\n\r\n");
    const Received refused = ReadFor(second, 2s);
    close(second);
    EXPECT_THAT(refused.bytes, testing::StartsWith("HTTP/1.1 413"));
    EXPECT_TRUE(refused.isClosed);

    // Nor is a connection kept that its client closes, or one of HTTP/1.0.
    for (const std::string& closing :
         {fmt::format("GET {} HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n", protocol::kProbePath),
          fmt::format("GET {} HTTP/1.0\r\n\r\n", protocol::kProbePath)}) {
        const int socket = Connect(port, "127.0.0.22");
        SendAll(socket, closing + probe);
        const Received one = ReadFor(socket, 3s);
        close(socket);
        EXPECT_EQ(one.Answers(), 1) << closing;
        EXPECT_TRUE(one.isClosed) << closing;
    }
}

// An empty line before a request, as some clients send after a body, is passed over: behind the last request it
// leaves the connection idle.
TEST_F(WebKept, AnEmptyLineBeforeARequestIsPassedOver) {
    StartServer({});
    const int socket = Connect(port, "127.0.0.23");
    SendAll(socket, "\r\n" + probe + "\r\n" + probe + "\n");
    const Received two = ReadAnswers(socket, 2);
    EXPECT_EQ(WholeAnswers(two.bytes), 2) << two.bytes;
    EXPECT_EQ(two.Answers(), 2) << two.bytes;
    EXPECT_FALSE(two.isClosed);
    EXPECT_EQ(two.bytes.find("HTTP/1.1 400"), std::string::npos) << two.bytes;
    SendAll(socket, probe);
    const Received third = ReadAnswers(socket, 1);
    close(socket);
    EXPECT_THAT(third.bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(third.bytes, testing::EndsWith(protocol::kProbeReply));
}

// The Connection fields of a request are one list of tokens, however many lines bring it: a close anywhere in it closes
// after the answer, and the request behind it is not read.
TEST_F(WebKept, EveryConnectionFieldIsReadAsOneList) {
    StartServer({});
    const struct {
        std::string fields;
        bool isKept;
    } cases[]{
        {"Connection: keep-alive\r\nConnection: close\r\n", false},
        {"Connection: close\r\nConnection: keep-alive\r\n", false},
        {"Connection: keep-alive\r\nX-Between: 1\r\nconnection: Upgrade ,\tCLOSE \r\n", false},
        {"Connection: keep-alive, Close\r\n", false},
        {"Connection: keep-alive\r\nConnection: upgrade\r\n", true},
        {"Connection: closed\r\n", true},
    };
    for (const auto& [fields, isKept] : cases) {
        const int socket = Connect(port, "127.0.0.23");
        SendAll(socket, fmt::format("GET {} HTTP/1.1\r\nHost: test\r\n{}\r\n", protocol::kProbePath, fields) + probe);
        const Received received = isKept ? ReadAnswers(socket, 2) : ReadFor(socket, 3s);
        close(socket);
        const std::string shown = testing::PrintToString(fields);
        EXPECT_EQ(received.Answers(), isKept ? 2 : 1) << shown;
        EXPECT_EQ(received.isClosed, !isKept) << shown;
        EXPECT_EQ(received.bytes.find("Connection: close") != std::string::npos, !isKept) << shown;
    }
}

TEST_F(WebKept, AKeptConnectionIsTheFirstToGoForANewcomerAndItsNextRequestHasItsOwnDeadline) {
    StartServer({.webLimits = {.requestSeconds = 1, .idleSeconds = 60, .connections = 2}});
    const int older = Connect(port, "127.0.0.30");
    SendAll(older, probe);
    EXPECT_EQ(ReadAnswers(older, 1).Answers(), 1);
    const int newer = Connect(port, "127.0.0.31");
    SendAll(newer, probe);
    EXPECT_EQ(ReadAnswers(newer, 1).Answers(), 1);

    // Both connections are taken; the one that has idled longer makes room, unanswered.
    EXPECT_EQ(Exchange(port, probe, "127.0.0.32").status, 200);
    const Received closed = ReadFor(older, 2s);
    close(older);
    EXPECT_TRUE(closed.isClosed);
    EXPECT_EQ(closed.bytes, "");

    // The next request on a kept connection has a deadline of its own, from its first byte.
    const double start = protocol::SteadySeconds();
    SendAll(newer, probe.substr(0, 10));
    const Received late = ReadFor(newer, 5s);
    close(newer);
    EXPECT_THAT(late.bytes, testing::StartsWith("HTTP/1.1 408"));
    EXPECT_GT(protocol::SteadySeconds() - start, 0.8);
    EXPECT_THAT(Log(), testing::Contains(HasSubstr("and 1 kept open between requests")));
}

TEST_F(WebKept, AKeptConnectionThatIdlesIsClosedAtTheIdleLimit) {
    StartServer({.webLimits = {.idleSeconds = 1}});
    const int idle = Connect(port, "127.0.0.33");
    SendAll(idle, probe);
    EXPECT_EQ(ReadAnswers(idle, 1).Answers(), 1);
    const double answered = protocol::SteadySeconds();
    const Received idled = ReadFor(idle, 20s);
    close(idle);
    EXPECT_TRUE(idled.isClosed);
    EXPECT_EQ(idled.bytes, "");
    EXPECT_GT(protocol::SteadySeconds() - answered, 0.8);
}

TEST_F(WebKept, OverTlsASessionIsResumedByTicketAndItsConnectionKept) {
    const std::string certificate = folder.Path() + "/certificate.pem";
    const std::string key = folder.Path() + "/key.pem";
    WriteCertificate(certificate, key);
    StartServer({.tls = {certificate, key}});
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_SESSION* session = nullptr;
    for (int connection = 0; connection < 2; ++connection) {
        const int socket = Connect(port, "127.0.0.40");
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, socket);
        if (session) SSL_set_session(tls, session);
        ASSERT_EQ(SSL_connect(tls), 1);
        EXPECT_EQ(SSL_session_reused(tls), connection) << connection;
        for (int request = 0; request < 2; ++request) {
            ASSERT_GT(SSL_write(tls, probe.data(), static_cast<int>(probe.size())), 0);
            const Received answer = ReadFor([&](char* buffer, std::size_t size) -> long {
                pollfd waiting{.fd = socket, .events = POLLIN};
                if (SSL_pending(tls) == 0 && poll(&waiting, 1, 300) != 1) return -1;
                const int count = SSL_read(tls, buffer, static_cast<int>(size));
                if (count > 0) return count;
                // What the library read was no data, such as a session ticket.
                return SSL_get_error(tls, count) == SSL_ERROR_WANT_READ ? -2 : 0;
            });
            EXPECT_THAT(answer.bytes, HasSubstr(protocol::kProbeReply)) << connection << " " << request;
            EXPECT_FALSE(answer.isClosed);
        }
        if (!session) session = SSL_get1_session(tls);
        // Closed without saying goodbye, the session could not be resumed.
        SSL_shutdown(tls);
        SSL_free(tls);
        close(socket);
    }
    SSL_SESSION_free(session);
    SSL_CTX_free(context);
}

}  // namespace
}  // namespace vantorra
