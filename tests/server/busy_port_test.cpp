#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "server/server.h"

namespace vantorra {
namespace {

// A port of loopback that the system chose, held until this goes; none when `held` is false (the port is free again).
class HeldPort {
public:
    HeldPort(bool udp, bool held) : _socket(socket(AF_INET, udp ? SOCK_DGRAM : SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof(address);
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no free port");
        }
        if (!udp) listen(_socket, 1);
        port = ntohs(address.sin_port);
        if (!held) Release();
    }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    ~HeldPort() { Release(); }

    int port = 0;

private:
    void Release() {
        if (_socket >= 0) close(_socket);
        _socket = -1;
    }

    int _socket;
};

struct Trial {
    const char* name;
    bool udp;
    // Whether the test's own socket holds the port, or only found it free.
    bool held;
    // How far above the server's base port the test's port lies.
    int above;
    int workers;
    bool web;
    bool badCertificate;
    // {0} is the test's port.
    const char* error;
};

// The error names the port that the server could not open, not only the base port, and says what may be done. Another
// test may take one of the range's other ports; then the error names that one, and the trial takes another range.
TEST(BusyPort, TheErrorNamesThePortThatIsTakenAndWhatToDo) {
    const TemporaryFolder folder;
    files::Write(folder.Path() + "/bad.pem", "not a certificate");
    const Trial trials[] = {
        {"another worker's port", true, true, 2, 2, false, false,
         "UDP {0}, for room worker 2 of 2, is taken: free it, choose another base port with --listen, or start fewer "
         "room workers with --workers 1"},
        {"the last of three workers", true, true, 3, 3, false, false,
         "UDP {0}, for room worker 3 of 3, is taken: free it, choose another base port with --listen, or start fewer "
         "room workers with --workers 2"},
        {"the first worker's", true, true, 0, 3, false, false,
         "UDP {0}, for room worker 1 of 3, is taken: free it, or choose another base port with --listen"},
        {"the time service's", true, true, 1, 1, true, false,
         "UDP {0}, for the time service, is taken: free it, or choose another base port with --listen"},
        {"the web back end's", false, true, 0, 1, true, false,
         "TCP {0}, for the web back end, is taken: free it, or choose another base port with --listen"},
        {"a free port that fails for another reason", false, false, 0, 1, true, true,
         "TCP {0}, for the web back end, the TLS certificate or its key cannot be used"},
    };
    for (const Trial& trial : trials) {
        std::string error;
        std::string expected;
        bool named = false;
        for (int attempt = 0; attempt < 20 && !named; ++attempt) {
            const HeldPort held(trial.udp, trial.held);
            const int base = held.port - trial.above;
            if (base <= 1024) continue;
            server::ServerOptions options{
                .listen = {"127.0.0.1", base}, .dataFolder = folder.Path(), .workers = trial.workers, .web = trial.web};
            if (trial.badCertificate) options.tls = {folder.Path() + "/bad.pem", folder.Path() + "/bad.pem"};
            expected = fmt::format("cannot listen on 127.0.0.1:{}: {}", base,
                                   fmt::format(fmt::runtime(trial.error), held.port));
            try {
                const server::Server server(options);
                error = "started";
            } catch (const std::runtime_error& failure) {
                error = failure.what();
            }
            named = error == "started" ||
                    error.find(fmt::format("{} {},", trial.udp ? "UDP" : "TCP", held.port)) != std::string::npos;
        }
        ASSERT_TRUE(named) << trial.name << ": every error named another port, the last: " << error;
        EXPECT_EQ(error, expected) << trial.name;
    }
}

// The ports above the base go up to the last there is, and not round to the first.
TEST(BusyPort, ARangeBeyondTheLastPortNamesTheFirstPortBeyondIt) {
    try {
        const server::Server server({.listen = {"127.0.0.1", 65530}, .workers = 6, .web = false});
        FAIL() << "started";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(),
                     "cannot listen on 127.0.0.1:65530: UDP 65536, for room worker 6 of 6, lies beyond the last port, "
                     "65535: choose a lower base port with --listen, or start fewer room workers with --workers 5");
    }
}

}  // namespace
}  // namespace vantorra
