// The game's web client against a small TLS server that counts its connections and the sessions resumed in them.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/base/temporary_folder.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"
#include "support/certificate.h"

namespace vantorra {
namespace {

// Answers each GET with "ok", on one thread, and keeps its connections or closes each after its answer.
class CountingServer {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; its connection waits in the backlog until Serve accepts it.
    CountingServer(const std::string& certificate, const std::string& key, bool keeps) : _keeps(keeps) {
        _context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(_context, certificate.c_str());
        SSL_CTX_use_PrivateKey_file(_context, key.c_str(), SSL_FILETYPE_PEM);
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, so the kernel picks a free one at bind, and getsockname below reads
        // back which.
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t size = sizeof(address);
        EXPECT_EQ(bind(_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(_listener, 16);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    // The thread uses the listener and the context, so it has to end before they are released.
    // Serve looks at the flag at least every 20 ms when idle, as its poll times out.
    ~CountingServer() {
        _isStopping = true;
        _thread.join();
        close(_listener);
        SSL_CTX_free(_context);
    }

    int Port() const { return _port; }
    int Connections() const { return _connections; }
    int Resumed() const { return _resumed; }
    int Answers() const { return _answers; }

private:
    // Owns its socket and TLS state without a destructor: whoever drops one from the list must
    // free both, as Serve does.
    struct Connection {
        int socket;
        SSL* tls;
        std::string read;
    };

    void Serve() {
        std::vector<Connection> open;
        while (!_isStopping) {
            // Entry 0 is the listener, and entry i belongs to open[i - 1].
            std::vector<pollfd> waiting{{.fd = _listener, .events = POLLIN}};
            for (const Connection& connection : open) {
                waiting.push_back({.fd = connection.socket, .events = POLLIN});
            }
            if (poll(waiting.data(), waiting.size(), 20) <= 0) continue;
            // A new connection goes to the end of the list, so the pairing with the polled entries
            // holds; it is first polled in the next round.
            if (waiting[0].revents & POLLIN) Accept(open);
            // Runs backwards because erasing shifts the later connections down. With three open, i
            // goes 3, 2, 1: erasing open[1] at i = 2 moves only the former open[2], which has had
            // its turn.
            for (std::size_t i = waiting.size() - 1; i > 0; --i) {
                if (waiting[i].revents != 0 && !Read(open[i - 1])) {
                    SSL_free(open[i - 1].tls);
                    close(open[i - 1].socket);
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i - 1));
                }
            }
        }
        for (const Connection& connection : open) {
            SSL_free(connection.tls);
            close(connection.socket);
        }
    }

    // The handshake runs on the serving thread, so other connections wait for it. One that fails
    // is closed and counts nowhere.
    void Accept(std::vector<Connection>& open) {
        const int socket = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        SSL* tls = SSL_new(_context);
        SSL_set_fd(tls, socket);
        if (SSL_accept(tls) != 1) {
            SSL_free(tls);
            close(socket);
            return;
        }
        ++_connections;
        if (SSL_session_reused(tls)) ++_resumed;
        open.push_back({socket, tls, {}});
    }

    // False once the connection is to be closed.
    bool Read(Connection& connection) {
        std::array<char, 4096> buffer{};
        const int count = SSL_read(connection.tls, buffer.data(), static_cast<int>(buffer.size()));
        if (count <= 0) return SSL_get_error(connection.tls, count) == SSL_ERROR_WANT_READ;
        connection.read.append(buffer.data(), static_cast<std::size_t>(count));
        // A request may come in pieces, so the bytes gather until the blank line that ends the
        // headers. A GET has no body, so what follows belongs to the next request and is kept.
        const std::size_t end = connection.read.find("\r\n\r\n");
        if (end == std::string::npos) return true;
        connection.read.erase(0, end + 4);
        const std::string answer = std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: ") +
                                   (_keeps ? "keep-alive" : "close") + "\r\n\r\nok";
        // Counted before it goes, so that a client that has its answer finds it counted.
        ++_answers;
        SSL_write(connection.tls, answer.data(), static_cast<int>(answer.size()));
        // Tells the client that the TLS stream ends here, before Serve frees the connection on the
        // false returned below.
        if (!_keeps) SSL_shutdown(connection.tls);
        return _keeps;
    }

    const bool _keeps;
    SSL_CTX* _context;
    int _listener;
    int _port = 0;
    // Started in the constructor's body, when the members declared after it are initialised too.
    std::thread _thread;
    std::atomic<bool> _isStopping = false;
    // The counters are atomic because the serving thread raises them while the test's thread reads
    // them.
    std::atomic<int> _connections = 0;
    std::atomic<int> _resumed = 0;
    std::atomic<int> _answers = 0;
};

class WebClient : public testing::Test {
protected:
    void SetUp() override {
        WriteCertificate(certificate, key);
        // OpenSSL's default verify paths take their trusted certificates from this file, so it is
        // set before a test makes its first request.
        setenv("SSL_CERT_FILE", certificate.c_str(), 1);
        web::SetLockstep(true);
    }
    void TearDown() override { unsetenv("SSL_CERT_FILE"); }

    // Five requests, one after the other.
    void Ask(const CountingServer& server) {
        // Each server has a port of its own, so the client is pointed at it anew.
        web::SetServer({.port = server.Port(), .secure = true});
        for (int i = 0; i < 5; ++i) {
            const web::Request request = web::Get("/probe");
            web::Pump();
            // A failure here leaves only Ask; the test still goes on to compare its counts.
            ASSERT_TRUE(request.IsDone());
            EXPECT_EQ(request.Error(), "");
            EXPECT_EQ(request.Body(), "ok");
        }
    }

    // Declared before the two paths, which are built from it in order of declaration.
    TemporaryFolder folder;
    const std::string certificate = folder.Path() + "/cert.pem";
    const std::string key = folder.Path() + "/key.pem";
};

TEST_F(WebClient, ReusesAConnectionThatTheServerKeeps) {
    const CountingServer server(certificate, key, true);
    Ask(server);
    EXPECT_EQ(server.Answers(), 5);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(WebClient, ResumesItsTlsSessionWhenTheServerClosedTheConnection) {
    const CountingServer server(certificate, key, false);
    Ask(server);
    EXPECT_EQ(server.Connections(), 5);
    // The first connection has no session to resume and makes a full handshake, which leaves 5 - 1
    // = 4.
    EXPECT_EQ(server.Resumed(), 4);
}

}  // namespace
}  // namespace vantorra
